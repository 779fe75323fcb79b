#include "DataModel/DAO/SalvagedSaves.h"

#include "DataModel/DAO/DamagedSchema.h"
#include "DataModel/DAO/ReadAround.h"
#include "DataModel/PlayerEntities.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace salvage;
using database::prepare;
using database::quotedName;

constexpr std::string_view kSlotTable = PlayerSaveDataEntity::kTableName;
/// The column of the other slot tables that names a row's slot.
constexpr std::string_view kSlotColumn = "save_id";
/// The columns of the player row that say which master data is installed.
constexpr std::array<std::string_view, 7> kInstalledColumns{"already_download_masterdata",
                                                            "game_version",
                                                            "talk_version",
                                                            "story_version",
                                                            "event_version",
                                                            "tmx_version",
                                                            "banner_version"};
/// Every table that the game keeps of the player.
constexpr std::array<std::string_view, 13> kPlayerTables{
    PlayerEntity::kTableName,           PlayerSaveDataEntity::kTableName, PlayerPartyEntity::kTableName,
    PlayerItemEntity::kTableName,       PlayerEventEntity::kTableName,    PlayerKeyObjectEntity::kTableName,
    PlayerMaskEntity::kTableName,       PlayerCoinEntity::kTableName,     PlayerRankingEntity::kTableName,
    PlayerLongTapEntity::kTableName,    PlayerAreaEntity::kTableName,     PlayerAreaEntranceEntity::kTableName,
    PlayerUnlockStoryEntity::kTableName};

bool isPlayerTable(std::string_view name) {
    return name == PlayerEntity::kTableName || name.starts_with("player_");
}

/// The slots that read in full, with the number of those that do not.
struct SlotJudgement {
    std::set<std::int64_t> whole;
    std::int64_t lost = 0;
    /// Tables that lost rows of no slot known to be lost, with the slots whose rows those may have been.
    std::map<std::string, std::set<std::int64_t>> unread;
};

/// The slots whose rows a table may have lost where it lost them between two slots' runs or at an end: the runs on
/// either side may go on into the loss, and the whole run of a slot that has no row left in the table may lie there.
std::set<std::int64_t> mayOwn(const ReadAround& part, std::size_t loss, const ReadAround& slots) {
    std::set<std::int64_t> owners;
    if (loss > 0) owners.insert(part.rows[loss - 1].slot);
    if (loss < part.rows.size()) owners.insert(part.rows[loss].slot);
    for (const Row& slot : slots.rows) {
        if (std::ranges::none_of(part.rows, [&](const Row& row) { return row.slot == slot.id; }))
            owners.insert(slot.id);
    }
    return owners;
}

/// A game saves each slot's rows of a table as one run of ids, so rows lost between two rows of one slot are that
/// slot's own, and the slot is lost. Rows lost between two slots, or before the first row or after the last, may be
/// of either, or of a slot that has no row left in the table: they cannot be told apart by game, and those games are
/// carried. Slots are numbered from 1 without gaps, so the slots lost from their own table are the ids missing
/// between those that read, and after them up to the highest slot that the other tables name.
SlotJudgement judgeSlots(const ReadAround& slots, const std::map<std::string, ReadAround>& parts) {
    SlotJudgement judgement;
    std::set<std::int64_t> tainted;
    std::int64_t highest = 0;
    for (const auto& [name, part] : parts) {
        for (const Row& row : part.rows) highest = std::max(highest, row.slot);
        for (const std::size_t loss : part.losses) {
            const bool isInsideOneSlot =
                loss > 0 && loss < part.rows.size() && part.rows[loss - 1].slot == part.rows[loss].slot;
            if (isInsideOneSlot)
                tainted.insert(part.rows[loss].slot);
            else
                judgement.unread[name].merge(mayOwn(part, loss, slots));
        }
    }
    for (const Row& slot : slots.rows) {
        if (slot.id < 1) continue;
        highest = std::max(highest, slot.id);
        if (tainted.contains(slot.id)) {
            ++judgement.lost;
        } else {
            judgement.whole.insert(slot.id);
        }
    }
    for (const std::size_t loss : slots.losses) {
        const std::int64_t before = loss > 0 ? std::max<std::int64_t>(slots.rows[loss - 1].id, 0) : 0;
        const std::int64_t after = loss < slots.rows.size() ? slots.rows[loss].id : highest + 1;
        if (after > before + 1) judgement.lost += after - before - 1;
    }
    return judgement;
}

/// Without a slot table nothing of a game can be carried; the games are those that the other tables name.
SlotJudgement judgeWithoutSlots(const std::map<std::string, ReadAround>& parts) {
    std::set<std::int64_t> named;
    for (const auto& [name, part] : parts)
        for (const Row& row : part.rows)
            if (row.slot > 0) named.insert(row.slot);
    return {.lost = static_cast<std::int64_t>(named.size()), .unread = {{std::string(kSlotTable), {}}}};
}

