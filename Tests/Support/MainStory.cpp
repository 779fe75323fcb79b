/*
 * Plays the whole story through taps and steps, one method for each chapter, and checks rooms,
 * items and hints on the way. The chapters depend on each other: each starts where the one before
 * leaves the hero, with the items and the hint reached by then. playMainStory() gives the full
 * order, and a test that wants one chapter has to play those before it. While hints can be asked
 * for, expectHint() goes through the screen; during a hunt or an open choice expectHintGroupOf()
 * reads the state instead.
 */
#include "Support/MainStory.h"

#include "Event/PopupTalkWindow.h"
#include "MapObject/Character.h"
#include "Popup/PopupGet.h"
#include "Scene/Main/MainScene.h"

namespace support {

using enum direction;
using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

void MainStory::playMainStory(int speed) {
    openStoryList();
    // The faster speeds have to be unlocked before begin() can find their buttons.
    if (speed != 1) unlockStoryList();
    begin(speed);
    findElka(1);
    playFromKitchenToLampRoom();
    pourOil();
    lightLamp();
}

void MainStory::playFromKitchenToLampRoom() {
    takeStudyKey();
    escapeFromKitchen();
    openChest();
    lightCellar();
    freeKeeper();
    escapeFromCells();
    crossToYard();
    fetchOil();
    climbTower();
    runUpTower();
}

void MainStory::begin(int speed) {
    const std::string button = speed == 1 ? "btn_play" : "btn_" + std::to_string(speed) + "x";
    // Speed 3 gives "contents/btn_3x/btn_play". at(0) throws when no such button is shown, which
    // ends the test at once.
    tap(shownNodes("contents/" + button + "/btn_play").at(0));
    go("node_popup/btn_play", kSceneType::Name);
    go("btn_ok", kSceneType::Main);
    EXPECT_EQ(static_cast<int>(state().getSpeedRate()), speed);
    read();
    expectHint(IntoTheHouse);
    use({3, 13, Down});
    EXPECT_GT(state().getPlayerEntity().mo_zeni, 0);
    pass({7, 17, Up}, Hall);
    expectHint(UpTheStairs);
}

void MainStory::findElka(int greeting) {
    pass({5, 11, Up}, Bedroom);
    expectHint(ToTheWardrobe);
    use({11, 9, Up});
    choose(greeting);
    // A failed ASSERT leaves only this method; the caller goes on with the next chapter.
    ASSERT_NE(scene().getPartner(), nullptr);
    pass({7, 1, Down}, Hall);
    expectHint(ToTheKitchen);
}

void MainStory::takeStudyKey() {
    pushChairUnderShelf();
    read();
    climbForStudyKey();
}

void MainStory::pushChairUnderShelf() {
    pass({1, 6, Left}, Kitchen);
    expectHint(OntoTheChair);
    // The chair is pushed right along row 7. Then the hero goes round to row 6, below it, to push
    // it up column 12.
    walkTo({9, 7});
    stepTo(Right, 3);
    walkTo({12, 6});
    stepTo(Up, 3);
}

void MainStory::climbForStudyKey() {
    stepTo(Up, 4);
    // The tap below works only from on top of the chair, so a wrong push shows here rather than as
    // a missing key.
    ASSERT_TRUE(scene().getMyChara()->isOnTheChair());
    tapScreen();
    read();
    EXPECT_THAT(monsterKinds(), ElementsAre(""));
    // The hunt is on, so the hint button cannot be used.
    expectHintGroupOf(HideInTheHall);
}

void MainStory::escapeFromKitchen() {
    pass({15, 4, Right}, Hall);
    hide({2, 10, Up});
    stepTo(Down); // Out of the wardrobe's doorway.
    expectHint(OpenTheStudy);
}

void MainStory::enterStudy() {
    pass({11, 11, Up}, Study);
    expectHint(ReadTheLog);
}

void MainStory::openChest() {
    // Looks at the question before the log has been read, and leaves it unanswered. Closing it
    // must lead back to the room.
    examine({7, 11, Up});
    arriveAt(kSceneType::Question);
    go("btn_close", kSceneType::Main);
    enterStudy();
    use({4, 5, Up});
    EXPECT_TRUE(holds(Log));
    expectHint(CountThePainting);
    examine({10, 5, Up});
    // The right digits in the wrong order: the hint must stay the same and the chest shut.
    answer("724");
    expectHint(CountThePainting);
    examine({10, 5, Up});
    // The right answer, after which the popup with the tin appears before any talk.
    enterAnswer("427");
    // Elka speaks of the tin once it has been given.
    await("the tin", [&] { return scene().getPopup && scene().getPopup->getIsShown(); });
    // The talk must wait until the popup has been read, or the two would lie over each other.
    EXPECT_FALSE(scene().talkWindow->getIsShown());
    read();
    expectHint(OpenTheTin);

    openItem(Tin);
    tapWhenReady("btn_change");
    // Now it shows the matches inside, with the tin's own words; then the list holds the opened tin in its place.
    const ItemEntity& sealed = state().itemMap.at(Tin);
    const ItemEntity& opened = state().itemMap.at(OpenedTin);
    await("the tin as it opens", [&] { return std::ranges::count(shownTexts(), sealed.description) > 0; });
    go("node_popup/btn_close", kSceneType::Main);
    read();
    EXPECT_TRUE(holds(Matches));
    openItem(OpenedTin);
    // The opened tin must have taken the sealed one's place: both its texts are shown, and neither
    // of the old ones is left.
    EXPECT_THAT(shownTexts(), IsSupersetOf({opened.name, opened.description}));
    EXPECT_THAT(shownTexts(), Each(Not(AnyOf(sealed.name, sealed.description))));
    tapWhenReady("node_popup/btn_close");
    // Two screens lie above the room, the item list and the menu, and each has its own close
    // button.
    go("btn_close", kSceneType::Menu);
    go("btn_close", kSceneType::Main);
    expectHint(MoveTheBookcase);
}

void MainStory::lightCellar() {
    use({10, 10, Up});
    // The cell ahead of (10, 10, Up) is (10, 11), so this walk also checks that moving the
    // bookcase has cleared the way.
    walkTo({10, 11});
    expectHint(DownBehindIt);
    use({10, 11, Up});
    pass({10, 11, Up}, Cellar);
    expectHint(LightTheCandles);
    // The hint moves on only when all three are lit, so it is checked after the loop.
    for (const Grid candle : {Grid{2, 6, Down}, Grid{8, 8, Right}, Grid{14, 4, Down}}) use(candle);
    expectHint(OpenTheMiddleCell);
}

void MainStory::freeKeeper() {
    openMiddleCell();
    speakToKeeper();
}

void MainStory::openMiddleCell() {
    pass({15, 10, Right}, Cells);
    examine({10, 8, Up});
    arriveAt(kSceneType::Question);
    constexpr engine::Vec2 right{60, 0}, left{-60, 0}, up{0, 60}, down{0, -60};
    // Each piece slides into the place that the one before has left, so the order is fixed. 8 goes
    // right, 5 follows into its place, 7 and 4 come down, 1 goes left, 2 and 5 go up, and 8
    // returns to the left.
    for (const auto& [piece, flick] :
         {std::pair{8, right}, {5, right}, {7, down}, {4, down}, {1, left}, {2, up}, {5, up}, {8, left}}) {
        // Looked up anew for each flick, because 5 and 8 move twice and are no longer where they
        // began.
        const engine::Vec2 middle = node("piece_" + std::to_string(piece)).worldBounds().center();
        drag(middle, middle + flick);
        // The slide has to end before the next piece can enter the free place.
        wait(0.5f);
    }
    wait(1);
    look();
    tapScreen();
    arriveAt(kSceneType::Main);
    read();
}

void MainStory::speakToKeeper() {
    expectHint(SpeakToTheKeeper);
    use({10, 10, Up});
    EXPECT_TRUE(holds(IronKey));
    // Speaking to him sets off the next hunt, so the group is compared without asking.
    expectHintGroupOf(HideInTheCellar);
}

void MainStory::escapeFromCells() {
    pass({1, 3, Left}, Cellar);
    hide({12, 11, Up});
    stepTo(Down); // Out of the locker's doorway.
    expectHint(ThroughTheIronDoor);
}

void MainStory::crossToYard() {
    // The way back leads through the study and the hall, where the iron key opens the door at (13,
    // 11).
    pass({3, 12, Up}, Study);
    pass({7, 1, Down}, Hall);
    use({13, 11, Up});
    stepTo(Up);
    travelTo(2);
    expectHint(PushTheBoulder);
}

void MainStory::fetchOil() {
    // Each use pushes the boulder one cell: from (12, 10) to (15, 10) in three pushes. The next
    // loop stands below it at (15, 9) and pushes it up to (15, 13).
    for (int x = 11; x < 14; ++x) use({x, 10, Right});
    for (int y = 9; y < 12; ++y) use({15, y, Up});
    expectHint(SearchTheWell);
    use({4, 9, Up});
    EXPECT_TRUE(holds(EmptyCan));
    expectHint(FillTheCan);
    pass({13, 17, Up}, OilStore);
    use({6, 8, Up});
    // The finger stays down until the can is full; letting go before the await ends would stop the
    // pouring.
    press({320, 420});
    await("a full can", [&] { return holds(Oil); });
    release();
    read();
    expectHint(IntoTheTower);
    pass({6, 1, Down}, Yard);
}

void MainStory::climbTower() {
    enterTower();
    walkUpTower();
}

void MainStory::enterTower() {
    pass({5, 17, Up}, Tower);
}

void MainStory::walkUpTower() {
    // Every asking, not only the one after the yard's hint; each brings the next of the group.
    for (int asking = 0; asking < 2; ++asking) expectHint(static_cast<Hint>(UpTheTower + asking));
    walkTo({10, 8});
    // Reaching (10, 8) brings the Tallowman, exactly one monster. From here runUpTower() must
    // follow without a pause.
    EXPECT_THAT(monsterKinds(), ElementsAre(""));
}

void MainStory::runUpTower() {
    pass({2, 25, Up}, LampRoom);
    expectHint(PourTheOil);
}

void MainStory::pourOil() {
    // Using the lamp opens a choice; the first option pours the oil and leads to the choice at the
    // hatch, which lightLamp() expects to find open.
    use(kGreatLamp);
    choose(0);
    expectHintGroupOf(KeepTheHatchShut);
}

void MainStory::lightLamp() {
    choose(1); // Asking Elka first.
    // Asking her brings the choice back, and this tap settles it.
    tapWhenReady("node_popup/btn_1");
    // The ending plays by itself between the lines, so these waits let each part run before the
    // next look or read.
    wait(3);
    read();
    wait(6);
    look();
    arriveAt(kSceneType::Clear);
    wait(8);
    look();
}

void MainStory::expectHint(Hint hint) {
    // The order is that of a player: the button, the offer, the video, then the text. The text
    // appears only after the video has been reported as closed, so it is awaited.
    tapWhenReady("btn_hint");
    tapWhenReady("btn_watch");
    watchVideo();
    await("the hint", [&] { return isShown("hint_bg/text_hint"); });
    // Compared with the master data's own row, so a reworded hint does not break the story.
    EXPECT_EQ(textOf("hint_bg/text_hint"), state().hintMap.at(hint).hint) << "asked for hint " << hint;
    tapWhenReady("btn_close");
    // Leaves the screen at rest, so that the next step of the chapter is not taken while the
    // window is closing.
    settle();
}

void MainStory::expectHintGroupOf(Hint hint) {
    // The rows of a group share one event id, so this tells the group but not which of its hints
    // would come next.
    EXPECT_EQ(state().getCurHintId(), state().hintMap.at(hint).eventId) << "hint " << hint;
}

} // namespace support
