#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"
#include "Stories/Playthrough.h"

namespace {

using enum direction;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

enum Room { Jetty = 1, Hall, Kitchen, Study, Bedroom, Cellar, Cells, Yard, OilStore, Tower, LampRoom };
enum Item { StudyKey = 2, Log, Tin, IronKey, Matches, EmptyCan, Oil };

constexpr Grid kKitchenDoor{1, 6, Left};
constexpr Grid kGreatLamp{6, 5, Up};

/// "The Last Light", chapter by chapter. Each ends by checking that the hints have moved on with it.
class MainStory : public support::Playthrough {
protected:
    void begin(const std::string& speedButton) {
        tap(shownNodes("contents/" + speedButton + "/btn_play").at(0));
        go("node_popup/btn_play", kSceneType::Name);
        go("btn_ok", kSceneType::Main);
        read();
        use({3, 13, Up});
        EXPECT_GT(state().getPlayerEntity().mo_zeni, 0);
        pass({7, 17, Up}, Hall);
        expectHints(2);
    }

    void findElka(int greeting) {
        pass({5, 12, Up}, Bedroom);
        use({11, 9, Up});
        choose(greeting);
        ASSERT_NE(scene().getPartner(), nullptr);
        pass({7, 1, Down}, Hall);
        expectHints(3);
    }

    void takeStudyKey() {
        pass(kKitchenDoor, Kitchen);
        walkTo({9, 7});
        stepTo(Right, 3);
        walkTo({12, 6});
        stepTo(Up, 9);
        ASSERT_TRUE(scene().getMyChara()->isOnTheChair());
        tapScreen();
        read();
        EXPECT_THAT(monsterKinds(), ElementsAre(""));
        expectHints(4);
    }

    void escapeFromKitchen() {
        pass({15, 4, Right}, Hall);
        hide({2, 11, Up});
    }

    void openChest() {
        examine({7, 12, Up});
        arriveAt(kSceneType::Question);
        go("btn_close", kSceneType::Main);
        pass({11, 12, Up}, Study);
        use({4, 5, Up});
        EXPECT_TRUE(holds(Log));
        examine({10, 5, Up});
        answer("724");
        expectHints(5);
        examine({10, 5, Up});
        answer("427");
        expectHints(6);

        openItem(Tin);
        tapWhenReady("btn_change");
        await("the opened tin", [&] { return !isShown("btn_change"); });
        go("node_popup/btn_close", kSceneType::Main);
        read();
        EXPECT_TRUE(holds(Matches));
        expectHints(7);
    }

    void lightCellar() {
        use({10, 10, Up});
        use({10, 11, Up});
        pass({10, 11, Up}, Cellar);
        expectHints(8);
        for (const Grid candle : {Grid{2, 6, Down}, Grid{8, 8, Right}, Grid{14, 4, Down}}) use(candle);
        expectHints(9);
    }

    void freeKeeper() {
        pass({15, 10, Right}, Cells);
        examine({10, 8, Up});
        arriveAt(kSceneType::Question);
        constexpr engine::Vec2 right{60, 0}, left{-60, 0}, up{0, 60}, down{0, -60};
        for (const auto& [piece, flick] :
             {std::pair{8, right}, {5, right}, {7, down}, {4, down}, {1, left}, {2, up}, {5, up}, {8, left}}) {
            const engine::Vec2 middle = node("piece_" + std::to_string(piece)).worldBounds().center();
            drag(middle, middle + flick);
            wait(0.5f);
        }
        wait(1);
        look();
        tapScreen();
        arriveAt(kSceneType::Main);
        read();
        use({10, 10, Up});
        EXPECT_TRUE(holds(IronKey));
        expectHints(10);
        pass({1, 3, Left}, Cellar);
        hide({14, 11, Up});
    }

    void crossToYard() {
        pass({3, 12, Up}, Study);
        pass({7, 1, Down}, Hall);
        use({13, 12, Up});
        stepTo(Up);
        travelTo(2);
        expectHints(11);
    }

    void fetchOil() {
        for (int x = 11; x < 14; ++x) use({x, 10, Right});
        for (int y = 9; y < 12; ++y) use({15, y, Up});
        expectHints(12);
        use({4, 9, Up});
        EXPECT_TRUE(holds(EmptyCan));
        pass({13, 17, Up}, OilStore);
        use({6, 8, Up});
        press({320, 420});
        await("a full can", [&] { return holds(Oil); });
        release();
        read();
        expectHints(13);
        pass({6, 1, Down}, Yard);
    }

    void climbTower() {
        pass({5, 17, Up}, Tower);
        walkTo({10, 8});
        EXPECT_THAT(monsterKinds(), ElementsAre(""));
        pass({2, 25, Up}, LampRoom);
        expectHints(14);
    }

    void pourOil() {
        use(kGreatLamp);
        choose(0);
    }

    void lightLamp() {
        choose(1); // Asking Elka first.
        tapWhenReady("node_popup/btn_1");
        wait(3);
        read();
        wait(6);
        look();
        arriveAt(kSceneType::Clear);
        wait(8);
        look();
    }

    void expectHints(int group) { EXPECT_EQ(state().getCurHintId(), group); }
};

TEST_F(MainStory, IsPlayedToTheRankingWithASaveARestartAndTwoDeaths) {
    inOwnProcess([&] {
        openStoryList();
        begin("btn_play");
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

    takeStudyKey();
    escapeFromKitchen();
    openChest();
    lightCellar();
    freeKeeper();
    crossToYard();
    fetchOil();
    climbTower();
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

struct FastRun {
    int speed;
    const char* locale;
};

class FastMainStory : public MainStory, public testing::WithParamInterface<FastRun> {};

TEST_P(FastMainStory, IsWonWithoutADeath) {
    support::setLocale(GetParam().locale);
    openStoryList();
    unlockStoryList();
    begin("btn_" + std::to_string(GetParam().speed) + "x");
    EXPECT_EQ(static_cast<int>(state().getSpeedRate()), GetParam().speed);
    findElka(1);
    takeStudyKey();
    escapeFromKitchen();
    openChest();
    lightCellar();
    freeKeeper();
    crossToYard();
    fetchOil();
    climbTower();
    pourOil();
    lightLamp();
    EXPECT_EQ(state().getDeadCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastMainStory, testing::Values(FastRun{3, "ja_JP.UTF-8"}, FastRun{5, "ko_KR.UTF-8"}),
                         [](const auto& run) { return "x" + std::to_string(run.param.speed); });

} // namespace