/// Copies the rows of the whole slots, and numbers the slots from 1 again.
bool carrySlots(sqlite3* db, const ReadAround& slots, const std::map<std::string, ReadAround>& parts,
                const std::set<std::int64_t>& whole) {
    const auto copyRows = [&](std::string_view table, const ReadAround& read, auto isCarried) {
        const std::string sql =
            "INSERT INTO main." + quotedName(table) + " SELECT * FROM old." + quotedName(table) + " WHERE id = ?1";
        return std::ranges::all_of(read.rows,
                                   [&](const Row& row) { return !isCarried(row) || run(db, sql, {row.id}); });
    };
    if (!copyRows(kSlotTable, slots, [&](const Row& row) { return whole.contains(row.id); })) return false;
    for (const auto& [name, part] : parts) {
        if (!copyRows(name, part, [&](const Row& row) { return row.slot < 1 || whole.contains(row.slot); }))
            return false;
    }
    // In rising order, a slot's new number is never one that a slot still to be moved holds.
    std::int64_t number = 0;
    for (const std::int64_t slot : whole) {
        if (++number == slot) continue;
        if (!run(db, "UPDATE main." + quotedName(kSlotTable) + " SET id = ?1 WHERE id = ?2", {number, slot}))
            return false;
        for (const auto& [name, part] : parts) {
            const std::string sql = "UPDATE main." + quotedName(name) + " SET " + std::string(kSlotColumn) +
                                    " = ?1 WHERE " + std::string(kSlotColumn) + " = ?2";
            if (!run(db, sql, {number, slot})) return false;
        }
    }
    return true;
}

/// The whole table, or none of it.
bool copyWhole(sqlite3* db, const std::string& table) {
    if (!run(db, "BEGIN")) return false;
    const bool copied = run(db, "INSERT INTO main." + quotedName(table) + " SELECT * FROM old." + quotedName(table)) &&
                        run(db, "COMMIT");
    if (!copied) run(db, "ROLLBACK");
    if (!copied) engine::logError("The table %s does not read whole, and is left empty", table.c_str());
    return copied;
}

/// Every row that reads of the tables that no slot owns.
bool carryRows(sqlite3* db, const std::map<std::string, ReadAround>& tables) {
    return std::ranges::all_of(tables, [&](const auto& table) {
        const std::string sql = "INSERT INTO main." + quotedName(table.first) + " SELECT * FROM old." +
                                quotedName(table.first) + " WHERE id = ?1";
        return std::ranges::all_of(table.second.rows, [&](const Row& row) { return run(db, sql, {row.id}); });
    });
}

/// What the player's tables of a salvaged file held.
struct PlayerTables {
    std::optional<ReadAround> slots;
    std::map<std::string, ReadAround> parts; ///< Of the slots, by table.
    std::map<std::string, ReadAround> kept;  ///< What the player keeps across games, by table.
    std::set<std::string> unread;            ///< Tables that did not read whole and could not be read around.
};

/// Reads a player table along its ids, by the slot that owns each row where it has a slot column.
void readPlayerTable(sqlite3* db, const std::string& table, PlayerTables& read) {
    const bool isSlotTable = table == kSlotTable;
    if (Prober prober(db, table, isSlotTable ? "id" : kSlotColumn); prober.isUsable()) {
        (isSlotTable ? read.slots.emplace() : read.parts[table]) = readAround(prober);
    } else if (Prober byId(db, table, "id"); byId.isUsable()) {
        read.kept[table] = readAround(byId);
        if (!read.kept[table].losses.empty()) read.unread.insert(table);
    } else if (!copyWhole(db, table)) {
        read.unread.insert(table);
    }
}

/// Whether every row of the damaged file's schema reads.
bool isSchemaWhole(sqlite3* db) {
    const auto statement = prepare(db, "SELECT * FROM old.sqlite_master");
    int code = statement ? SQLITE_ROW : SQLITE_ERROR;
    while (code == SQLITE_ROW) code = sqlite3_step(statement.get());
    return code == SQLITE_DONE;
}

