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

} // namespace
