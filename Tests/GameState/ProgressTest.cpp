/*
 * Checks what the game state remembers of a player's progress, and when it lets an advertisement
 * be shown. The tests change the state through its own calls and read it back, without a restart
 * in between. Those that need a leader start a game first, and the story chosen decides who leads.
 * Time stands still unless a test adds to `now`, so waiting times are checked to the exact unit.
 */
#include "Engine/Services/Device.h"
#include "GameState/GameStateTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::SizeIs;

namespace {

using Progress = GameStateTest;
using Update = GameManager::KeyObjectUpdate;

TEST_F(Progress, OnlyStateOneOfAnIdAboveZeroIsPassed) {
    // An id of 0 is taken without complaint but never counts as passed.
    state().saveEvent(0);
    state().updatePlayerEvent(12, 2);
    EXPECT_FALSE(state().isPassedEvent(0));
    EXPECT_FALSE(state().isPassedEvent(12));
    // Overwrites the state 2 that was stored for the same event.
    state().saveEvent(12);
    EXPECT_TRUE(state().isPassedEvent(12));
    state().nosaveEvent(12);
    EXPECT_FALSE(state().isPassedEvent(12));
}

TEST_F(Progress, AnItemGoesToTheLeaderAndHasOneHolder) {
    // Story 2 is led by character 2, so an item given to character 0, the leader, is held by 2 and
    // not by 1.
    startGame(2);
    state().updateItem(5, PlayerItemEntity::Held, 0);
    EXPECT_TRUE(state().isGotItem(5, 0));
    EXPECT_TRUE(state().isGotItem(5, 2));
    EXPECT_FALSE(state().isGotItem(5, 1));

    // An item has one record: discarding it as character 1 also takes it from 2. A discarded item
    // is no longer got, but still counts as got or used.
    state().updateItem(5, PlayerItemEntity::Discarded, 1);
    EXPECT_FALSE(state().isGotItem(5, 0));
    EXPECT_TRUE(state().isGotOrUsedItem(5, 1));
    EXPECT_FALSE(state().isGotOrUsedItem(5, 2));
}

TEST_F(Progress, TheFirstMemberLeads) {
    startGame();
    EXPECT_THAT(state().getParty(), SizeIs(1));
    state().addParty(2);
    // Character 1 bears the name that the player gave, not "Hero" from the master table.
    EXPECT_EQ(state().getKilledName(), "Ada");
    state().leaveParty(1);
    EXPECT_EQ(state().getKilledName(), "Friend");
    state().leaveParty(2);
    EXPECT_EQ(state().getLeader().id, 0);
    // Members who left keep their records, so the party still counts two.
    EXPECT_THAT(state().getParty(), SizeIs(2));
}

TEST_F(Progress, AKeyObjectKeepsItsSizeAndLayoutWhenItMovesOrIsPinned) {
    EXPECT_EQ(state().updateKeyObject(0, "a", {}, {}, ""), Update::Refused);
    EXPECT_EQ(state().updateKeyObject(7, "a", {1, 2}, {96.9f, 48.2f}, "box.csb"), Update::Appended);
    EXPECT_EQ(state().updateKeyObject(7, "b", {3, 4}, {5, 6}, 7, 8, 9, 10, 11, 12), Update::Updated);
    EXPECT_EQ(state().updateKeyObject(7, "c", {13, 14}, {1, 1}, "other.csb"), Update::Updated);

    // The last call gives 13, 14 and "c", but its {1, 1} and "other.csb" are ignored. 96, 48 and
    // "box.csb" stay from the first call, cut from 96.9 and 48.2, and the numbers 5 to 12 from the
    // second.
    const PlayerKeyObjectEntity expected{0, 0, 7, 13, 14, 96, 48, "c", "box.csb", 7, 5, 6, 8, 9, 10, 11, 12};
    EXPECT_EQ(state().getKeyObjectValue(7).convertToMap(), expected.convertToMap());
    EXPECT_EQ(state().getKeyObjectValue(7).pin_event, 10);

    state().eraseKeyObject(7);
    EXPECT_FALSE(state().isExistKeyObjectValue(7));
    // An id without a record gives an empty one.
    EXPECT_EQ(state().getKeyObjectValue(0).csbName, "");
}

TEST_F(Progress, ACoinComesBackAfterItsTimeIfTheClockCanBeTrusted) {
    // The flag says whether the coin comes back. The fixture's recoverMovie is 60, and more than
    // 60 must pass: at 60 coin 1 is still recovering, at 61 it is back, but only while the time
    // counts as valid.
    state().getCoin(1, true);
    state().getCoin(2, false);
    now += 60;
    EXPECT_EQ(state().getCoinState(1), PlayerCoinEntity::kRecovering);
    now += 1;
    state().setIsValidTime(false);
    EXPECT_EQ(state().getCoinState(1), PlayerCoinEntity::kRecovering);
    state().setIsValidTime(true);
    EXPECT_EQ(state().getCoinState(1), PlayerCoinEntity::kAvailable);
    EXPECT_EQ(state().getCoinState(2), PlayerCoinEntity::kTakenForGood);
}

TEST_F(Progress, TheDragLengthFollowsTheSpeedRate) {
    state().changeSpeed(3);
    state().updateSpeedRate(SpeedRate{4});
    // 30 is the fixture's minLengthThree. A 4 given to changeSpeed() falls back to Normal, with
    // minLengthOne, 10.
    EXPECT_EQ(state().getMinLength(), 30);
    state().changeSpeed(4);
    EXPECT_EQ(state().getSpeedRate(), SpeedRate::Normal);
    EXPECT_EQ(state().getMinLength(), 10);
}

TEST_F(Progress, OnlyFacingsCanBeReversed) {
    EXPECT_EQ(GameManager::getReverseDir(direction::Up), direction::Down);
    EXPECT_EQ(GameManager::getReverseDir(direction::Invisible), direction::None);
}

using Advertisements = GameStateTest;

TEST_F(Advertisements, AGameOverAllowsOneFullScreenAdvertisement) {
    // 100 percent takes chance out of the answer.
    state().paramMap["percentShowFullScreen"] = 100;
    state().setIsEnableFullScreenAd(true);
    EXPECT_TRUE(state().isEnableFullScreenAd());
    // The first yes used up the permission. In English, below, a new permission gives none at all.
    EXPECT_FALSE(state().isEnableFullScreenAd());

    setenv("LC_ALL", "en_GB", 1);
    state().initLangMode();
    state().setIsEnableFullScreenAd(true);
    EXPECT_FALSE(state().isEnableFullScreenAd());
}

TEST_F(Advertisements, InterstitialsSpareTheFirstGameAndKeepTheirInterval) {
    state().paramMap = {{"percentInstiMask", 100}, {"intervalInsti", 180}};
    EXPECT_FALSE(state().isEnableInsti(kSceneType::Story));

    state().editPlayerEntity().first_game = false;
    EXPECT_FALSE(state().isEnableInsti(kSceneType::Title));
    EXPECT_TRUE(state().isEnableInsti(kSceneType::Story));
    EXPECT_EQ(state().getInstiInterval(), 180);
    // The clock has not moved since the last yes, so the interval of 180 is not over.
    // setIsAlwaysInsti() then overrides both the interval and the ban on the title.
    EXPECT_FALSE(state().isEnableInsti(kSceneType::Story));

    state().setIsAlwaysInsti(true);
    EXPECT_TRUE(state().isEnableInsti(kSceneType::Title));
}

TEST_F(Advertisements, AnotherGameOpensItselfOrElseItsStorePage) {
    std::vector<std::string> links;
    // emplace_back() returns the string just added, so the opener notes the link and answers true
    // for any that is not empty.
    engine::device::setUrlOpener([&](const std::string& url) { return !links.emplace_back(url).empty(); });
    GameManager::openOtherGameIfInstalled("absent", "https://store.example/absent");
    // Until now the activity had no answer here, which counted as not installed and opened the
    // store page. From now on the package is opened, and no second link is noted.
    activity->answers["isInstalledApp"] = true;
    GameManager::openOtherGameIfInstalled("present", "https://store.example/present");

    EXPECT_THAT(links, ElementsAre("https://store.example/absent"));
    EXPECT_THAT(activity->argumentsOf("onOpenAppWithPackageName"),
                ElementsAre(ElementsAre(engine::java::Value("present"))));
}

} // namespace
