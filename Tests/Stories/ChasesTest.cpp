#include "Support/SideStories.h"

#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"

#include <map>

// Every chase of the bundled stories, met as a player meets it for the first time: the line that starts it is closed,
// and then the player either runs at once the way that the hint names, or stands still. The dream story is left out,
// since nothing can catch a player there.
namespace {

using support::SideStories;

class Chases;

struct Chase {
    const char* name;
    void (Chases::*reach)(); ///< Plays the story up to the line that starts the chase.
    void (Chases::*flee)();  ///< The way that the hint names.
    int safeRoom;            ///< Where the chase is over.
    bool hasPartner;
};

class Chases : public SideStories, public testing::WithParamInterface<std::tuple<Chase, bool>> {
public:
    void reachKitchen() {
        openStoryList();
        MainStory::begin(1);
        findElka(1);
        stopAtTheChase();
        takeStudyKey();
    }

    void reachCells() {
        openStoryList();
        MainStory::begin(1);
        findElka(1);
        takeStudyKey();
        escapeFromKitchen();
        openChest();
        lightCellar();
        stopAtTheChase();
        freeKeeper();
    }

    void reachTower() {
        reachCells();
        tapScreen();
        escapeFromCells();
        crossToYard();
        fetchOil();
        climbTower();
    }

    void reachRopeStore() {
        openStoryList();
        unlockStoryList();
        playFirstPost();
        playDream();
        unlockWaxTide();
        stopAtTheChase();
        startStory(WaxTide);
    }

    void reachSeaStair() {
        reachRopeStore();
        tapScreen();
        hurry();
        stopAtTheChase();
        fleeRopeStore();
    }

    /// With the player standing still: how long the monsters wait before their first step, and whether one of them
    /// was seen or heard before it.
    std::pair<float, bool> watchTheFirstStep() {
        constexpr int kMostFrames = 600;
        const size_t heard = sounds.size();
        std::map<const Character*, std::pair<Grid, bool>> seen; // The cell where each stood, and whether it was seen.
        for (int frame = 0; frame < kMostFrames && isOn(kSceneType::Main); ++frame) {
            for (const auto& monster : scene().getEnemies()) {
                auto& [cell, isSeen] = seen.try_emplace(monster.get(), cellOf(*monster), false).first->second;
                if (!isSameCell(cell, monster->getCurGrid())) return {frame / 60.0F, isSeen || sounds.size() > heard};
                isSeen = isSeen || monster->isVisible();
            }
            step();
        }
        return {kMostFrames / 60.0F, false};
    }

    static Grid cellOf(const Character& figure) { return {figure.getCurGrid().x, figure.getCurGrid().y}; }
};

const Chase kChases[]{
    {"Kitchen", &Chases::reachKitchen, &Chases::escapeFromKitchen, SideStories::Hall, true},
    {"Cells", &Chases::reachCells, &Chases::escapeFromCells, SideStories::Cellar, true},
    {"Tower", &Chases::reachTower, &Chases::runUpTower, SideStories::LampRoom, true},
    {"RopeStore", &Chases::reachRopeStore, &Chases::fleeRopeStore, SideStories::SeaStair, false},
    {"SeaStair", &Chases::reachSeaStair, &Chases::runDownSeaStair, SideStories::SeaCave, false},
};

TEST_P(Chases, AreEscapedByRunningAtOnceTheHintedWayAndCatchWhoStandsStill) {
    const auto& [chase, runs] = GetParam();
    (this->*chase.reach)();
    ASSERT_TRUE(isOn(kSceneType::Main));
    ASSERT_FALSE(scene().getEnemies().empty());
    tapScreen(); // The line is closed, and the player may move.
    if (runs) {
        hurry();
        (this->*chase.flee)();
        ASSERT_TRUE(isOn(kSceneType::Main));
        EXPECT_EQ(state().getRoomId(), chase.safeRoom);
        EXPECT_EQ(scene().getPartner() != nullptr, chase.hasPartner);
    } else {
        const auto [seconds, isWarned] = watchTheFirstStep();
        EXPECT_GE(seconds, 1.0F);
        EXPECT_TRUE(isWarned);
        arriveAt(kSceneType::GameOver);
    }
}

std::string nameOf(const testing::TestParamInfo<Chases::ParamType>& info) {
    return std::string(std::get<Chase>(info.param).name) +
           (std::get<bool>(info.param) ? "RunningAtOnce" : "StandingStill");
}

INSTANTIATE_TEST_SUITE_P(BundledStories, Chases, testing::Combine(testing::ValuesIn(kChases), testing::Bool()), nameOf);

} // namespace
