/*
 * Checks how text is broken into lines, shrunk and shortened to fit a box, and how UTF-8 is
 * decoded beneath that. Most cases compare the lines joined by bars with an expected text. Widths
 * are chosen in whole ideographs, each as wide as the font size, so the expected breaks and sizes
 * can be worked out by counting characters.
 */
#include "Engine/Graph/TextLayout.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Services/Device.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

constexpr Font kFont{20};

// The bar comes after each line, the last included, so an empty line shows as two bars in a row.
std::string joined(const TextLayout& layout) {
    std::string text;
    for (const auto& line : layout.lines) text += line.text + "|";
    return text;
}

TEST(TextLayout, EachLanguageBreaksWhereItsReadersExpect) {
    constexpr float kFiveIdeographs = 100;
    struct Case {
        std::string text;
        std::string lines;
        /// The locale's where there is none.
        std::optional<device::Language> language = std::nullopt;
    };
    // Words break at spaces, and one too wide for a line is cut. Between ideographs a break is
    // free, except that a full stop may not begin a line and an opening bracket may not end one,
    // so a character moves down early. Korean breaks at its spaces, even where more would fit.
    const std::vector<Case> cases{
        {"the lamp went out", "the lamp|went out|"},
        {"one\n\ntwo", "one||two|"},
        {"MMMMMMMM", "MMMMMM|MM|"},
        {"灯台の島は嵐", "灯台の島は|嵐|"},
        {"灯台の島だ。嵐", "灯台の島|だ。嵐|"},
        {"灯台の島「嵐」", "灯台の島|「嵐」|"},
        // A prefix and a word of kana that the phrase iterator does not know, a compound verb that it takes for two.
        {"灯が消えたおそれ", "灯が消えた|おそれ|", device::Language::Japanese},
        {"もう一度お試し", "もう一度|お試し|", device::Language::Japanese},
        {"灯を読み込め", "灯を|読み込め|", device::Language::Japanese},
        {"등대 섬은밀물에", "등대|섬은밀물에|"},
    };
    for (const auto& [text, lines, language] : cases) {
        // Set for each case, as the setting outlives the call; an empty value undoes the language
        // of the case before.
        device::setTextLanguage(language);
        EXPECT_EQ(joined(TextLayout::wrap(text, kFont, kFiveIdeographs)), lines);
    }
}

