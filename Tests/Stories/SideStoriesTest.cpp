#include "Support/Playthrough.h"

namespace {

using enum direction;
using testing::ElementsAre;

enum Story { FirstPost = 2, Dream, WaxTide };
enum Room { PostOffice = 12, NetLoft, Gallery, Nursery, RopeStore, SeaStair, SeaCave };

class SideStories : public support::Playthrough {
protected:
    /// The list has a row for each story, in the order of their ids.
    void tapStory(Story story) { tap(shownNodes("contents/btn_play/btn_play").at(story - 1)); }

    void begin(Story story) {
        tapStory(story);
        go("node_popup/btn_play", kSceneType::Main);
        read();
    }

    void finish() {
        arriveAt(kSceneType::Clear);
        wait(8);
        go("btn_title", kSceneType::Title);
        go("btn_new", kSceneType::Story);
    }

    void playFirstPost() {
        begin(FirstPost);
        use({9, 5, Right});
        use({7, 7, Up});
        use({7, 11, Up});
        pass({11, 14, Up}, NetLoft);
        EXPECT_THAT(monsterKinds(), ElementsAre("mouse"));
        walkTo({12, 10});
        stepTo(Up);
        read();
        use({2, 9, Up});
        use({2, 10, Up});
        pass({7, 1, Down}, PostOffice);
        use({2, 13, Up});
        use({9, 5, Right});
        finish();
    }

    void playDream() {
        begin(Dream);
        EXPECT_THAT(monsterKinds(), ElementsAre("random"));
        use({2, 6, Up});
        for (const int x : {3, 6, 14, 17}) use({x, 10, Up});
        examine({10, 11, Up});
        answer("3865");
        pass({10, 11, Up}, Nursery);
        EXPECT_THAT(monsterKinds(), ElementsAre("hand_right", "hand_left", "doll"));
        use({12, 2, Up});
        use({7, 21, Up});
        finish();
    }

    void playWaxTide() {
        begin(WaxTide);
        walkTo({2, 11});
        look();
        EXPECT_THAT(monsterKinds(), ElementsAre("fluzzo", "fluzzo1"));
        pass({7, 1, Down}, SeaStair);
        EXPECT_THAT(monsterKinds(), ElementsAre("rindoku"));
        // As far ahead as a player can see.
        while (state().getRoomId() == SeaStair) {
            walkTo({6, (heroCell().y - 6) | 1});
            if (state().getRoomId() == SeaStair) look();
        }
        read();
        examine({5, 5, Right});
        wait(1);
        tapScreen();
        wait(1);
        look();
        go("btn_use", kSceneType::Title);
    }
};

TEST_F(SideStories, TheFreeOnesPayForTheBonusStoryWhichPaysAMask) {
    constexpr int kSunMask = 9;
    openStoryList();
    unlockStoryList();
    playFirstPost();
    playDream();

    tapStory(WaxTide);
    tapWhenReady("btn_coin");
    wait(1);
    tapWhenReady("node_popup/btn_close");
    wait(1);
    playWaxTide();
    EXPECT_TRUE(state().isGotMask(kSunMask));
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, kSunMask);
}

} // namespace