Salvage judge(const PlayerTables& read, const std::vector<Table>& tables, SlotJudgement& judgement) {
    judgement = read.slots ? judgeSlots(*read.slots, read.parts) : judgeWithoutSlots(read.parts);
    std::set<std::string> unread = read.unread;
    std::map<std::string, std::vector<int>> mayHaveLost;
    for (const auto& [table, owners] : judgement.unread) {
        if (!read.parts.contains(table)) {
            unread.insert(table);
            continue;
        }
        // The carried games by the numbers that `carrySlots` gives them; rows of the games left out are lost with them.
        std::vector<int> games;
        for (int number = 1; const std::int64_t slot : judgement.whole) {
            if (owners.contains(slot)) games.push_back(number);
            ++number;
        }
        if (games.size() == judgement.whole.size() && !games.empty())
            unread.insert(table);
        else if (!games.empty())
            mayHaveLost[table] = std::move(games);
    }
    for (const std::string_view table : kPlayerTables) {
        if (std::ranges::none_of(tables, [&](const Table& known) { return known.name == table; }))
            unread.insert(std::string(table));
    }
    return {.carried = static_cast<int>(judgement.whole.size()),
            .lost = static_cast<int>(std::min<std::int64_t>(judgement.lost, std::numeric_limits<int>::max())),
            .isSlotsUnread = !read.slots,
            .unreadTables = {unread.begin(), unread.end()},
            .mayHaveLost = std::move(mayHaveLost)};
}

/// Fills the fresh file, "main", from the damaged one, "old". A page that does not read stops all reading of its file
/// until the transaction ends, so each read of the damaged file is a transaction of its own; only the rows known to
/// read are carried in one.
std::optional<Salvage> fill(sqlite3* db, const std::vector<Table>& tables) {
    const bool isSchemaRead = isSchemaWhole(db);
    if (tables.empty()) return std::nullopt;
    bool isMasterDataWhole = isSchemaRead;
    PlayerTables read;
    std::vector<Table> made;
    for (const Table& table : tables) {
        const auto create = prepare(db, table.sql);
        if (!create) {
            // A description whose text was on a damaged page; the game makes the table afresh.
            engine::logError("The description of table %s does not read: %s", table.name.c_str(), sqlite3_errmsg(db));
            isMasterDataWhole = false;
            continue;
        }
        if (sqlite3_step(create.get()) != SQLITE_DONE) {
            engine::logError("The table %s cannot be made afresh: %s", table.name.c_str(), sqlite3_errmsg(db));
            return std::nullopt;
        }
        made.push_back(table);
        if (isPlayerTable(table.name))
            readPlayerTable(db, table.name, read);
        else
            isMasterDataWhole = copyWhole(db, table.name) && isMasterDataWhole;
    }
    SlotJudgement judgement;
    const Salvage salvage = judge(read, made, judgement);
    if (!run(db, "BEGIN")) return std::nullopt;
    if (read.slots && !carrySlots(db, *read.slots, read.parts, judgement.whole)) return std::nullopt;
    if (!carryRows(db, read.kept)) return std::nullopt;
    if (!isMasterDataWhole) {
        std::string sql = "UPDATE main." + quotedName(PlayerEntity::kTableName) + " SET ";
        for (const std::string_view column : kInstalledColumns) sql += std::string(column) + " = 0, ";
        sql.resize(sql.size() - 2);
        run(db, sql); // Fails only where there is no such row or column, and then nothing counts as installed.
    }
    if (!run(db, "COMMIT")) return std::nullopt;
    engine::log("Of the saved games, %d read in full and %d do not; %zu of the player's tables lost rows",
                salvage.carried, salvage.lost, salvage.unreadTables.size() + salvage.mayHaveLost.size());
    return salvage;
}

} // namespace

std::optional<Salvage> salvageSaves(const std::string& source, const std::string& fresh, DiskRefusal* refusal) {
    std::error_code ignored;
    std::filesystem::remove(fresh, ignored);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) code = SqliteDAO::sqliteKeyOpen(&db);
    // Takes as much of a schema as reads, and nothing of the fresh file's schema is ever written by hand.
    if (code == SQLITE_OK) code = database::execute(db, "PRAGMA writable_schema = ON");
    DiskRefusal refused = diskRefusalOf(db, code, fresh);
    std::vector<Table> tables;
    // What a disk that takes no more leaves unread is not lost, and must not be left behind.
    if (code == SQLITE_OK) tables = describeAround(source, refused);
    if (code == SQLITE_OK && !refused) code = SqliteDAO::attachKeyed(db, source, "old");
    std::optional<Salvage> salvage;
    if (code == SQLITE_OK && !refused) salvage = fill(db, tables);
    if (!salvage && !refused) refused = diskRefusalOf(db, code != SQLITE_OK ? code : sqlite3_errcode(db), fresh);
    if (!salvage) engine::logError("No fresh database can be made from %s: %s", source.c_str(), sqlite3_errmsg(db));
    if (refusal) *refusal = salvage ? DiskRefusal() : refused;
    SqliteDAO::sqliteClose(&db);
    if (!salvage) std::filesystem::remove(fresh, ignored);
    return salvage;
}
