/*
 * Collects the ids and slots of a damaged table, going around the stretches that fail to read.
 * readAround asks the prober for the first row at or above an id and goes on just past it; after a
 * failure it searches upwards for an id from which reading works again. Each gap is kept as a
 * position among the rows collected.
 */
#include "DataModel/DAO/ReadAround.h"

#include <optional>

namespace salvage {

namespace {

/// The least id above `broken` from which a probe reads again: doubling steps pass the pages that do not read, and
/// halving ones find their end.
std::optional<std::int64_t> firstReadableAfter(Prober& prober, std::int64_t broken) {
    // Subtracts as unsigned, since the distance from a very low id to a very high one can exceed
    // the signed range.
    const auto distance = [](std::int64_t low, std::int64_t high) {
        return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    };
    std::int64_t low = broken;
    std::int64_t high = broken;
    // From a broken 10 this probes 11, 13, 17 and 25; if 25 is the first that reads, the search
    // goes on between 17 and 25.
    for (std::uint64_t step = 1;; step *= 2) {
        high = distance(low, kHighestId) <= step ? kHighestId : low + static_cast<std::int64_t>(step);
        if (prober.probe(high) != Prober::Result::Broken) break;
        if (high == kHighestId) return std::nullopt;
        low = high;
    }
    // Throughout, low is broken and high is not, so once they are neighbours high is the answer.
    while (distance(low, high) > 1) {
        const std::int64_t middle = low + static_cast<std::int64_t>(distance(low, high) / 2);
        (prober.probe(middle) == Prober::Result::Broken ? low : high) = middle;
    }
    return high;
}

} // namespace

bool run(sqlite3* db, const std::string& sql, std::initializer_list<std::int64_t> values) {
    const auto statement = database::prepare(db, sql);
    if (!statement) return false;
    int position = 0;
    for (const std::int64_t value : values) sqlite3_bind_int64(statement.get(), ++position, value);
    return sqlite3_step(statement.get()) == SQLITE_DONE;
}

Prober::Prober(sqlite3* db, std::string_view table, std::string_view slotColumn)
    : Prober(database::prepare(db, "SELECT * FROM old." + database::quotedName(table) +
                                       " WHERE id >= ?1 ORDER BY id LIMIT 1"),
             slotColumn) {}

Prober::Prober(SqliteDAO::Statement statement, std::string_view slotColumn) : statement_(std::move(statement)) {
    if (!statement_) return;
    for (int column = 0; column < sqlite3_column_count(statement_.get()); ++column) {
        const std::string_view name = sqlite3_column_name(statement_.get(), column);
        if (name == "id") idColumn_ = column;
        // Not an else, since the reader of a schema names "id" as its slot column as well.
        if (name == slotColumn) slotColumn_ = column;
    }
}

Prober::Result Prober::probe(std::int64_t from, Row* row) {
    sqlite3_stmt* statement = statement_.get();
    sqlite3_bind_int64(statement, 1, from);
    const int code = sqlite3_step(statement);
    // The columns must be read before the reset, which ends their validity.
    if (code == SQLITE_ROW && row)
        *row = {sqlite3_column_int64(statement, idColumn_), sqlite3_column_int64(statement, slotColumn_)};
    sqlite3_reset(statement); // Ends the read, and with it the failure of a page that does not read.
    if (code == SQLITE_DONE) return Result::End;
    return code == SQLITE_ROW ? Result::Found : Result::Broken;
}

ReadAround readAround(Prober& prober) {
    ReadAround table;
    for (std::int64_t from = kLowestId;;) {
        Row row{};
        switch (prober.probe(from, &row)) {
        case Prober::Result::End: return table;
        case Prober::Result::Found:
            table.rows.push_back(row);
            // Stepping past the highest id would overflow.
            if (row.id == kHighestId) return table;
            from = row.id + 1;
            break;
        case Prober::Result::Broken:
            // With rows 3 and 4 read and a failure from 5 on, this stores 2, the index that the
            // first row beyond the gap will get.
            table.losses.push_back(table.rows.size());
            const auto next = firstReadableAfter(prober, from);
            if (!next) return table;
            from = *next;
            break;
        }
    }
}

} // namespace salvage
