/*
 * Feeds ZelvoManager with campaign packages from the test backend and checks which campaigns it
 * offers, in which order and how often. campaign() writes one entry, and fetch() wraps the entries
 * in a package, downloads it and returns the ids or "failed". The manager keeps its skip count and
 * times between calls, so the order of the fetches within a test matters.
 */
#include "Service/ZelvoManager.h"

#include "Backend/Packages.h"
#include "Support/Game.h"

namespace {

using testing::ElementsAre;

class Promotions : public support::Game {
protected:
    Promotions() {
        replacePackage("zelvo", "");
        serverUrl();
    }

    /// One that is offered, but for the members given.
    static std::string campaign(const std::string& id, const std::string& members = R"("title":"t")") {
        // The given members come last and may repeat a key written before them; the later value is
        // the one that counts. That way a test changes a single member and keeps the rest valid.
        return R"({"_id":")" + id +
               R"(","title":"t","text":"x","dispatchApps":["me"],"startDate":"2026-01-01 00:00",)" +
               R"("endDate":"2026-12-01 00:00","setting":"1","platforms":[1,2],"installedDisplay":0,"targetId":"none",)" +
               members + "}";
    }
    /// The ids that one download offers, or "failed".
    std::vector<std::string> fetch(const std::string& campaigns, const std::string& skipFirst = "0") {
        replacePackage("zelvo",
                       backend::makePackage(
                           R"({"apps":[{"_id":"other","package":"p"},{"_id":"me","skipInterval":"60","skipFirst":")" +
                           skipFirst + R"("}],"campaigns":[)" + campaigns + "]}"));
        std::vector<std::string> ids;
        // Empties the list first, so that ids found afterwards come from this download.
        manager.setInfoList({});
        manager.getPopupInfo("me", nullptr, [&] { ids.emplace_back("failed"); });
        step(2);
        for (const ZelvoInfo& info : manager.getInfoList()) ids.push_back(info.id);
        return ids;
    }

    ZelvoManager& manager = *ZelvoManager::getInstance();
};

TEST_F(Promotions, OnlyRunningCampaignsForThisAppAreOfferedLatestEndFirst) {
    // Every app counts as installed, so a campaign with another app as its target is hidden unless
    // its installedDisplay says otherwise, as in "anyway".
    activity->answers["isInstalledApp"] = true;
    std::string campaigns = campaign("plain");
    // Each entry changes what its name says and is dropped for that alone. "anyway" stays and ends
    // in 2027, later than "plain", so it comes first.
    for (const auto& [id, members] : std::initializer_list<std::pair<const char*, const char*>>{
             {"elsewhere", R"("dispatchApps":[])"},
             {"over", R"("endDate":"2026-05-01 00:00")"},
             {"unreadable end", R"("endDate":"soon")"},
             {"inactive", R"("setting":"0")"},
             {"other platform", R"("platforms":[1,3])"},
             {"installed", R"("targetId":"other")"},
             {"anyway", R"("targetId":"other","installedDisplay":"1","endDate":"2027-01-01 00:00")"}})
        campaigns += ',' + campaign(id, members);
    EXPECT_THAT(fetch(campaigns), ElementsAre("anyway", "plain"));
}

TEST_F(Promotions, TheFirstListIsOfferedThenSomeAreSkippedAndThenTheIntervalRules) {
    std::string offered;
    // The fetches happen at 0, 100, 200, 200, 258 and 260 seconds. The second and third are
    // skipped by count, though more than the interval of 60 has passed. The fourth is offered with
    // no time gone since the third. After that the interval rules: 58 seconds are too few, 60 are
    // enough.
    for (const int seconds : {0, 100, 100, 0, 58, 2}) {
        skipSeconds(seconds);
        offered += fetch(campaign("a"), "3").empty() ? '-' : 'x';
    }
    EXPECT_EQ(offered, "x--x-x");
}

TEST_F(Promotions, AListOfTheWrongShapeFailsAndStoresNothing) {
    // One bad campaign fails the whole list, including the good one before it.
    EXPECT_THAT(fetch(campaign("good") + ',' + campaign("bad", R"("title":5)")), ElementsAre("failed"));
    EXPECT_THAT(fetch(campaign("good"), "many"), ElementsAre("failed"));
    EXPECT_THAT(fetch("{"), ElementsAre("failed"));
    // The skip count still has the value it holds before any list was accepted, so the good list
    // that follows is offered as the first.
    EXPECT_EQ(ZelvoManager::getPlayerData(ZelvoManager::PlayerDataType::SkipCount), -9999);
    EXPECT_THAT(fetch(campaign("good")), ElementsAre("good"));
}

TEST_F(Promotions, AtMostTwentyCampaignsAreKeptThoseThatEndFirst) {
    std::string campaigns;
    for (int day = 1; day <= 28; ++day) {
        // The id doubles as the day in the date, so it needs two digits.
        const std::string id = (day < 10 ? "0" : "") + std::to_string(day);
        campaigns += (day > 1 ? "," : "") + campaign(id, R"("endDate":"2026-12-)" + id + R"( 00:00")");
    }
    const auto kept = fetch(campaigns);
    ASSERT_EQ(kept.size(), 20U);
    // Of the ends from 1 to 28 December the first twenty are kept. They are still listed with the
    // latest end first, so "20" leads and "01" comes last.
    EXPECT_EQ(kept.front(), "20");
    EXPECT_EQ(kept.back(), "01");
    EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr("28 campaigns")));
}

} // namespace
