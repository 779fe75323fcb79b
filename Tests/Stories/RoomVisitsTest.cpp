#include "Engine/Runtime/Director.h"
#include "Engine/TileMap/TileMap.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/RoomObject.h"
#include "Scene/Main/MainScene.h"
#include "Support/Game.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <set>

// What a room offers a player who walks in as the story brings him: things that answer a tap from every side, and
// furniture that he is told how to move.
namespace {

using enum direction;

/// How the story leaves the game when the player first walks into the room.
struct Visit {
    int roomId;
    int storyId;
    int opening;                   ///< The event that first shows the room, or 0.
    std::vector<int> passedEvents; ///< The opening among them, so that it is not in the way.
    bool withElka;
    std::vector<int> items = {};
};

constexpr int kMatches = 6;

const Visit kVisits[]{
    {1, 1, 101, {101}, false},
    {2, 1, 201, {101, 201}, false},
    {3, 1, 301, {201, 502, 301}, true},
    {4, 1, 401, {201, 502, 302, 401}, true},
    {5, 1, 505, {201, 505}, false},
    {6, 1, 602, {502, 401, 404}, true, {kMatches}},
    {7, 1, 701, {502, 602, 701}, true},
    {8, 1, 801, {502, 704, 801}, true},
    {9, 1, 0, {502, 801, 803, 804}, true},
    {10, 1, 1004, {502, 801, 902, 1004}, true},
    {11, 1, 1101, {502, 902, 1001, 1101}, true},
    {12, 2, 1201, {1201}, false},
    {13, 2, 1301, {1201, 1302}, false},
    {14, 3, 1401, {1401}, false},
    {15, 3, 1501, {1501}, false},
    {18, 4, 1801, {1801}, false},
};

/// The rooms in which furniture moves, by a step into it or by a tap.
const std::set<int> kRoomsWithFurnitureThatMoves{3, 4, 5, 6, 8, 12, 13};

/// The lines that tell how the furniture of a room moves.
constexpr int kPushingLines[]{207, 208, 209, 210, 211, 212, 213};
/// The largest party of the bundled stories.
constexpr int kMostPushers = 2;

/// Whether the player can move the object, by a step into it or by a tap.
bool isMovable(const RoomObject& object) {
    static const std::set<std::string> pushedFreely{"chair", "school", "chairUp", "rock", "can", "moveObject"};
    static const std::set<std::string> pushedOneWay{"bookshelf", "bookShelf", "bed"};
    if (pushedFreely.contains(object.name())) return object.integer("heavy") <= kMostPushers;
    return pushedOneWay.contains(object.name()) && object.integer("move") > 0;
}

std::string nameOf(const testing::TestParamInfo<Visit>& info) {
    return "Room" + std::to_string(info.param.roomId);
}

direction opposite(direction dir) {
    switch (dir) {
    case Up: return Down;
    case Down: return Up;
    case Left: return Right;
    default: return Left;
    }
}

std::string where(const Grid& cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class RoomVisits : public support::Game, public testing::WithParamInterface<Visit> {
protected:
    void SetUp() override { loadGameData(); }

    MainScene& enter() {
        const Visit& visit = GetParam();
        newGame(visit.storyId);
        for (const int event : visit.passedEvents) state().saveEvent(event);
        if (visit.withElka) {
            state().getParty(); // The story's own hero leads.
            state().addParty(2);
        }
        for (const int item : visit.items) state().updateItem(item, PlayerItemEntity::Held, 0);
        state().setRoomId(visit.roomId);
        state().setDoorId(1);
        state().setBeforeScene(kSceneType::Main);
        open(kSceneType::Main);
        settle();
        auto* scene = findByClass<MainScene>();
        if (!scene) throw std::runtime_error("no room");
        readOn(*scene);
        return *scene;
    }

    /// Taps through whatever is said, and keeps what was on the screen at each tap.
    void readOn(MainScene& scene) {
        for (int tap = 0; tap < 20 && (scene.talkWindow->getIsShown() || scene.hasNextGroup()); ++tap) {
            std::ranges::copy(shownTexts(), std::back_inserter(seenTexts));
            tapAt(kThumb);
            wait(0.5F);
        }
    }

    /// The cells that the hero faces from where something answers a tap, or a step into it.
    static std::set<std::pair<int, int>> facedCells(const MainScene& scene,
                                                    const std::set<std::pair<int, int>>& skipped) {
        std::set<std::pair<int, int>> faced;
        for (const auto& cell : scene.getMyChara()->eventCells) {
            for (const Grid& grid : cell->grids) {
                if (grid.dir > Down) continue;
                const Grid target = neighbour(grid, grid.dir);
                if (!skipped.contains({target.x, target.y})) faced.emplace(target.x, target.y);
            }
        }
        return faced;
    }

    /// Where the hero can go from where he comes in.
    static std::set<std::pair<int, int>> reachable(const MainScene& scene) {
        std::set<std::pair<int, int>> seen{{scene.getMyChara()->getCurGrid().x, scene.getMyChara()->getCurGrid().y}};
        std::deque<Grid> next{scene.getMyChara()->getCurGrid()};
        for (; !next.empty() && seen.size() < 2000; next.pop_front()) {
            for (const direction dir : {Up, Down, Left, Right}) {
                Grid cell = neighbour(next.front(), dir);
                cell.dir = dir;
                if (state().isExistsWall(cell, next.front(), false, 0)) continue;
                if (seen.emplace(cell.x, cell.y).second) next.push_back(cell);
            }
        }
        return seen;
    }

    /// What a player can tell apart before and after a tap.
    struct Seen {
        std::vector<std::string> texts;
        std::vector<std::string> objects;
        bool isHeroShown;
        std::pair<int, int> heroCell;
        bool isInRoom;
        bool operator==(const Seen&) const = default;
    };

    Seen look() const {
        Seen seen{shownTexts(), {}, false, {}, isOn(kSceneType::Main) && !engine::director().isChangingScene()};
        for (const auto& object : state().getKeyObjects())
            seen.objects.push_back(std::to_string(object.object_id) + object.state +
                                   where({object.grid_x, object.grid_y}));
        if (const auto* scene = findByClass<MainScene>(); scene && scene->getMyChara()) {
            seen.isHeroShown = scene->getMyChara()->isVisible();
            seen.heroCell = {scene->getMyChara()->getCurGrid().x, scene->getMyChara()->getCurGrid().y};
        }
        return seen;
    }

    static std::vector<RoomObject> objectsOf(const engine::TileMap& map) { return RoomObject::allOf(map); }

    static constexpr engine::Vec2 kThumb{320, 420};
    std::vector<std::string> seenTexts;
};

TEST_P(RoomVisits, WhatAnswersATapFromOneSideAnswersFromEverySideWhereTheHeroCanFaceIt) {
    // Beyond a door, and coins, which are gone once taken.
    std::set<std::pair<int, int>> skipped;
    const auto map = engine::TileMap::fromText(state().tmxList.at(GetParam().roomId - 1).tmx);
    for (const RoomObject& object : RoomObject::allOf(*map)) {
        if (object.name() == "door_enemy" || object.name() == "coin") skipped.emplace(object.cell().x, object.cell().y);
    }
    MainScene& first = enter();
    const auto faced = facedCells(first, skipped);
    const auto standings = reachable(first);

    int examined = 0;
    for (const auto& [x, y] : faced) {
        std::vector<std::string> silent;
        bool answersSomewhere = false;
        for (const direction dir : {Up, Down, Left, Right}) {
            const Grid stand = neighbour(Grid{x, y}, opposite(dir));
            if (!standings.contains({stand.x, stand.y}) || (stand.x == x && stand.y == y)) continue;
            MainScene& scene = enter();
            scene.getMyChara()->updateGrid({stand.x, stand.y, dir});
            step();
            const Seen before = look();
            tapAt(kThumb);
            wait(1);
            if (look() != before)
                answersSomewhere = true;
            else
                silent.push_back(where(stand));
        }
        if (!answersSomewhere) continue; // Scenery, or a thing that the story has not yet made to answer.
        ++examined;
        EXPECT_THAT(silent, testing::IsEmpty()) << "what is at " << where({x, y}) << " does not answer from there";
    }
    EXPECT_GT(examined, 0);
}

std::vector<std::string> movableFurnitureOf(const Visit& visit) {
    const auto map = engine::TileMap::fromText(GameManager::getInstance()->tmxList.at(visit.roomId - 1).tmx);
    std::vector<std::string> movable;
    for (const RoomObject& object : RoomObject::allOf(*map)) {
        if (isMovable(object)) movable.push_back(object.name() + " at " + where(object.cell()));
    }
    return movable;
}

TEST_P(RoomVisits, HasFurnitureThatMovesOnlyIfItIsAmongTheRoomsThatTellHow) {
    EXPECT_EQ(!movableFurnitureOf(GetParam()).empty(), kRoomsWithFurnitureThatMoves.contains(GetParam().roomId));
}

class RoomsWithFurnitureThatMoves : public RoomVisits {};

TEST_P(RoomsWithFurnitureThatMoves, TellHowItMovesWhenTheRoomFirstShows) {
    const std::vector<std::string> movable = movableFurnitureOf(GetParam());
    ASSERT_THAT(movable, testing::Not(testing::IsEmpty()));
    ASSERT_GT(GetParam().opening, 0);

    MainScene& scene = enter();
    seenTexts.clear();
    state().nosaveEvent(GetParam().opening);
    scene.startEvent(GetParam().opening);
    wait(1);
    readOn(scene);
    const bool isTold = std::ranges::any_of(
        kPushingLines, [&](int line) { return std::ranges::count(seenTexts, state().talkMap.at(line).text) > 0; });
    EXPECT_TRUE(isTold) << testing::PrintToString(movable) << " and nothing says how they move";
}

INSTANTIATE_TEST_SUITE_P(BundledStories, RoomVisits, testing::ValuesIn(kVisits), nameOf);

std::vector<Visit> visitsWithFurnitureThatMoves() {
    std::vector<Visit> visits;
    std::ranges::copy_if(kVisits, std::back_inserter(visits),
                         [](const Visit& visit) { return kRoomsWithFurnitureThatMoves.contains(visit.roomId); });
    return visits;
}

INSTANTIATE_TEST_SUITE_P(BundledStories, RoomsWithFurnitureThatMoves, testing::ValuesIn(visitsWithFurnitureThatMoves()),
                         nameOf);

} // namespace
