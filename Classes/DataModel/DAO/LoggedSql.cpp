#include "DataModel/DAO/LoggedSql.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Utf8.h"

#include <algorithm>

namespace database {

namespace {

/// Where the value that starts after the quote at `open` ends: at its closing quote, or at the end of the text. A
/// doubled quote belongs to the value.
std::size_t closingQuote(std::string_view sql, std::size_t open) {
    for (std::size_t at = open + 1; at < sql.size(); ++at) {
        if (sql[at] != '\'') continue;
        if (at + 1 < sql.size() && sql[at + 1] == '\'')
            ++at;
        else
            return at;
    }
    return sql.size();
}

/// The value's own characters: a doubled quote in the statement is one in the value.
std::size_t characterCount(std::string_view value) {
    std::size_t count = 0;
    // Each byte that does not continue a sequence starts a character.
    for (const char byte : value) count += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
    return count - static_cast<std::size_t>(std::ranges::count(value, '\'')) / 2;
}

/// The beginning of the value, without the half of a doubled quote, which would end the value early for a reader.
std::string_view beginning(std::string_view value) {
    std::string_view kept = engine::utf8::prefix(value, kMostLoggedValueCharacters);
    std::size_t quotes = 0;
    while (quotes < kept.size() && kept[kept.size() - 1 - quotes] == '\'') ++quotes;
    if (quotes % 2 == 1) kept.remove_suffix(1);
    return kept;
}

} // namespace

std::string forLog(std::string_view sql) {
    std::string shown;
    for (std::size_t at = 0; at < sql.size();) {
        const std::size_t open = sql.find('\'', at);
        if (open == std::string_view::npos) {
            shown += sql.substr(at);
            break;
        }
        const std::size_t close = closingQuote(sql, open);
        const std::string_view value = sql.substr(open + 1, close - open - 1);
        shown += sql.substr(at, open + 1 - at);
        const std::string_view quote = sql.substr(close, 1); // Empty where the value is not closed.
        if (const std::size_t length = characterCount(value); length > kMostLoggedValueCharacters)
            shown += std::string(beginning(value)) + "…" + std::string(quote) +
                     engine::formatText(" (%zu characters)", length);
        else
            shown += std::string(value) + std::string(quote);
        at = close + 1;
    }
    return shown;
}

} // namespace database
