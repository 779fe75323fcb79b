#include "Backend/Csv.h"
#include "Backend/Packages.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Graph/TextLayout.h"
#include "Engine/Services/Device.h"
#include "Support/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

// The story's own lines, in every width of box from narrow to wide, break where their readers expect.
namespace {

using engine::TextLayout;
using engine::device::Language;

constexpr engine::Font kFont{20};
constexpr int kNarrowest = 9;
constexpr int kWidest = 20;

/// What the player reads: the lines, monologues and hints of every story, in the language of a column suffix.
std::vector<std::string> storyTexts(const std::string& suffix) {
    constexpr std::size_t kHeadRows = 2;
    constexpr std::array<std::pair<const char*, const char*>, 3> kTables{
        {{"talk.csv", "text"}, {"monologue.csv", "text"}, {"hint.csv", "hint"}}};
    std::vector<std::string> texts;
    for (const auto& [file, text] : kTables) {
        const std::string column = text + suffix;
        const auto path = support::sourceFolder() / "Content/Master" / file;
        const auto rows = backend::parseCsv(backend::readFile(path).value(), file);
        const auto& columns = rows.front().cells;
        const auto place = static_cast<std::size_t>(std::ranges::find(columns, column) - columns.begin());
        for (std::size_t row = kHeadRows; row < rows.size(); ++row) texts.push_back(rows[row].cells.at(place));
    }
    return texts;
}

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\u3000';
}

bool isKanji(char32_t character) {
    return character >= U'\u4E00' && character <= U'\u9FFF';
}

bool isKatakana(char32_t character) {
    return (character >= U'\u30A1' && character <= U'\u30FA') || character == U'ー';
}

/// Calls `check` with the characters on either side of each line's end, as the text has them, and with the layout
/// joined by bars.
void forEachBreak(const std::string& suffix, const std::function<void(char32_t, char32_t, const std::string&)>& check) {
    const std::vector<std::pair<const char*, decltype(&TextLayout::wrap)>> breakers{
        {"wrap", &TextLayout::wrap}, {"wrapEvenly", &TextLayout::wrapEvenly}};
    for (const std::string& text : storyTexts(suffix)) {
        const std::u32string characters = engine::utf8::decode(text);
        for (int width = kNarrowest; width <= kWidest; ++width) {
            for (const auto& [name, breaker] : breakers) {
                const TextLayout layout = breaker(text, kFont, static_cast<float>(width) * kFont.size);
                std::string joined;
                for (const auto& line : layout.lines) joined += line.text + "|";
                SCOPED_TRACE(std::string(name) + " in " + std::to_string(width) + ": " + joined);
                EXPECT_FALSE(layout.cutsAWord);
                for (std::size_t i = 1; i < layout.lines.size(); ++i) {
                    const std::size_t start = layout.lines[i].start;
                    if (characters.at(start - 1) == U'\n') continue;
                    check(characters.at(start - 1), characters.at(start), joined);
                }
            }
        }
    }
}

TEST(StoryLines, JapaneseBreaksBetweenPhrasesAndBeginsNoLineWithASpace) {
    engine::device::setTextLanguage(Language::Japanese);
    const std::vector<std::string> splitWords{"マッ|チ", "ちゃ|ん", "誰|が"};
    forEachBreak("", [&](char32_t before, char32_t after, const std::string& joined) {
        EXPECT_FALSE(isSpace(after));
        EXPECT_FALSE(isKanji(before) && isKanji(after));
        EXPECT_FALSE(isKatakana(before) && isKatakana(after));
        for (const std::string& split : splitWords) EXPECT_EQ(joined.find(split), joined.npos) << split;
    });
}

TEST(StoryLines, KoreanBreaksAtSpacesAndChineseKeepsItsMarksOffALinesEdges) {
    constexpr std::u32string_view kNeverFirst = U"，。、！？：；）」』”";
    constexpr std::u32string_view kNeverLast = U"（「『“";
    engine::device::setTextLanguage(Language::Korean);
    forEachBreak("Ko", [](char32_t before, char32_t after, const std::string&) {
        EXPECT_TRUE(before == U' ' && after != U' ');
    });
    for (const char* suffix : {"Hans", "Hant"}) {
        engine::device::setTextLanguage(Language::Chinese);
        forEachBreak(suffix, [&](char32_t before, char32_t after, const std::string&) {
            EXPECT_FALSE(isSpace(after));
            EXPECT_EQ(kNeverFirst.find(after), kNeverFirst.npos);
            EXPECT_EQ(kNeverLast.find(before), kNeverLast.npos);
        });
    }
}

} // namespace
