#include "DataModel/DAO/DamagedSchema.h"

#include "DataModel/DAO/ReadAround.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <span>

namespace salvage {

namespace {

using database::prepare;

/// Where the descriptions beyond a damaged page of the schema are written again: below every key that a file has.
constexpr std::int64_t kRedescribedKeys = kLowestId / 2;

std::string textOf(sqlite3_stmt* statement, int column) {
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? std::string(value) : std::string();
}

/// Whether the description of a table makes one in an empty database.
bool parses(const std::string& description) {
    sqlite3* scratch = nullptr;
    const bool made =
        sqlite3_open(":memory:", &scratch) == SQLITE_OK && database::execute(scratch, description) == SQLITE_OK;
    SqliteDAO::sqliteClose(&scratch);
    return made;
}

/// What reads of the damaged file's schema.
struct Schema {
    std::vector<Table> tables; ///< Whose descriptions read and parse, in the order in which they were made.
    ReadAround keys;
    std::vector<std::int64_t> garbled; ///< The keys of tables whose descriptions read but do not parse.
};

Schema readSchema(sqlite3* db) {
    Schema schema;
    Prober prober(prepare(db, "SELECT rowid AS id, * FROM sqlite_master WHERE rowid >= ?1 ORDER BY rowid LIMIT 1"),
                  "id");
    if (prober.isUsable()) schema.keys = readAround(prober);
    const auto row = prepare(db, "SELECT type, name, sql FROM sqlite_master WHERE rowid = ?1");
    for (const Row& key : schema.keys.rows) {
        if (!row) break;
        sqlite3_bind_int64(row.get(), 1, key.id);
        const bool isTable = sqlite3_step(row.get()) == SQLITE_ROW && textOf(row.get(), 0) == "table" &&
                             !textOf(row.get(), 1).starts_with("sqlite_") && !textOf(row.get(), 2).empty();
        if (isTable && parses(textOf(row.get(), 2)))
            schema.tables.push_back({textOf(row.get(), 1), textOf(row.get(), 2)});
        else if (isTable)
            schema.garbled.push_back(key.id);
        sqlite3_reset(row.get());
    }
    return schema;
}

/// Describes again, at keys below all others, what the schema describes from the first page that does not read or
/// the first description that does not parse on, which stops the reading of a schema as well. Answers the code of
/// the failure.
int describeAgain(sqlite3* db, const Schema& schema) {
    std::size_t first = schema.keys.losses.empty() ? schema.keys.rows.size() : schema.keys.losses.front();
    for (const std::int64_t key : schema.garbled) {
        const auto at = std::ranges::find(schema.keys.rows, key, &Row::id) - schema.keys.rows.begin();
        first = std::min(first, static_cast<std::size_t>(at));
    }
    if (first == schema.keys.rows.size()) return SQLITE_OK;
    const std::string copy = "INSERT INTO sqlite_master (rowid, type, name, tbl_name, rootpage, sql) SELECT rowid + "
                             "?2, type, name, tbl_name, rootpage, sql FROM sqlite_master WHERE rowid = ?1";
    const auto isCopied = [&](const Row& key) {
        return std::ranges::find(schema.garbled, key.id) != schema.garbled.end() ||
               run(db, copy, {key.id, kRedescribedKeys});
    };
    if (run(db, "BEGIN") && std::ranges::all_of(std::span(schema.keys.rows).subspan(first), isCopied) &&
        run(db, "COMMIT"))
        return SQLITE_OK;
    const int code = sqlite3_errcode(db);
    engine::logError("What a damaged schema describes beyond its damage cannot be described again: %s",
                     sqlite3_errmsg(db));
    run(db, "ROLLBACK");
    return code;
}

} // namespace

std::vector<Table> describeAround(const std::string& source, DiskRefusal& refusal) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) code = SqliteDAO::sqliteKeyOpen(&db);
    if (code == SQLITE_OK) code = database::execute(db, "PRAGMA writable_schema = ON");
    Schema schema;
    if (code == SQLITE_OK) schema = readSchema(db);
    if (code == SQLITE_OK) code = describeAgain(db, schema);
    refusal = diskRefusalOf(db, code, source);
    SqliteDAO::sqliteClose(&db);
    return schema.tables;
}

} // namespace salvage
