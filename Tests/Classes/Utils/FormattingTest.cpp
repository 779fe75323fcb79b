/*
 * Pins down the exact texts that the date, number and string helpers produce, mostly through
 * tables of result and expectation, and ends with the random helpers. The edge cases matter most
 * here: negative, huge, empty and surplus input must give a defined text. Dates depend on the
 * process's time zone, which the first test sets for itself.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <limits>

#include "Utils/MathUtil.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"
#include "Utils/Util.h"

using namespace KTUtils;
using testing::ElementsAre;

namespace {

/// Pairs of a result and what it should be.
void expectTexts(std::initializer_list<std::pair<std::string, std::string>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Formatting, DatesAndDurations) {
    // In POSIX notation JST-9 is nine hours ahead of UTC. The timestamp is 00:05 UTC, hence 09:05;
    // tzset() makes the C library take up the new zone.
    setenv("TZ", "JST-9", 1);
    tzset();
    expectTexts({
        {TimeUtil::convertDateToMonthDay(1488672300), "2017/3/05"},
        {TimeUtil::convertDateToHourMin(1488672300), "09:05"},
        {TimeUtil::convertDateToMonthDay(std::numeric_limits<std::int64_t>::max()), ""},
        {TimeUtil::convertPlayTime(3725.9F), "01:02:05"},
        {TimeUtil::convertPlayTime(360000), "100:00:00"},
        {StringUtil::getFormatElapsedTime(-100), "0分"},
        {StringUtil::getFormatElapsedTime(3599), "59分"},
        {StringUtil::getFormatElapsedTime(3600), "1時間0分"},
        {StringUtil::getFormatElapsedTime(86399), "23時間59分"},
        {StringUtil::getFormatElapsedTime(86400), "1日0時間0分"},
    });
}

TEST(Formatting, Numbers) {
    // Whole numbers are split into groups of four digits, each with its own sign and without zero
    // padding, but the lowest value listed comes back ungrouped. Doubles are rounded to one
    // decimal before the commas go in, so 999.96 becomes 1,000.0. Zero padding also cuts: 123 at
    // width 2 keeps its last two digits, and a negative width changes nothing.
    expectTexts({
        {StringUtil::commaFormat(0), "0"},
        {StringUtil::commaFormat(9999), "9999"},
        {StringUtil::commaFormat(100000000), "1億"},
        {StringUtil::commaFormat(-12345), "-1万-2345"},
        {StringUtil::commaFormat(9223372036854775806), "922京3372兆368億5477万5806"},
        {StringUtil::commaFormat(-9223372036854775807), "-9223372036854775807"},
        {StringUtil::commaFormatDouble(1234567.8), "1,234,567.8"},
        {StringUtil::commaFormatDouble(999.96), "1,000.0"},
        {StringUtil::commaFormatDouble(-123.4), "-123.4"},
        {StringUtil::zeroPadNumber(7, 2), "07"},
        {StringUtil::zeroPadNumber(123, 2), "23"},
        {StringUtil::zeroPadNumber(5, 0), ""},
        {StringUtil::zeroPadNumber(123, -1), "123"},
    });
}

TEST(Formatting, Texts) {
    // Lengths count characters, not bytes, so the four-byte candle is one. Replacement runs from
    // the left and does not look again at what it has put in; otherwise replacing "a" by "aa"
    // would not end.
    expectTexts({
        {StringUtil::round("あいう", 3), "あいう"},
        {StringUtil::round("あいうえ", 3), "あいう…"},
        {StringUtil::round("a🕯b", 3), "a🕯…"},
        {StringUtil::round("a🕯b", 2), "a…"},
        {StringUtil::getUrlEncodedText("aZ9-._~ +&あ"), "aZ9-._~%20%2b%26%e3%81%82"},
        {StringUtil::replaceWord("aaa", "aa", "b"), "ba"},
        {StringUtil::replaceWord("aa", "a", "aa"), "aaaa"},
        {StringUtil::replaceWord("aa", "", "b"), "aa"},
    });
    // Any character of the second argument separates, and neighbouring separators leave an empty
    // piece between them. An empty text is one empty piece, not none.
    EXPECT_THAT(StringUtil::split(",1,:2", ",:"), ElementsAre("", "1", "", "2"));
    EXPECT_THAT(StringUtil::split("", ","), ElementsAre(""));
    EXPECT_THAT(StringUtil::split_int("1,x, -3b", ","), ElementsAre(1, 0, -3));
}

TEST(Formatting, AWordCannotMakeItsFormatReadWhatWasNotPassed) {
    // A placeholder without an argument gives nothing, and an argument without a placeholder is
    // ignored.
    expectTexts({
        {StringUtil::format("%s: %02d%%", {"slot", 5}), "slot: 05%"},
        {StringUtil::format("%s|%s|%s", {5}), "5||"},
        {StringUtil::format("none", {5}), "none"},
    });
    EXPECT_NO_THROW(StringUtil::format("%n 100%", {5}));
}

TEST(Random, IdentifiersAvoidConfusableCharactersAndValuesStayInRange) {
    const auto id = Util::genarateUID(300);
    // The pattern leaves out i, j, l, o, I, O, 0 and 1.
    EXPECT_THAT(id, testing::MatchesRegex("[a-hkmnp-zA-HJ-NP-Z2-9]{300}"));
    EXPECT_NE(id.substr(0, 150), id.substr(150));
    EXPECT_EQ(Util::genarateUID(-3), "");

    std::set<int> tenths;
    // min() puts a draw of exactly 1 into the last tenth. With 500 draws, the chance of missing a
    // given tenth is 0.9 to the power of 500, practically nil.
    for (int i = 0; i < 500; ++i) tenths.insert(std::min(9, static_cast<int>(MathUtil::getRandom_0_1() * 10)));
    EXPECT_THAT(tenths, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

} // namespace
