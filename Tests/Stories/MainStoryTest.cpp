/*
 * Plays the main story step by step through the helpers of the MainStory fixture and checks what
 * the player ends up with: keys held, deaths counted, texts shown. The order of the calls is the
 * order of the story, so a step moved or left out strands those after it. In the first two tests a
 * death leads back to the last save, and whatever was done after that save has to be played again.
 */
#include "Support/MainStory.h"

#include "Scene/Main/MainScene.h"

namespace {

using support::MainStory;
using testing::Contains;
using testing::HasSubstr;

TEST_F(MainStory, IsPlayedToTheRankingWithASaveARestartAndTwoDeaths) {
    // The save made in here is the one that the first loadGame() below opens.
    inOwnProcess([&] {
        openStoryList();
        begin(1);
        findElka(0);
        saveGame();
        EXPECT_THAT(log.errors(), testing::IsEmpty());
    });

    startToTitle();
    tapWhenReady("node_popup/btn_close"); // The notice about the other games.
    go("btn_load", kSceneType::Save);
    loadGame();
    takeStudyKey();
    arriveAt(kSceneType::GameOver); // For standing still.
    wait(3);
    look();
    go("btn_continue", kSceneType::Save);
    loadGame();
    // The key was taken after the save, so loading must take it away again.
    EXPECT_FALSE(holds(StudyKey));

    playFromKitchenToLampRoom();
    saveGame();

    pourOil();
    choose(0); // Opening the hatch.
    arriveAt(kSceneType::GameOver);
    go("btn_continue", kSceneType::Save);
    loadGame();
    // The save is older than pourOil(), so the oil has to be used once more.
    walkTo(kGreatLamp);
    openItem(Oil);
    go("btn_use", kSceneType::Main);
    choose(0);
    lightLamp();

    // Both saves were made before the second death, so the count must outlast the loading of an
    // older save.
    EXPECT_EQ(state().getDeadCount(), 2);
    // Read before the ranking opens, to be compared with the number shown there.
    const int score = state().getPlayerRanking().score;
    EXPECT_GT(score, 0);
    go("btn_ranking", kSceneType::Ranking);
    wait(2);
    look();
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("Wren")));
    EXPECT_THAT(shownTexts(), Contains(HasSubstr(std::to_string(score))));
}

// Continue after a catch opens the saves: the line before each chase asks for one there, and no puzzle lies between.
TEST_F(MainStory, IsCaughtOnceInEveryChaseAndGoesOnFromTheSaveThatTheLineBeforeItAskedFor) {
    openStoryList();
    begin(1);
    findElka(1);

    pushChairUnderShelf();
    saveWhereTheLineAsks();
    climbForStudyKey();
    continueFromTheSave();
    EXPECT_FALSE(holds(StudyKey));
    climbForStudyKey();
    escapeFromKitchen();

    openChest();
    lightCellar();
    stopAtTheSaveLine();
    openMiddleCell();
    saveWhereTheLineAsks();
    speakToKeeper();
    continueFromTheSave();
    EXPECT_FALSE(holds(IronKey));
    use({10, 10, direction::Up});
    EXPECT_TRUE(holds(IronKey));
    escapeFromCells();

    crossToYard();
    fetchOil();
    stopAtTheSaveLine();
    enterTower();
    saveWhereTheLineAsks();
    walkUpTower();
    read();
    continueFromTheSave();
    walkTo({10, 8});
    EXPECT_THAT(monsterKinds(), testing::ElementsAre(""));
    runUpTower();

    pourOil();
    lightLamp();
    // One catch each in the kitchen, the cells and the tower.
    EXPECT_EQ(state().getDeadCount(), 3);
}

// A player who runs at once after the close-up taps it away: that tap must not take the warning with it.
TEST_F(MainStory, TheFirstTapAfterTheTallowmansCloseUpLeavesTheWarningToBeRead) {
    constexpr int kWarning = 18;
    const auto isCloseUpShown = [&] {
        return std::ranges::any_of(scene().children(),
                                   [](const auto& child) { return child->zOrder() == MainScene::kCinemaZOrder; });
    };
    openStoryList();
    begin(1);
    findElka(1);
    pushChairUnderShelf();
    read();
    stepTo(direction::Up, 4);
    tapScreen(); // The key.
    // Stops tapping as soon as the close-up shows, so that none of these taps falls on it; ten
    // rounds of 0.4 seconds are the limit.
    for (int tap = 0; tap < 10 && !isCloseUpShown(); ++tap) {
        if (isShown("node_popup/btn_close"))
            tapWhenReady("node_popup/btn_close");
        else
            tapScreen();
        wait(0.4F);
    }
    // Without this check, a close-up that never came would pass the wait below at once, since that
    // only waits for none to be shown.
    ASSERT_TRUE(isCloseUpShown()) << "no close-up";
    await("the end of the close-up", [&] { return !isCloseUpShown(); });
    tapScreen();
    wait(1);
    EXPECT_THAT(shownTexts(), Contains(state().talkMap.at(kWarning).text));
}

TEST_F(MainStory, AsksForAReviewAtTheFirstSaveAfterReachingTheStudy) {
    openStoryList();
    begin(1);
    findElka(1);
    takeStudyKey();
    escapeFromKitchen();
    // A save before the study must not ask, which ties the true result below to enterStudy() and
    // not to saving as such.
    EXPECT_FALSE(saveGame());
    enterStudy();
    EXPECT_TRUE(saveGame());
}

TEST_F(MainStory, IsWonAtTripleSpeedInJapanese) {
    support::setLocale("ja_JP.UTF-8");
    playMainStory(3);
}

TEST_F(MainStory, IsWonAtFivefoldSpeedInKorean) {
    support::setLocale("ko_KR.UTF-8");
    playMainStory(5);
}

} // namespace
