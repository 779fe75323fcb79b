/*
 * Reads master data tables from their CSV files and finds columns and rows in them. The rows stay
 * as parsed, head included, so the column names come from the first row and the data is a view
 * behind the head. That view points into the table and must not outlive it.
 */
#include "Support/ContentTables.h"

#include "Backend/Packages.h"
#include "Support/Folders.h"

#include <algorithm>
#include <filesystem>

namespace support {

namespace {

constexpr std::size_t kHeadRows = 2;

std::filesystem::path masterFolder() {
    return sourceFolder() / "Content/Master";
}

} // namespace

ContentTable::ContentTable(const std::string& file)
    : file_(file), rows_(backend::parseCsv(backend::readFile(masterFolder() / file).value(), file)) {}

std::vector<ContentTable> ContentTable::all() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(masterFolder()))
        if (entry.path().extension() == ".csv") files.push_back(entry.path().filename());
    // A directory is listed in no fixed order.
    std::ranges::sort(files);
    return {files.begin(), files.end()};
}

std::size_t ContentTable::placeOf(std::string_view column) const {
    return static_cast<std::size_t>(std::ranges::find(columns(), column) - columns().begin());
}

std::vector<std::size_t> ContentTable::localisedColumns() const {
    std::vector<std::size_t> places;
    // "Name" counts if "NameEn" is there too.
    for (std::size_t place = 0; place < columns().size(); ++place)
        if (placeOf(columns()[place] + "En") < columns().size()) places.push_back(place);
    return places;
}

std::span<const backend::CsvRow> ContentTable::dataRows() const {
    // A file with fewer than two rows gives an empty span.
    return std::span(rows_).subspan(std::min(kHeadRows, rows_.size()));
}

} // namespace support
