/*
 * Checks how loosely typed values become numbers, flags and localised texts, and how direction
 * names map to directions. The number reader comes first, on its own; the map readers are then
 * tried on two sources, database rows and map objects, which treat the same text differently.
 */
#include "Utils/ValueMapUtil.h"

#include "Utils/GridUtil.h"
#include "Utils/LanguageSuffix.h"

#include <gtest/gtest.h>

using namespace KTUtils;

TEST(NumberReader, ReadsTheLeadingNumberAndNothingThatDoesNotFit) {
    // Leading blanks and one sign are allowed, and reading stops at the first character that does
    // not belong, so "3.7" gives 3. 2147483648 is one more than an int holds and gives nothing,
    // not a clipped value.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"42abc", 42}, {" \t-7", -7}, {"+007", 7}, {"3.7", 3}, {"", {}}, {"abc", {}}, {"+-1", {}}, {"2147483648", {}},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(readNumber<int>(text), number) << text;

    EXPECT_EQ(readNumber<std::int64_t>("4102444800"), 4102444800);
    EXPECT_EQ(readNumber<float>(" +2.5e-1x"), 0.25f);
    for (const char* text : {"1e99", "nan", "inf", "."}) EXPECT_EQ(readNumber<float>(text), std::nullopt) << text;
    EXPECT_EQ(truncateTo<int>(-2.9), -2);
    // Out of range gives 0, since the plain cast would be undefined.
    EXPECT_EQ(truncateTo<int>(2147483648.0), 0);
}

TEST(ValueMapUtil, ALocalisedTextNeedsItsBareColumnAndFallsBackToIt) {
    const DatabaseRow row{{"name", "鍵"}, {"nameEn", "Key"}, {"jobEn", "Keeper"}};
    EXPECT_EQ(ValueMapUtil::getStringByLang(row, "name"), "鍵");
    LanguageSuffix::set("En");
    EXPECT_EQ(ValueMapUtil::getStringByLang(row, "name"), "Key");
    // "job" has no bare column, so its English text is not found either. For "Ko" the name has no
    // column and the bare one serves.
    EXPECT_EQ(ValueMapUtil::getStringByLang(row, "job"), "");
    LanguageSuffix::set("Ko");
    EXPECT_EQ(ValueMapUtil::getStringByLang(row, "name"), "鍵");
}

TEST(ValueMapUtil, MapObjectsHaveRulesOfTheirOwn) {
    // "ob_id" is preferred to "id", and naming other keys replaces both. 16777217 is one more than
    // a float holds exactly, so getLong() gives 16777216. The text "1" is true in a row but not in
    // an object.
    const engine::ValueMap object{{"id", "3"}, {"ob_id", "5"}, {"one", "1"}, {"yes", true}, {"large", 16777217}};
    EXPECT_EQ(ValueMapUtil::getIntegerByObjectId(object), 5);
    EXPECT_EQ(ValueMapUtil::getIntegerByObjectId(object, {"door"}), 0);
    EXPECT_EQ(ValueMapUtil::getLong(object, "large"), 16777216);
    EXPECT_TRUE(ValueMapUtil::getBoolean(object, "yes"));
    EXPECT_FALSE(ValueMapUtil::getBoolean(object, "one"));
    EXPECT_TRUE(ValueMapUtil::getBoolean(DatabaseRow{{"one", "1"}}, "one"));
}

TEST(GridUtil, VisibleHasAnOppositeButNoName) {
    EXPECT_EQ(GridUtil::getDirection("left"), direction::Left);
    EXPECT_EQ(GridUtil::getDirection("visible"), direction::None);
    EXPECT_EQ(GridUtil::getFlipDirection(direction::Visible), direction::Invisible);
    EXPECT_EQ(GridUtil::getFlipDirection(direction::None), direction::None);
}
