#include "Support/ContentTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

/// A word of the story and the spellings or names of it that no Japanese text uses: a reader who meets one thing
/// written two ways takes it for two things. The others are looked for where the word itself is not, so that a name
/// may be the start of the word (牢 of 牢屋).
struct Spelling {
    std::string_view word;
    std::array<std::string_view, 6> others;
};

constexpr std::array kSpellings{
    Spelling{"椅子", {"いす", "イス"}},
    Spelling{"足あと", {"足跡"}},
    Spelling{"すき間", {"隙間", "すきま"}},
    // What the player lights in the cellar is a candle, though it stands in a candlestick.
    Spelling{"ろうそく", {"蝋燭", "ロウソク", "燭台"}},
    Spelling{"灯をともす", {"灯す", "灯さ", "灯し", "灯せ", "灯そ"}},
    Spelling{"階段を上る", {"登る", "登ら", "登り", "登れ", "登っ", "登ろ"}},
    Spelling{"乗せる", {"のせる", "のせよ", "のせて"}},
    Spelling{"遊ぶ", {"あそぶ", "あそば", "あそび", "あそべ", "あそぼ", "あそん"}},
    Spelling{"戻る", {"もどる", "もどら", "もどり", "もどれ", "もどろ", "もどっ"}},
    Spelling{"牢屋", {"牢"}},
    Spelling{"フェニック灯台", {"フェニック島灯台"}},
    Spelling{"大きな石", {"重り", "重し", "おもり"}},
};

/// The text with every `word` taken out.
std::string without(std::string text, std::string_view word) {
    for (std::size_t at = text.find(word); at != text.npos; at = text.find(word, at)) text.erase(at, word.size());
    return text;
}

TEST(JapaneseSpelling, EachWordIsWrittenOneWayInEveryText) {
    for (const support::ContentTable& table : support::ContentTable::all()) {
        for (const std::size_t column : table.localisedColumns()) {
            for (const backend::CsvRow& row : table.dataRows()) {
                const std::string& text = row.cells.at(column);
                for (const auto& [word, others] : kSpellings) {
                    const std::string rest = without(text, word);
                    for (const std::string_view other : others) {
                        EXPECT_TRUE(other.empty() || rest.find(other) == rest.npos)
                            << table.file() << ':' << row.line << ' ' << other << " for " << word << ": " << text;
                    }
                }
            }
        }
    }
}

} // namespace