TEST(TextLayout, EvenLinesEndWithAPhraseAndLeaveNoWordAlone) {
    constexpr float kEightIdeographs = 160;
    // Lines are balanced at the ends of phrases, though the first could hold more. Text that fits
    // stays whole, and a word that must be cut still fills its line: twelve letters split into
    // nine and three, not six and six.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"the lamp went out at", "the lamp|went out at|"},      {"Run! The lamp is", "Run! The lamp is|"},
        {"灯が消えた。島へ急ごう", "灯が消えた。|島へ急ごう|"}, {"手紙を持って灯台へ行く", "手紙を持って|灯台へ行く|"},
        {"one\n\nMMMMMMMMMMMM", "one||MMMMMMMMM|MMM|"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(joined(TextLayout::wrapEvenly(text, kFont, kEightIdeographs)), lines);
}

TEST(TextLayout, ShrinksOnlyAsFarAsItMustAndMay) {
    const Size box{100, 25};
    EXPECT_EQ(TextLayout::shrinkToFit("灯台の島は", kFont, box, 12).font.size, 20);
    // Six ideographs need 102 at size 17 but 96 at size 16, the first that fits the width of 100.
    // The box is too low for a second line.
    EXPECT_EQ(TextLayout::shrinkToFit("灯台の島は嵐", kFont, box, 12).font.size, 16);

    const TextLayout tooLong = TextLayout::shrinkToFit("灯台の島は嵐の夜に潮に閉ざされた", kFont, box, 12);
    // Sixteen ideographs would be 192 wide even at the smallest size. Shrinking stops there, and
    // the caller has to ask fits().
    EXPECT_EQ(tooLong.font.size, 12);
    EXPECT_FALSE(tooLong.fits(box));
}

TEST(TextLayout, RatherShrinksThanCutsAWordOrBreaksACaption) {
    EXPECT_EQ(joined(TextLayout::shrinkToFit("Lighthouse", kFont, {90, 100}, 12)), "Lighthouse|");
    // Six ideographs fit on one line at 16, so the caption shrinks instead of breaking.
    EXPECT_EQ(joined(TextLayout::shrinkToFit("灯台の島は嵐", kFont, {100, 49}, 12)), "灯台の島は嵐|");
    // Nine would need size 11 for one line, below the minimum of 12, so here it does break.
    EXPECT_EQ(joined(TextLayout::shrinkToFit("灯台の島は嵐の夜だ", kFont, {100, 49}, 12)), "灯台の島は|嵐の夜だ|");
    EXPECT_EQ(joined(TextLayout::shrinkToFit("ロッカー", kFont, {60, 100}, 12)), "ロッカー|");
}

TEST(TextLayout, AShortenedLineShrinksAsFarAsItMayAndThenEndsWithTheEllipsis) {
    constexpr float kWidth = 100;
    // Text, expected line and size. A line break in the text becomes a space, since the result is
    // one line.
    const std::vector<std::tuple<std::string, std::string, float>> cases{
        {"灯台の島は", "灯台の島は|", 20},
        {"灯台の島は嵐", "灯台の島は嵐|", 16},
        {"灯台\n島", "灯台 島|", 20},
    };
    for (const auto& [text, lines, size] : cases) {
        const TextLayout layout = TextLayout::shorten(text, kFont, kWidth, 16, "…");
        EXPECT_EQ(joined(layout), lines);
        EXPECT_EQ(layout.font.size, size) << text;
    }

    const TextLayout cut = TextLayout::shorten("灯台の島は嵐の夜に潮に閉ざされた", kFont, kWidth, 16, "…");
    // Must stop the test on failure, as the next lines read the first line.
    ASSERT_EQ(cut.lines.size(), 1U);
    EXPECT_TRUE(cut.lines.front().text.starts_with("灯台の")) << cut.lines.front().text;
    EXPECT_TRUE(cut.lines.front().text.ends_with("…")) << cut.lines.front().text;
    EXPECT_LE(cut.size.width, kWidth);
    EXPECT_EQ(cut.font.size, 16);
    // With no room to shrink, the cut also takes the middle dot, which would look odd before the
    // ellipsis.
    EXPECT_EQ(joined(TextLayout::shorten("エルカ・ヴァレンティーナ", kFont, 100, 20, "…")), "エルカ…|");
}

TEST(TextLayout, AKatakanaWordWiderThanALineIsSplitNotCut) {
    const TextLayout layout = TextLayout::wrap("ロッカーロッカー", kFont, 100);
    EXPECT_EQ(joined(layout), "ロッカー|ロッカー|");
    // Splitting at the seam between two parts of a compound is reported apart from cutting through
    // a word.
    EXPECT_TRUE(layout.splitsAWord);
    EXPECT_FALSE(layout.cutsAWord);
}

TEST(TextLayout, ALineIsDrawnAsWideAsItWasMeasuredAtAnyScale) {
    const std::string line = "AVATAR, lighthouse 灯台 등대";
    for (const Font font : {Font{23}, Font{40, true}}) {
        const float measured = TextLayout::wrap(line, font).size.width;
        // Rasterised glyphs are fitted to whole pixels, so one per cent and two pixels of
        // difference are allowed.
        for (const float scale : {0.55F, 1.F, 1.9F})
            EXPECT_NEAR(font.rasterize(line, scale).width, measured * scale, measured * scale / 100 + 2) << scale;
    }
}

TEST(Utf8, BadBytesBecomeReplacementMarksAndTheRestSurvives) {
    EXPECT_EQ(utf8::decode("aé灯😀"), U"aé灯😀");
    EXPECT_EQ(utf8::encode(U"aé灯😀"), "aé灯😀");
    // A stray continuation byte, a byte that never occurs, a truncated character, an overlong
    // form, a surrogate and a value beyond U+10FFFF. Each bad byte gives one mark, so the marks
    // number as many as the bytes, and the "z" shows that decoding picks up again.
    for (const std::string bad : {"\x80", "\xFF", "\xE7\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const std::u32string marks(bad.size(), U'\uFFFD');
        EXPECT_EQ(utf8::decode(bad + "z" + bad), marks + U"z" + marks);
    }
}

TEST(Utf8, APrefixCountsCharactersAndSplitsNone) {
    // A count beyond the end gives the whole text.
    for (const auto& [count, prefix] :
         {std::pair<std::size_t, std::string_view>{0, ""}, {1, "a"}, {3, "aé灯"}, {4, "aé灯😀"}, {9, "aé灯😀"}})
        EXPECT_EQ(utf8::prefix("aé灯😀", count), prefix) << count;
    EXPECT_EQ(utf8::prefix("\xE7\x81z", 1), "\xE7") << "a bad byte is a character of its own";
    EXPECT_EQ(utf8::prefix("\xE7\x81z", 3), "\xE7\x81z");
}

} // namespace
} // namespace engine
