#include "DataModel/DAO/UnreadableDatabase.h"

#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

/// Beyond this many kept files a new one is not worth the disk; the start then fails as it would have.
constexpr int kMostKeptFiles = 1000;
/// The files that SQLite keeps beside a database, named by a suffix to its name.
constexpr std::array<std::string_view, 2> kCompanions{"-journal", "-wal"};

struct Reading {
    int code = SQLITE_OK;
    std::string message;
};

/// Reads the schema, which every statement needs, on a connection that cannot write: a hot journal is not played
/// into the file, so that what is kept is what was found.
Reading readSchema(const std::string& path) {
    sqlite3* db = nullptr;
    Reading reading{sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)};
    if (reading.code == SQLITE_OK) reading.code = SqliteDAO::sqliteKeyOpen(&db);
    if (reading.code == SQLITE_OK) {
        const auto statement = database::prepare(db, "SELECT count(*) FROM sqlite_master");
        reading.code = statement ? sqlite3_step(statement.get()) : sqlite3_errcode(db);
        if (reading.code == SQLITE_ROW) reading.code = SQLITE_OK;
    }
    if (reading.code != SQLITE_OK) reading.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(reading.code);
    SqliteDAO::sqliteClose(&db);
    return reading;
}

/// Only these say that the file itself is bad; a full disk, a lock or a folder that cannot be read do not.
bool isUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

/// Also when it cannot be told: a name is never taken from a file that might be there.
bool isTaken(const fs::path& name) {
    std::error_code error;
    return fs::symlink_status(name, error).type() != fs::file_type::not_found;
}

/// The first name that neither a kept file nor one of its companions has taken, or empty.
fs::path freeKeptName(const fs::path& database) {
    for (int number = 1; number <= kMostKeptFiles; ++number) {
        const fs::path name = withSuffix(database, ".unreadable-" + std::to_string(number));
        if (!isTaken(name) &&
            std::ranges::none_of(kCompanions, [&](auto suffix) { return isTaken(withSuffix(name, suffix)); }))
            return name;
    }
    return {};
}

} // namespace

bool keepUnreadableDatabaseAside() {
    const fs::path database = SqliteDAO().getDBPath();
    std::error_code error;
    if (!fs::is_regular_file(database, error)) return false;
    const Reading reading = readSchema(database);
    if (!isUnreadable(reading.code)) return false;

    const fs::path kept = freeKeptName(database);
    if (!kept.empty()) fs::rename(database, kept, error);
    if (kept.empty() || error) {
        engine::logError("The database %s cannot be read (%d, %s), nor be kept aside: %s", database.c_str(),
                         reading.code, reading.message.c_str(), error ? error.message().c_str() : "no free name");
        return false;
    }
    // A journal belongs to its file: played into a fresh one, it would damage that too.
    for (const auto suffix : kCompanions) {
        if (isTaken(withSuffix(database, suffix)))
            fs::rename(withSuffix(database, suffix), withSuffix(kept, suffix), error);
    }
    engine::logError("The database %s cannot be read (%d, %s): it is kept as %s, and the game starts afresh",
                     database.c_str(), reading.code, reading.message.c_str(), kept.c_str());
    return true;
}
