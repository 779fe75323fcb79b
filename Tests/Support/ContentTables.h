#pragma once

#include "Backend/Csv.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A table of the bundled master data as its file holds it: a row of column names, a row of types, then the data.
class ContentTable {
public:
    /// Reads Content/Master/`file`.
    explicit ContentTable(const std::string& file);
    /// Every table of Content/Master.
    static std::vector<ContentTable> all();

    const std::string& file() const { return file_; }
    const std::vector<std::string>& columns() const { return rows_.front().cells; }
    /// The place of the column; the number of columns where there is none.
    std::size_t placeOf(std::string_view column) const;
    /// The places of the Japanese columns of localised texts: those that a column of the same name with "En"
    /// after it follows in another language.
    std::vector<std::size_t> localisedColumns() const;
    std::span<const backend::CsvRow> dataRows() const;

private:
    std::string file_;
    std::vector<backend::CsvRow> rows_;
};

} // namespace support
