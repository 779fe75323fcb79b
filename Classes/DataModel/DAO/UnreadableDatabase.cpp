#include "DataModel/DAO/UnreadableDatabase.h"

#include "DataModel/DAO/SalvagedSaves.h"
#include "DataModel/DAO/SqliteSupport.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/KeptFiles.h"

#include <algorithm>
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
    bool isDamage = false;
};

std::vector<std::string> playerTables(sqlite3* db) {
    std::vector<std::string> names;
    const auto statement =
        database::prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name = 'player' OR name LIKE "
                              "'player\\_%' ESCAPE '\\')");
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    return names;
}

/// Reads the schema, which every statement needs, then every value of the player's tables. A file with a journal is
/// judged on a copy that may write, so that its journal is played into the copy; a file without one on a connection
/// that cannot write.
Reading readPlayerTables(const fs::path& path, bool mayWrite) {
    sqlite3* db = nullptr;
    Reading reading{
        sqlite3_open_v2(path.c_str(), &db, mayWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr)};
    if (reading.code == SQLITE_OK) reading.code = SqliteDAO::sqliteKeyOpen(&db);
    if (reading.code == SQLITE_OK) reading.code = database::readAll(db, "sqlite_master");
    reading.isDamage = database::isDamage(db, reading.code);
    if (reading.code == SQLITE_OK) {
        for (const std::string& table : playerTables(db)) {
            reading.code = database::readAll(db, table);
            if (database::isDamage(db, reading.code)) {
                reading.table = table;
                reading.isDamage = true;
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

/// The database and its companions under another name, as they are but for their modes: a copy that cannot be written
/// could take no journal and no salvage.
DiskRefusal copyWithCompanions(const fs::path& database, const fs::path& copy) {
    removeWithCompanions(copy);
    std::error_code error;
    fs::path refused = copy;
    const auto copyFile = [&](const fs::path& from, const fs::path& to) {
        refused = to;
        if (!fs::copy_file(from, to, error)) return;
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    };
    copyFile(database, copy);
    for (const auto suffix : kCompanionSuffixes) {
        if (!error && isTaken(withSuffix(database, suffix)))
            copyFile(withSuffix(database, suffix), withSuffix(copy, suffix));
    }
    if (!error) return {};
    engine::logError("The database %s cannot be copied to be judged: %s", database.c_str(), error.message().c_str());
    removeWithCompanions(copy);
    return diskRefusalOf(error.value(), refused);
}

/// Keeps the database beside under the kept name, then puts the replacement (or nothing) in its place.
DiskRefusal keepAside(const fs::path& database, const fs::path& kept, const fs::path& replacement) {
    const std::error_code error = engine::keptFiles::keepAside(database, kept, replacement);
    if (!error) return {};
    engine::logError("The database %s cannot be kept aside: %s", database.c_str(), error.message().c_str());
    return diskRefusalOf(error.value(), kept);
}

struct Paths {
    fs::path database = SqliteDAO().getDBPath();
    fs::path judged = withSuffix(database, kJudgedSuffix);
    fs::path fresh = withSuffix(database, kFreshSuffix);
};

/// A file that the disk would not let be mended stays where it is, as it was found, and nothing is left beside it.
DatabaseCheck leaveUnmended(const Paths& paths, const Reading& reading, DiskRefusal refusal) {
    removeWithCompanions(paths.fresh);
    // What names a copy of the game's own that is gone names the folder that would not take it.
    std::error_code error;
    if (!refusal.path.empty() && !fs::exists(fs::symlink_status(refusal.path, error)))
        refusal.path = refusal.path.parent_path();
    engine::logError("The database %s is damaged (%d, %s), and the disk does not take what would mend it: it is "
                     "left as it is",
                     paths.database.c_str(), reading.code, reading.message.c_str());
    return {.finding = DatabaseCheck::Finding::Unmended, .refusal = std::move(refusal)};
}

/// Carries what still reads of a damaged file into a fresh one, keeps the file beside, and puts the fresh one, or
/// nothing, in its place. `isJudgedCopy` says that the judged copy already holds the file and its companions.
DatabaseCheck settle(const Paths& paths, bool isJudgedCopy, const Reading& reading) {
    // The salvage writes to the file that it reads, so it needs a copy.
    DiskRefusal refusal = isJudgedCopy ? DiskRefusal() : copyWithCompanions(paths.database, paths.judged);
    const auto salvage = refusal ? std::nullopt : salvageSaves(paths.judged, paths.fresh, &refusal);
    removeWithCompanions(paths.judged);
    // Set aside without its salvage, the file would leave the saves out of the game's reach.
    if (refusal) return leaveUnmended(paths, reading, std::move(refusal));
    DatabaseCheck check{.finding = DatabaseCheck::Finding::Unreadable};
    if (salvage) {
        check = {.finding = DatabaseCheck::Finding::SavesDamaged,
                 .carriedSaves = salvage->carried,
                 .lostSaves = salvage->lost,
                 .unreadTables = salvage->unreadTables,
                 .mayHaveLost = salvage->mayHaveLost,
                 .isSlotsUnread = salvage->isSlotsUnread};
    }

    const fs::path kept = freeKeptName(paths.database);
    // Beyond the last kept name, the first one stands in the way of keeping one more.
    if (kept.empty())
        return leaveUnmended(
            paths, reading,
            {.cause = DiskRefusal::Cause::InTheWay, .path = withSuffix(paths.database, ".unreadable-1")});
    const fs::path replacement = salvage ? paths.fresh : fs::path();
    if (DiskRefusal refused = keepAside(paths.database, kept, replacement))
        return leaveUnmended(paths, reading, std::move(refused));
    if (salvage && salvage->isSlotsUnread) {
        engine::logError("The database %s is damaged (%s, %d, %s): the file is kept as %s; its table of saved games "
                         "cannot be read, so they stay there (%d of them named by other tables)",
                         paths.database.c_str(), reading.table.c_str(), reading.code, reading.message.c_str(),
                         kept.c_str(), check.lostSaves);
    } else if (salvage) {
        engine::logError("The database %s is damaged (%s, %d, %s): the file is kept as %s; %d saved games are carried "
                         "into the fresh one and %d are left out",
                         paths.database.c_str(), reading.table.c_str(), reading.code, reading.message.c_str(),
                         kept.c_str(), check.carriedSaves, check.lostSaves);
    } else {
        engine::logError("The database %s cannot be read (%d, %s): it is kept as %s, and the game starts afresh",
                         paths.database.c_str(), reading.code, reading.message.c_str(), kept.c_str());
    }
    return check;
}

/// Whether an answer of a check of every page tells of damage; an answer holds a line a finding, under a line that
/// names the database. Pages that nothing uses (those of a table taken out of the schema, say) hold no row, so they
/// lose nothing.
bool isDamageFound(const unsigned char* answer) {
    if (!answer) return true;
    const std::string_view text(reinterpret_cast<const char*>(answer));
    if (text == "ok") return false;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const bool isHarmless = line.empty() || (line.starts_with("*** in database ") && line.ends_with(" ***")) ||
                                (line.starts_with("Page ") && line.ends_with(" is never used"));
        if (!isHarmless) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

DatabaseCheck keepDamagedDatabaseAside() {
    const Paths paths;
    std::error_code error;
    if (!fs::is_regular_file(paths.database, error)) return {};

    // A journal is played by the first connection that may write: that would change the file before it is kept.
    const bool onCopy = hasCompanion(paths.database);
    if (onCopy && copyWithCompanions(paths.database, paths.judged)) return {};
    const Reading reading = readPlayerTables(onCopy ? paths.judged : paths.database, onCopy);
    if (!reading.isDamage) {
        removeWithCompanions(paths.judged);
        return {};
    }
    return settle(paths, onCopy, reading);
}

bool isDatabaseDamaged() {
    const Paths paths;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(paths.database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) code = SqliteDAO::sqliteKeyOpen(&db);
    bool isDamaged = false;
    if (code == SQLITE_OK) {
        const auto check = database::prepare(db, "PRAGMA quick_check");
        code = check ? SQLITE_ROW : sqlite3_errcode(db);
        while (code == SQLITE_ROW && !isDamaged && (code = sqlite3_step(check.get())) == SQLITE_ROW)
            isDamaged = isDamageFound(sqlite3_column_text(check.get(), 0));
        if (code != SQLITE_DONE && code != SQLITE_ROW) isDamaged = database::isDamage(db, code);
    }
    SqliteDAO::sqliteClose(&db);
    if (isDamaged) engine::logError("A check of the database %s finds damage", paths.database.c_str());
    return isDamaged;
}

DatabaseCheck setDamagedDatabaseAside() {
    const Paths paths;
    return settle(paths, false,
                  {.code = SQLITE_CORRUPT, .message = "a check of its pages finds damage", .isDamage = true});
}
