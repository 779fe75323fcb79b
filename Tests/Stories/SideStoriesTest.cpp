#include "Support/SideStories.h"

namespace {

using support::SideStories;

TEST_F(SideStories, TheFreeOnesPayForTheBonusStoryWhichPaysAMask) {
    constexpr int kSunMask = 9;
    openStoryList();
    unlockStoryList();
    playFirstPost();
    playDream();
    unlockWaxTide();
    playWaxTide();
    EXPECT_TRUE(state().isGotMask(kSunMask));
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, kSunMask);
}

// As in the main story, each chase is preceded by a line that asks for a save, and goes on from that save.
TEST_F(SideStories, TheWaxTideIsCaughtOnceInEachChaseAndGoesOnFromTheSaveThatTheLineBeforeItAskedFor) {
    openStoryList();
    unlockStoryList();
    playFirstPost();
    playDream();
    unlockWaxTide();
    stopAtTheSaveLine();
    startStory(WaxTide);
    saveWhereTheLineAsks();
    meetTheRopes();
    continueFromTheSave();
    meetTheRopes();
    stopAtTheSaveLine();
    fleeRopeStore();
    saveWhereTheLineAsks();
    meetTheTide();
    continueFromTheSave();
    meetTheTide();
    runDownSeaStair();
    EXPECT_EQ(state().getRoomId(), SeaCave);
    EXPECT_EQ(state().getDeadCount(), 2);
}

} // namespace
