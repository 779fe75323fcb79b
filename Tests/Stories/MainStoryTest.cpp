#include "Support/MainStory.h"

namespace {

using support::MainStory;
using testing::Contains;
using testing::HasSubstr;

TEST_F(MainStory, IsPlayedToTheRankingWithASaveARestartAndTwoDeaths) {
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
    EXPECT_FALSE(holds(StudyKey));

    playFromKitchenToLampRoom();
    saveGame();

    pourOil();
    choose(0); // Opening the hatch.
    arriveAt(kSceneType::GameOver);
    go("btn_continue", kSceneType::Save);
    loadGame();
    walkTo(kGreatLamp);
    openItem(Oil);
    go("btn_use", kSceneType::Main);
    choose(0);
    lightLamp();

    EXPECT_EQ(state().getDeadCount(), 2);
    const int score = state().getPlayerRanking().score;
    EXPECT_GT(score, 0);
    go("btn_ranking", kSceneType::Ranking);
    wait(2);
    look();
    EXPECT_THAT(shownTexts(), Contains(HasSubstr("Wren")));
    EXPECT_THAT(shownTexts(), Contains(HasSubstr(std::to_string(score))));
}

TEST_F(MainStory, AsksForAReviewAtTheFirstSaveAfterReachingTheStudy) {
    openStoryList();
    begin(1);
    findElka(1);
    takeStudyKey();
    escapeFromKitchen();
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
