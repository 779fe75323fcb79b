#pragma once

// Reading the schema of a damaged file, around the pages of it that do not read.

#include "DataModel/DAO/DiskRefusal.h"

#include <string>
#include <vector>

namespace salvage {

struct Table {
    std::string name;
    std::string sql;
};

/// The tables of `source` whose descriptions read and parse, in the order in which they were made. A schema is read
/// in the order of its keys up to its first page that does not read, so what is described beyond it is described
/// again, on `source` itself, before it. Where the pages that this needs do not read either, the tables described
/// beyond the damage cannot be read; where the disk refuses it, `refusal` tells why.
std::vector<Table> describeAround(const std::string& source, DiskRefusal& refusal);

} // namespace salvage
