/*
 * Splits CSV text into rows of cells with a reader that eats its input from the front: each helper
 * removes what it recognises from the one remaining view, and only takeLineEnd() moves the line
 * count. Rows keep the line they begin on, since a quoted cell may run over several.
 */
#include "Backend/Csv.h"

#include <algorithm>

namespace backend {
namespace {

class CsvReader {
public:
    CsvReader(std::string_view text, const std::string& file) : rest_(text), file_(file) { take("\xEF\xBB\xBF"); }

    std::vector<CsvRow> rows() {
        std::vector<CsvRow> rows;
        while (!rest_.empty())
            if (!takeLineEnd()) rows.push_back(row());
        return rows;
    }

private:
    CsvRow row() {
        CsvRow row{.line = line_};
        do {
            row.cells.push_back(take("\"") ? quotedCell(row.line) : plainCell());
        } while (take(","));
        // A plain cell stops just at a comma, a line end or the end of the text, so anything else
        // here follows a quoted one.
        if (!rest_.empty() && !takeLineEnd()) throw ContentError(file_, line_, "text after a closing quote");
        return row;
    }

    std::string plainCell() {
        const std::string_view cell = rest_.substr(0, rest_.find_first_of(",\r\n"));
        rest_.remove_prefix(cell.size());
        return std::string(cell);
    }

    std::string quotedCell(int firstLine) {
        std::string cell;
        while (!rest_.empty()) {
            // After the opening quote, a""b" reads as a"b; trying the single quote first would end
            // the cell after the a.
            if (take("\"\"")) {
                cell += '"';
            } else if (take("\"")) {
                return cell;
            } else if (takeLineEnd()) {
                cell += '\n';
            } else {
                cell += rest_.front();
                rest_.remove_prefix(1);
            }
        }
        throw ContentError(file_, firstLine, "a quote is never closed");
    }

    bool take(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    bool takeLineEnd() {
        if (!take("\r\n") && !take("\n") && !take("\r")) return false;
        ++line_;
        return true;
    }

    std::string_view rest_;
    const std::string& file_;
    int line_ = 1;
};

} // namespace

std::vector<CsvRow> parseCsv(std::string_view text, const std::string& file) {
    return CsvReader(text, file).rows();
}

} // namespace backend
