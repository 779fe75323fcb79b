#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

/// Something wrong in a content file. The message begins with the file and, where there is one, the line.
struct ContentError : std::runtime_error {
    ContentError(const std::string& file, int line, const std::string& reason)
        : runtime_error(file + (line > 0 ? ':' + std::to_string(line) : "") + ": " + reason) {}
};

struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

/// Reads comma-separated values as spreadsheets write them (RFC 4180), with either kind of line end and with or without
/// a byte order mark. Empty lines are skipped. `file` only names the text in a ContentError.
std::vector<CsvRow> parseCsv(std::string_view text, const std::string& file);

} // namespace backend
