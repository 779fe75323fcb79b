/*
 * Checks that SQL text meant for the log has its long quoted values cut to 200 characters, with
 * the full length noted behind them.
 */
#include "DataModel/DAO/LoggedSql.h"

#include <gtest/gtest.h>

namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(LoggedSql, CutsEachLongValueAndSaysItsLengthInCharacters) {
    const std::string a200 = repeated("a", 200);
    // A value of exactly 200 stays whole. Characters count, not bytes, and a doubled quote is one
    // character that the cut never splits: 199 + 1 + 100 = 300. A value without its closing quote
    // is cut too.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"UPDATE player SET a = 'x', b = 'it''s' WHERE id = 1", "UPDATE player SET a = 'x', b = 'it''s' WHERE id = 1"},
        {"SET a = '" + a200 + "', b = '" + repeated("b", 300) + "'",
         "SET a = '" + a200 + "', b = '" + repeated("b", 200) + "…' (300 characters)"},
        {"'" + repeated("灯", 1'000'000) + "'", "'" + repeated("灯", 200) + "…' (1000000 characters)"},
        {"'" + repeated("a", 199) + "''" + repeated("b", 100) + "', 1",
         "'" + repeated("a", 199) + "…' (300 characters), 1"},
        {"'" + repeated("a", 300), "'" + a200 + "… (300 characters)"},
    };
    for (const auto& [sql, logged] : cases) EXPECT_EQ(database::forLog(sql), logged) << sql.substr(0, 40);
}

} // namespace
