#pragma once

// Reading the tables of a damaged file past the pages that do not read.

#include "DataModel/DAO/SqliteSupport.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace salvage {

constexpr std::int64_t kLowestId = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighestId = std::numeric_limits<std::int64_t>::max();

/// Runs a statement that answers no rows, with the numbers bound in their order.
bool run(sqlite3* db, const std::string& sql, std::initializer_list<std::int64_t> values = {});

struct Row {
    std::int64_t id;
    std::int64_t slot; ///< The slot that the row belongs to; a slot row's own id.
};

/// A table read along its ids, past the pages that do not read.
struct ReadAround {
    std::vector<Row> rows;
    /// The positions in `rows` before which rows were lost; the size of `rows` for a loss at the end.
    std::vector<std::size_t> losses;
};

/// Finds the first whole row from an id on. Going by the id, a search touches only the pages on its way, so a page
/// that does not read hides only the rows on it.
class Prober {
public:
    enum class Result { Found, End, Broken };

    /// Of a table of the damaged file attached as "old".
    Prober(sqlite3* db, std::string_view table, std::string_view slotColumn);
    /// `statement` gives the first row whose "id" is at least ?1.
    Prober(SqliteDAO::Statement statement, std::string_view slotColumn);

    bool isUsable() const { return statement_ && idColumn_ >= 0 && slotColumn_ >= 0; }

    /// Every column of the row is read, so that a row found reads in full.
    Result probe(std::int64_t from, Row* row = nullptr);

private:
    SqliteDAO::Statement statement_;
    int idColumn_ = -1;
    int slotColumn_ = -1;
};

/// Every row that the prober finds, and where rows were lost between them.
ReadAround readAround(Prober& prober);

} // namespace salvage
