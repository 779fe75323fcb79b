/*
 * Plays the stories up to the line that starts a chase, and measures how near the monsters are
 * when the player gets away. The table pairs each way of reaching a chase with its escape, and
 * flee expects the first to have left the line on the screen. Longer ways build on shorter ones:
 * they close the earlier line and run its escape before they go on.
 */
#include "Support/Chases.h"

#include "Engine/Runtime/Director.h"
#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace support {
namespace {

const Chases::Chase kChases[]{
    {"Kitchen", &Chases::reachKitchen, &Chases::escapeFromKitchen, SideStories::Hall, true, true},
    {"Cells", &Chases::reachCells, &Chases::escapeFromCells, SideStories::Cellar, true, true},
    {"Tower", &Chases::reachTower, &Chases::runUpTower, SideStories::LampRoom, false, true},
    {"RopeStore", &Chases::reachRopeStore, &Chases::fleeRopeStore, SideStories::SeaStair, false, false},
    {"SeaStair", &Chases::reachSeaStair, &Chases::runDownSeaStair, SideStories::SeaCave, false, false},
};

/// The cells that lie between the two, going round no corner.
int cellsBetween(const Grid& one, const Grid& other) {
    // From (2, 3) to (5, 3) this is 3 + 0 - 1 = 2; neighbours give 0 and a shared cell -1.
    return std::abs(one.x - other.x) + std::abs(one.y - other.y) - 1;
}

} // namespace

std::span<const Chases::Chase> Chases::all() {
    return kChases;
}

int Chases::flee(const Chase& chase, float reaction) {
    tapScreen(); // The line is closed, and the player may move.
    wait(reaction);
    hurry();

    // Empty until the chase is over, so that only the first frame to show the end is measured.
    std::optional<int> margin;
    // A monster that still waits behind a door counts from the cell where it will come in.
    setFrameRunner([&] {
        engine::director().runFrame();
        if (margin || !isOn(kSceneType::Main) || engine::director().isChangingScene()) return;
        const MainScene& room = scene();
        const Character* hero = room.getMyChara();
        if (!hero) return;
        const bool isOver = chase.hides ? !hero->isVisible() : state().getRoomId() == chase.safeRoom;
        if (!isOver) return;
        std::vector<Grid> party{hero->getCurGrid()};
        if (const Character* partner = room.getPartner()) party.push_back(partner->getCurGrid());
        int fewest = INT_MAX;
        for (const auto& monster : room.getEnemies()) {
            for (const Grid& member : party) fewest = std::min(fewest, cellsBetween(monster->getCurGrid(), member));
        }
        // Stays INT_MAX in a room without monsters.
        margin = fewest;
    });
    // Takes the frame runner off even when the escape throws, since its lambda refers to locals of
    // this call.
    struct Observer {
        Chases& chases;
        ~Observer() { chases.setFrameRunner(nullptr); }
    } observer{*this};
    (this->*chase.flee)();
    // -1 if no frame showed the end of the chase.
    return margin.value_or(-1);
}

void Chases::meetElka() {
    openStoryList();
    MainStory::begin(1);
    findElka(1);
}

void Chases::reachKitchen() {
    meetElka();
    stopAtTheChase();
    takeStudyKey();
}

// The stop is asked for just before the step that meets the wanted chase; the kitchen's is played
// through without one.
void Chases::reachCells() {
    meetElka();
    takeStudyKey();
    escapeFromKitchen();
    openChest();
    lightCellar();
    stopAtTheChase();
    freeKeeper();
}

void Chases::reachTower() {
    reachCells();
    tapScreen();
    escapeFromCells();
    crossToYard();
    fetchOil();
    climbTower();
}

void Chases::reachRopeStore() {
    openStoryList();
    unlockStoryList();
    playFirstPost();
    playDream();
    unlockWaxTide();
    startStory(WaxTide);
    stopAtTheChase();
    meetTheRopes();
}

void Chases::reachSeaStair() {
    reachRopeStore();
    tapScreen();
    hurry();
    fleeRopeStore();
    stopAtTheChase();
    meetTheTide();
}

} // namespace support
