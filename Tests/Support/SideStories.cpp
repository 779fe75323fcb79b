/*
 * Plays the side stories along fixed cells and checks which monsters each stretch brings. The play
 * methods start from the story list and rely on every step before them, since a cell only makes
 * sense in the room where the last one ended. The first two return to the list by `finish`, while
 * the last ends at the title.
 */
#include "Support/SideStories.h"

#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"

namespace support {

using enum direction;
using testing::ElementsAre;

void SideStories::tapStory(Story story) {
    // Ids start at 1 and rows at 0, so FirstPost, which is 2, is the row at index 1.
    tap(shownNodes("contents/btn_play/btn_play").at(story - 1));
}

void SideStories::startStory(Story story) {
    tapStory(story);
    go("node_popup/btn_play", kSceneType::Main);
    read();
}

void SideStories::finish() {
    arriveAt(kSceneType::Clear);
    wait(8);
    go("btn_title", kSceneType::Title);
    go("btn_new", kSceneType::Story);
}

void SideStories::playFirstPost() {
    startStory(FirstPost);
    use({9, 4, Right});
    use({7, 6, Up});
    use({7, 9, Up});
    pass({11, 12, Up}, NetLoft);
    EXPECT_THAT(monsterKinds(), ElementsAre("mouse"));
    walkTo({12, 10});
    stepTo(Up);
    read();
    use({2, 9, Up});
    use({2, 10, Up});
    pass({7, 1, Down}, PostOffice);
    use({2, 11, Up});
    use({9, 4, Right});
    finish();
}

void SideStories::playDream() {
    startStory(Dream);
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

void SideStories::unlockWaxTide() {
    tapStory(WaxTide);
    tapWhenReady("btn_coin");
    wait(1);
    tapWhenReady("node_popup/btn_close");
    wait(1);
}

void SideStories::playWaxTide() {
    startStory(WaxTide);
    // The four stretches must run in this order, each starting where the one before left the hero.
    meetTheRopes();
    fleeRopeStore();
    meetTheTide();
    runDownSeaStair();
    examine({5, 5, Right});
    wait(1);
    tapScreen();
    wait(1);
    look();
    go("btn_use", kSceneType::Title);
}

void SideStories::meetTheRopes() {
    stepTo(Down);
    read();
    EXPECT_THAT(monsterKinds(), ElementsAre("fluzzo"));
}

void SideStories::fleeRopeStore() {
    walkTo({2, 11});
    look();
    EXPECT_THAT(monsterKinds(), ElementsAre("fluzzo", "fluzzo1"));
    pass({7, 1, Down}, SeaStair);
}

void SideStories::meetTheTide() {
    EXPECT_THAT(monsterKinds(), testing::IsEmpty());
    stepTo(Down);
    read();
    EXPECT_THAT(monsterKinds(), ElementsAre("rindoku"));
}

void SideStories::runDownSeaStair() {
    // As far ahead as a player can see.
    while (state().getRoomId() == SeaStair) {
        // Aims five or six cells on, at an odd y: from 20 it is 14 | 1 = 15, and from 21 also 15.
        // `walkTo` returns when the room changes, which ends the loop.
        walkTo({6, (heroCell().y - 6) | 1});
        if (state().getRoomId() == SeaStair) look();
    }
    read();
}

} // namespace support
