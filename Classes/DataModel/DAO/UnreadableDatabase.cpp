#include "DataModel/DAO/UnreadableDatabase.h"

#include "DataModel/DAO/SalvagedSaves.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/KeptFiles.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace {

namespace fs = std::filesystem;

using engine::keptFiles::freeKeptName;
using engine::keptFiles::hasCompanion;
using engine::keptFiles::isTaken;
using engine::keptFiles::kCompanionSuffixes;
using engine::keptFiles::withSuffix;

/// Beside the database: the copy that is judged, and the fresh file that takes the damaged one's place.
constexpr std::string_view kJudgedSuffix = ".check";
constexpr std::string_view kFreshSuffix = ".fresh";

struct Reading {
    int code = SQLITE_OK;
    std::string message;
    std::string table; ///< Of a player table that does not read.
};

/// Only these say that the file itself is bad; a full disk, a lock or a folder that cannot be read do not.
bool isUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Steps through all that the statement gives; answers the code at the end.
int readThrough(sqlite3* db, const std::string& sql) {
    const auto statement = database::prepare(db, sql);
    if (!statement) return sqlite3_errcode(db);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::vector<std::string> playerTables(sqlite3* db) {
    std::vector<std::string> names;
    const auto statement =
        database::prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name = 'player' OR name LIKE "
                              "'player\\_%' ESCAPE '\\')");
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return names;
}

/// Reads the schema, which every statement needs, then every row of the player's tables. A file with a journal is
/// judged on a copy that may write, so that its journal is played into the copy; a file without one on a connection
/// that cannot write.
Reading readPlayerTables(const fs::path& path, bool mayWrite) {
    sqlite3* db = nullptr;
    Reading reading{
        sqlite3_open_v2(path.c_str(), &db, mayWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr)};
    if (reading.code == SQLITE_OK) reading.code = SqliteDAO::sqliteKeyOpen(&db);
    if (reading.code == SQLITE_OK) reading.code = readThrough(db, "SELECT count(*) FROM sqlite_master");
    if (reading.code == SQLITE_OK) {
        for (const std::string& table : playerTables(db)) {
            reading.code = readThrough(db, "SELECT * FROM " + database::quotedName(table));
            if (isUnreadable(reading.code)) {
                reading.table = table;
                break;
            }
            reading.code = SQLITE_OK; // A table that is locked or too large to read now is left to the game.
        }
    }
    if (reading.code != SQLITE_OK) reading.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(reading.code);
    SqliteDAO::sqliteClose(&db);
    return reading;
}

void removeWithCompanions(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
    for (const auto suffix : kCompanionSuffixes) fs::remove(withSuffix(file, suffix), ignored);
}

/// The database and its companions under another name, as they are.
bool copyWithCompanions(const fs::path& database, const fs::path& copy) {
    removeWithCompanions(copy);
    std::error_code error;
    fs::copy_file(database, copy, error);
    for (const auto suffix : kCompanionSuffixes) {
        if (!error && isTaken(withSuffix(database, suffix)))
            fs::copy_file(withSuffix(database, suffix), withSuffix(copy, suffix), error);
    }
    if (error) {
        engine::logError("The database %s cannot be copied to be judged: %s", database.c_str(),
                         error.message().c_str());
        removeWithCompanions(copy);
    }
    return !error;
}

/// Keeps the database beside under the kept name, then puts the replacement (or nothing) in its place.
bool keepAside(const fs::path& database, const fs::path& kept, const fs::path& replacement) {
    const std::error_code error = engine::keptFiles::keepAside(database, kept, replacement);
    if (error) engine::logError("The database %s cannot be kept aside: %s", database.c_str(), error.message().c_str());
    return !error;
}

} // namespace

DatabaseCheck keepDamagedDatabaseAside() {
    const fs::path database = SqliteDAO().getDBPath();
    const fs::path judged = withSuffix(database, kJudgedSuffix);
    const fs::path fresh = withSuffix(database, kFreshSuffix);
    std::error_code error;
    if (!fs::is_regular_file(database, error)) return {};

    // A journal is played by the first connection that may write: that would change the file before it is kept.
    const bool onCopy = hasCompanion(database);
    if (onCopy && !copyWithCompanions(database, judged)) return {};
    const Reading reading = readPlayerTables(onCopy ? judged : database, onCopy);
    DatabaseCheck check;
    if (isUnreadable(reading.code))
        check.finding =
            reading.table.empty() ? DatabaseCheck::Finding::Unreadable : DatabaseCheck::Finding::SavesDamaged;
    if (check.finding == DatabaseCheck::Finding::SavesDamaged) {
        // The salvage writes to the file that it reads, so it needs a copy too.
        const auto lost = onCopy || copyWithCompanions(database, judged) ? salvageSaves(judged, fresh) : std::nullopt;
        if (lost) check.lostSaves = *lost;
        if (!lost) check.finding = DatabaseCheck::Finding::Unreadable;
    }
    removeWithCompanions(judged);
    if (check.finding == DatabaseCheck::Finding::Whole) return check;

    const fs::path kept = freeKeptName(database);
    const bool isFresh = check.finding == DatabaseCheck::Finding::SavesDamaged;
    if (kept.empty() || !keepAside(database, kept, isFresh ? fresh : fs::path())) {
        engine::logError("The database %s cannot be read (%d, %s), nor be kept aside", database.c_str(), reading.code,
                         reading.message.c_str());
        removeWithCompanions(fresh);
        return {};
    }
    if (isFresh) {
        engine::logError("The table %s of the database %s cannot be read (%d, %s): the file is kept as %s, and %d "
                         "saved games are left out of the fresh one",
                         reading.table.c_str(), database.c_str(), reading.code, reading.message.c_str(), kept.c_str(),
                         check.lostSaves);
    } else {
        engine::logError("The database %s cannot be read (%d, %s): it is kept as %s, and the game starts afresh",
                         database.c_str(), reading.code, reading.message.c_str(), kept.c_str());
    }
    return check;
}
