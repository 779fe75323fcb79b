#include "Engine/TileMap/TileMap.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/RoomObject.h"
#include "Scene/Main/MainScene.h"
#include "Support/Game.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// What a player meets who keeps the stick held through a door: the room behind it, and not the way back.
namespace {

using enum direction;

constexpr engine::Vec2 kThumb{320, 420};
constexpr float kDragCells = 1.5F;
/// Enough to cross the longest room of the bundled stories at a walk, twice over.
constexpr float kLongestHold = 15;
/// Longer than a room change takes, so that a hero who stands this long in one room has done all that the held stick
/// will do.
constexpr int kFramesAtRest = 30;

std::string where(const Grid& cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

class Doorways : public support::Game {
protected:
    void SetUp() override { loadGameData(); }

    MainScene* scene() const { return findByClass<MainScene>(); }
    Character* hero() const { return scene() ? scene()->getMyChara() : nullptr; }

    /// Opens the room as the party comes in by one of its doors from the next room, having stepped that way.
    void arriveBy(int roomId, int doorId, direction facing) {
        state().setRoomId(roomId);
        state().setDoorId(doorId);
        state().setCurGrid({0, 0, facing});
        state().setBeforeScene(kSceneType::Main);
        open(kSceneType::Main);
        settle();
    }

    /// Holds the stick that way until the hero has come to rest, and answers the rooms that he was in, in order.
    std::vector<int> holdStick(direction dir) {
        std::vector<int> rooms{state().getRoomId()};
        press(kThumb);
        slide(kThumb + cornerOf(neighbour({}, dir)) * kDragCells);
        int framesAtRest = 0;
        const bool hasRested = waitUntil(
            [&] {
                // A hero sent back and forth never takes a step, but he is not at rest.
                const bool isChanging = state().getRoomId() != rooms.back();
                if (isChanging) rooms.push_back(state().getRoomId());
                framesAtRest = hero() && !hero()->isWalking() && !isChanging ? framesAtRest + 1 : 0;
                return framesAtRest > kFramesAtRest || !isOn(kSceneType::Main);
            },
            kLongestHold);
        release();
        EXPECT_TRUE(hasRested) << "the hero never comes to rest: " << testing::PrintToString(rooms);
        return rooms;
    }

    static std::vector<RoomObject> doorsOf(const engine::TileMap& map) { return RoomObject::allOf(map, "door"); }

    /// Whether he stands where a step can take him through a door; one that he is only brought to does not count.
    static bool isOnADoorway(const Character& figure) {
        const auto map = engine::TileMap::fromText(state().tmxList.at(state().getRoomId() - 1).tmx);
        return std::ranges::any_of(doorsOf(*map), [&](const RoomObject& door) {
            return isCompassDirection(door.facing()) && isSameCell(door.centredCell(), figure.getCurGrid());
        });
    }
};

TEST_F(Doorways, TheCellarStairsTakeAHeroWhoHoldsTheStickUpIntoTheStudyOnceAndLeaveHimOffItsDoorway) {
    constexpr int kStudy = 4, kCellar = 6, kElka = 2;
    constexpr int kHiddenDoor = 401, kShelfBeforeIt = 402; // Found, and pushed aside, on the way down.
    constexpr int kElkaJoined = 502, kStudyEntered = 401;
    newGame();
    for (const int event : {kElkaJoined, kStudyEntered}) state().saveEvent(event);
    state().getParty();
    state().addParty(kElka);
    state().updateKeyObject(kHiddenDoor, "1", {10, 11}, {}, {});
    state().updateKeyObject(kShelfBeforeIt, "0", {6, 11}, {}, {});
    // Down the stairs from the study, as a new player does before he has the matches; the cellar sends him back up.
    arriveBy(kCellar, 1, Up);
    tapAt(kThumb);
    settle();
    ASSERT_NE(hero(), nullptr);
    hero()->updateGrid({3, 12, Up}); // At the foot of the stairs.
    step();

    EXPECT_THAT(holdStick(Up), testing::ElementsAre(kCellar, kStudy));
    ASSERT_NE(hero(), nullptr);
    EXPECT_FALSE(isOnADoorway(*hero())) << "he stands on " << where(hero()->getCurGrid());
}

/// The story whose rooms the room belongs to: each story's rooms follow its first.
int storyOf(int roomId) {
    int storyId = StoryEntity::kMainStoryId;
    for (const auto& [candidate, story] : support::Game::state().storyMap)
        if (story.startRoom <= roomId) storyId = candidate;
    return storyId;
}

/// Whether a step takes the party through the door at some time: it leads to a room, by one way, and needs nothing
/// that never happens.
bool isEverPassed(const RoomObject& door) {
    const int need = door.integer("need");
    return isCompassDirection(door.facing()) && support::Game::state().roomMap.contains(door.integer("room")) &&
           (need < 1 || !support::Game::state().getRoomEvents(need).empty());
}

class EveryDoorway : public Doorways {
protected:
    void SetUp() override {
        Doorways::SetUp();
        for (const auto& [roomId, room] : state().roomMap)
            maps.emplace(roomId, engine::TileMap::fromText(state().tmxList.at(roomId - 1).tmx));
    }

    /// A game of the story in which all has happened that can, so that every door that ever opens is open: every
    /// event has passed, every key is held and every hidden door found.
    void beginWhenAllHasHappened(int storyId) {
        newGame(storyId);
        for (const EventInfoEntity& step : state().eventInfoList) state().saveEvent(step.event_id);
        for (const auto& [roomId, map] : maps) {
            for (const RoomObject& door : doorsOf(*map)) {
                if (door.integer("key") > 0) state().updateItem(door.integer("key"), PlayerItemEntity::Held, 0);
                if (door.flag("isHidden")) state().updateKeyObject(door.objectId(), "1", door.centredCell(), {}, {});
            }
        }
    }

    /// Kept past the frames that the doors take, which release what was made in them.
    std::map<int, engine::Ref<engine::TileMap>> maps;
};

// His stick still held the way that he went, the hero must not walk out by a door back to where he was.
TEST_F(EveryDoorway, TakesAHeroWhoKeepsHoldingTheStickIntoTheNextRoomAndNotStraightBack) {
    std::vector<std::string> straightBack;
    int tried = 0;
    for (const auto& [roomId, room] : state().roomMap) {
        for (const RoomObject& door : doorsOf(*maps.at(roomId))) {
            if (!isEverPassed(door)) continue;
            const std::string name = room.name + " at " + where(door.centredCell());
            SCOPED_TRACE(name);
            ++tried;
            beginWhenAllHasHappened(storyOf(roomId));
            arriveBy(roomId, 1, Down);
            ASSERT_NE(hero(), nullptr);
            hero()->updateGrid(door.centredCell(door.facing()));
            step();

            const std::vector<int> rooms = holdStick(door.facing());
            EXPECT_THAT(rooms, testing::Contains(door.integer("room"))) << "the door does not open";
            if (rooms.size() > 2 && rooms[2] == roomId)
                straightBack.push_back(name + " to " + state().getRoom(rooms[1]).name + " and back");
        }
    }
    EXPECT_GT(tried, 0);
    EXPECT_THAT(straightBack, testing::IsEmpty());
}

} // namespace
