/*
 * Checks the rules that decide whether a record is unlocked: its dates and times, days of the week
 * and app version, first each alone and then together in one entity. Moments are written as local
 * time and turned into timestamps by one helper, so results do not hang on the machine's zone. The
 * rules come as text, with wildcards and missing pieces that the tables spell out.
 */
#include <gmock/gmock.h>

#include "DataModel/CommonUnlockEntity.h"
#include "Utils/MasterUtil.h"

using KTUtils::MasterUtil;

namespace {

// Reads the text as local time. The -1 leaves it to mktime() to find out whether daylight saving
// applies; a fixed 0 could shift summer moments by an hour.
std::int64_t at(const char* localTime) {
    std::tm calendar{.tm_isdst = -1};
    strptime(localTime, "%Y-%m-%d %H:%M:%S", &calendar);
    return std::mktime(&calendar);
}

TEST(UnlockRules, StartsAndEndsFallOnTheExactSecond) {
    const struct {
        const char* date;
        const char* time;
        const char* start;
        const char* end;
    } cases[]{
        {"2024/5/1", "0", "2024-05-01 00:00:00", "2024-05-01 23:59:59"},
        {"0", "10:00", "2024-05-20 10:00:00", "2024-05-20 10:00:00"},
        {"*/*/7", "", "2024-05-07 00:00:00", "2024-05-07 23:59:59"},
        {"", "18:*", "2024-05-20 18:00:00", "2024-05-20 18:59:00"},
        {"0", "*:30:15", "2024-05-20 00:30:15", "2024-05-20 23:30:15"},
        {"2023/13/1", "1:2:3:4", "2024-01-01 01:02:03", "2024-01-01 01:02:03"},
        {"2024/5", "18", "2024-05-20 18:00:00", "2024-05-20 18:59:00"}, // Missing pieces are wildcards.
    };
    // The start belongs to the period and the end does not. Wildcards in the date are filled from
    // the moment asked about. A wildcard in the time is lowest for the start and highest for the
    // end, but missing seconds are 0 for both: "18:*" runs from 18:00:00 to 18:59:00. Month 13 of
    // 2023 rolls over into January 2024.
    for (const auto& [date, time, start, end] : cases) {
        SCOPED_TRACE(std::string(date) + " " + time);
        EXPECT_FALSE(MasterUtil::isUnlockSDateTime(at(start) - 1, date, time));
        EXPECT_TRUE(MasterUtil::isUnlockSDateTime(at(start), date, time));
        EXPECT_TRUE(MasterUtil::isUnlockEDateTime(at(end) - 1, date, time));
        EXPECT_FALSE(MasterUtil::isUnlockEDateTime(at(end), date, time));
    }
    // "0" for both date and time means no end at all, while two empty texts still end at the day's
    // last second.
    EXPECT_TRUE(MasterUtil::isUnlockEDateTime(at("2024-05-20 23:59:59"), "0", "0"));
    EXPECT_FALSE(MasterUtil::isUnlockEDateTime(at("2024-05-20 23:59:59"), "", ""));
}

TEST(UnlockRules, VersionsCompareAsNumbers) {
    // Each row holds the required version, the app's version and whether the app passes. Only
    // three parts count, and missing ones are 0, so 2.0.0 satisfies 2.0.0.7. The requirements
    // "00", "-1" and "none" let even a negative version through.
    const std::tuple<const char*, const char*, bool> cases[]{
        {"1.9.9", "1.10.0", true},  {"1.2.3", "1.2.3", true},  {"1.2.3", "1.2.2", false},
        {"2.0.0.7", "2.0.0", true}, {"0.9.0", "0.8.9", false}, {"1.2", "1.2.0", true},
        {"1.0.1", "1", false},      {"1", "", false},          {"", "", true},
        {"00", "-1", true},         {"-1", "-2", true},        {"none", "-1", true},
    };
    for (const auto& [target, app, passes] : cases) {
        EXPECT_EQ(MasterUtil::isUnlockTargetAppVer(target, app), passes) << app << " against " << target;
    }
    int minor = -1;
    int patch = -1;
    // A null target is skipped, and a part that the text lacks leaves its variable as it was, here
    // -1.
    MasterUtil::parseVer("4.5", nullptr, &minor, &patch);
    EXPECT_EQ(std::pair(minor, patch), std::pair(5, -1));
}

TEST(UnlockRules, EveryRuleOfARecordMustPass) {
    const CommonUnlockEntity weekendMornings{"10:00", "12:00", "0", "0", "土,日", "9.0.0", "1.2.0"};
    const auto saturday = at("2024-05-18 11:00:00");
    EXPECT_TRUE(MasterUtil::isUnlocked(saturday, "1.2.0", weekendMornings));
    EXPECT_FALSE(MasterUtil::isUnlocked(saturday, "1.1.0", weekendMornings));
    // Too early, too late, and a Monday within the right hours; 18 May 2024 is a Saturday.
    for (const char* moment : {"2024-05-18 09:00:00", "2024-05-18 13:00:00", "2024-05-20 11:00:00"}) {
        EXPECT_FALSE(MasterUtil::isInLimitedPeriod(at(moment), weekendMornings)) << moment;
    }
    // Days count from Sunday as 0. Unknown and empty pieces are skipped, blanks are ignored and
    // duplicates stay.
    EXPECT_THAT(MasterUtil::parseDow("月, 火,Mon,1,,月,日"), testing::ElementsAre(1, 1, 0));
    EXPECT_TRUE(MasterUtil::isUnlockDOW(saturday, "0"));
}

TEST(UnlockRules, FlagsAndFragments) {
    for (const char* on : {"ON", "on", "1", "-3"}) EXPECT_TRUE(MasterUtil::parceOnOffFlag(on)) << on;
    for (const char* off : {"OFF", "0", "", "yes"}) EXPECT_FALSE(MasterUtil::parceOnOffFlag(off)) << off;
    EXPECT_TRUE(MasterUtil::isSpecialType("item_special_01", "special"));
    EXPECT_FALSE(MasterUtil::isSpecialType("item_special_01", "Special"));
}

} // namespace
