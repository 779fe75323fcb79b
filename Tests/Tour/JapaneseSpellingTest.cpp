#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

/// A word of the story and the spellings of it that no Japanese text uses: a reader who meets one thing written two
/// ways takes it for two things.
struct Spelling {
    std::string_view word;
    std::array<std::string_view, 6> others;
};

constexpr std::array kSpellings{
    Spelling{"椅子", {"いす", "イス"}},
    Spelling{"足あと", {"足跡"}},
    Spelling{"すき間", {"隙間", "すきま"}},
    Spelling{"ろうそく", {"蝋燭", "ロウソク"}},
    Spelling{"灯をともす", {"灯す", "灯さ", "灯し", "灯せ", "灯そ"}},
    Spelling{"階段を上る", {"登る", "登ら", "登り", "登れ", "登っ", "登ろ"}},
    Spelling{"乗せる", {"のせる", "のせよ", "のせて"}},
    Spelling{"遊ぶ", {"あそぶ", "あそば", "あそび", "あそべ", "あそぼ", "あそん"}},
    Spelling{"戻る", {"もどる", "もどら", "もどり", "もどれ", "もどろ", "もどっ"}},
};

TEST(JapaneseSpelling, EachWordIsWrittenOneWayInEveryText) {
    for (const support::ContentTable& table : support::ContentTable::all()) {
        for (const std::size_t column : table.localisedColumns()) {
            for (const backend::CsvRow& row : table.dataRows()) {
                const std::string& text = row.cells.at(column);
                for (const auto& [word, others] : kSpellings) {
                    for (const std::string_view other : others) {
                        EXPECT_TRUE(other.empty() || text.find(other) == text.npos)
                            << table.file() << ':' << row.line << ' ' << other << " for " << word << ": " << text;
                    }
                }
            }
        }
    }
}

} // namespace
