/*
 * Enters small rooms made of named things and numbered tiles, then checks which map objects come
 * out, how they look, which cells they block and what survives a return to the room or a saved
 * game. The fixture reads the objects back from the children of the tile map, so a room with a map
 * has to be open before its helpers are used. What decides the building, such as the tile list, is
 * set before a room is entered. Scripts run as numbered events, and a passed event number is the
 * usual proof that a script got as far as its save line.
 */
#include "Support/Exploration.h"

#include "Engine/Runtime/Capture.h"
#include "Engine/TileMap/TileMap.h"
#include "MapObject/Candle.h"
#include "MapObject/PrisonDoor.h"
#include "Support/Pixels.h"

namespace {

using enum direction;
using testing::IsEmpty;

class RoomObjects : public support::Exploration {
protected:
    static constexpr int kCandleGid = 31;
    // The item that has to be held before examining a candle lights it; the same examine without
    // it leaves the candle out.
    static constexpr int kMatches = 6;
    /// Of a colour's red, which the flame has much of and the dark room little.
    static constexpr std::uint32_t kBright = 0xB0;
    // Both limits are compared with a colour shifted right by 16 bits, so the comparison holds
    // only while red is the topmost part of the value: 0xB10000 becomes 0xB1 and passes as bright.
    static constexpr std::uint32_t kDim = 0x40;

    // Leaves a single tile kind, for tile 3. One test counts on that tile building a portcullis,
    // another renames the kind to see which name wins. A test that needs the bundled kinds calls
    // initData() itself.
    RoomObjects() { state().tileList = {{1, 3, "portcullis", "gimmick_portcullis.csb", 1, 2}}; }

    // Searches afresh on each call, because a rebuilt room has new objects. The pointers are
    // borrowed from the map; fetch them again after enter, leaveAndReturn or saveAndLoad.
    std::vector<MapObject*> objects() const {
        std::vector<MapObject*> found;
        for (engine::Node* child : findByClass<engine::TileMap>()->children()) {
            if (auto* object = dynamic_cast<MapObject*>(child)) found.push_back(object);
        }
        return found;
    }

    /// What the object's layout looks like, as far as an animation can change it.
    static std::string poseOf(const engine::Node& node) {
        std::string pose =
            testing::PrintToString(std::tuple(node.position().x, node.position().y, node.scaleX(), node.scaleY(),
                                              node.rotation(), node.isVisible(), node.opacity()));
        // Children are appended depth first, in order and without names, so equal strings mean
        // equal looks only between nodes of the same layout.
        for (const engine::Node* child : node.children()) pose += poseOf(*child);
        return pose;
    }

    /// The one that burns, or the one that is out.
    const Candle& candle(bool isLit) const {
        // The first match in child order is returned, so the answer is definite only while a
        // single candle is in the wanted state.
        for (const MapObject* object : objects()) {
            const auto* candle = dynamic_cast<const Candle*>(object);
            if (candle && candle->isLit() == isLit) return *candle;
        }
        // A reference cannot be empty, so a failed search ends the test with its reason.
        throw std::runtime_error(isLit ? "no candle burns" : "no candle is out");
    }
    /// The colour in the middle of the candle's flame, or where it would be.
    static std::uint32_t flameOf(const Candle& candle, const engine::Bitmap& frame) {
        constexpr float kFlameMiddle = 12;
        // The point is given in the space of the fire node and turned into world coordinates at
        // the time of the call. The frame has to show the same moment: draw it after the last
        // movement.
        return support::colorAt(frame, candle.getCsb()->find("fire")->toWorld({0, kFlameMiddle}));
    }

    // The same cell is passed for both grid arguments, so the answer is about this cell and not
    // about a step from a neighbour.
    static bool isBlocked(const Grid& cell) { return state().isExistsWall(cell, cell, true, 0); }
    // The first jail door of the current room. at() throws if the room has built none.
    static PrisonDoor& jailDoor() { return *state().prisonDoorList.at(0); }
};

TEST_F(RoomObjects, OneOfEachIsBuiltFromItsName) {
    // The bundled tile kinds hide the editor's marks under the tiles' objects.
    state().initData();
    // Two spellings, bookshelf and bookShelf, are in the list, and both have to build an object.
    enter({.things = {{"closet", {1, 15}},
                      {"locker", {2, 15}},
                      {"toilet", {3, 15}},
                      {"dustbox", {4, 15}},
                      {"well", {5, 15}},
                      {"bookshelf", {7, 15}},
                      {"bookShelf", {9, 15}, {{"type", 3}, {"isThree", true}}},
                      {"curtain", {1, 11}},
                      {"curtain", {5, 11}, {{"type", 1}}},
                      {"curtain", {8, 11}, {{"type", 2}, {"isOpen", true}}},
                      {"chair", {1, 9}},
                      {"school", {2, 9}},
                      {"chairUp", {3, 9}},
                      {"rock", {4, 9}},
                      {"can", {5, 9}},
                      {"moveObject", {6, 9}, {{"type", "ride"}, {"csbName", "gimmick_stepBox.csb"}}},
                      {"bed", {8, 8}},
                      {"bed", {9, 8}, {{"isDirty", true}}},
                      {"portcullis", {11, 8}},
                      {"prisonDoor", {3, 5}},
                      {"crack", {5, 5}},
                      {"crackFloor", {7, 5}},
                      {"dirty", {8, 5}},
                      {"pellino", {9, 5}},
                      {"statue", {1, 1}, {{"isLeft", true}}},
                      {"statue", {5, 1}},
                      {"coin", {8, 2}},
                      {"coin", {9, 2}, {{"isStrong", true}}}},
           .tiles = {{"Tile_Objects", {1, 5}, 27},
                     {"Tile_Objects", {2, 5}, 28},
                     {"Tile_Objects", {4, 5}, 30},
                     {"Tile_Objects", {11, 5}, 561},
                     {"Tile_Objects", {11, 2}, kCandleGid}},
           .columns = 13,
           .rows = 19},
          {7, 8, Down});
    wait(1);
    // 28 things and 5 tiles make 33. An object whose layout is null is not counted, so each one
    // must have been built and have its layout as well.
    EXPECT_EQ(std::ranges::count_if(objects(), &MapObject::getCsb), 33);
    EXPECT_THAT(log.errors(), IsEmpty());
    screenshot("room_objects");
}

TEST_F(RoomObjects, EachTileBuildsItsObjectExceptAlongTheLeftAndTheBottom) {
    // Tile number to the middle part of the layout name: 3 stands for gimmick_portcullis.csb. Only
    // 3 is in the fixture's tile list; the other numbers build without an entry there.
    const std::map<int, std::string> layouts{
        {3, "portcullis"},  {23, "closet"},          {561, "closetVorn"},       {127, "locker"},   {91, "toilet"},
        {1062, "dustBox"},  {1063, "well"},          {136, "chairSchool_down"}, {76, "bigPot"},    {31, "candle"},
        {33, "bookShelf3"}, {180, "bookShelfDirt2"}, {29, "doorJail"},          {85, "bed_dirty"}, {282, "bed"},
        {27, "jail_left"},  {28, "jail_center"},     {30, "jail_right"},        {184, "crack"},    {165, "crack_floor"},
        {235, "wallDirt"},  {424, "statue_left"},    {421, "statue_right"},
    };
    for (const auto& [gid, layout] : layouts) {
        SCOPED_TRACE(gid);
        enter({.tiles = {{"Tile_Objects", {3, 8}, gid},
                         {"Tile_Objects", {4, 8}, 34},
                         {"Tile_Objects", {0, 8}, gid},
                         {"Tile_Objects", {3, 0}, gid}}});
        // Four tiles are laid and one object is expected, the one at (3, 8). Tile 34 builds
        // nothing, and column 0 and row 0 are passed over. The assertion also guards the reads of
        // objects()[0] below.
        ASSERT_EQ(objects().size(), 1U);
        EXPECT_EQ(objects()[0]->getCsbName(), "gimmick_" + layout + ".csb");
        EXPECT_EQ(objects()[0]->getCurGrid(), (Grid{3, 8}));
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(RoomObjects, GatesAndUnknownKindsBuildNothingAndATileKindWinsOverAFixedName) {
    // bed is also a name that builds an object by itself, so the layout of the thing placed as a
    // bed tells which of the two meanings was used.
    state().tileList[0].map_name = "bed";
    state().saveEvent(10);
    // Three of the four fall away: event 11 is needed but has not passed, event 10 has passed and
    // rules out the second rock, and there is no curtain of type 6. A need of 0 sets no condition,
    // so the bed is built.
    enter({{{"rock", {2, 2}, {{"need", 11}}},
            {"rock", {3, 2}, {{"needless", 10}}},
            {"curtain", {4, 2}, {{"type", 6}}},
            {"bed", {5, 8}, {{"need", 0}, {"zorder", 77}}}}});
    ASSERT_EQ(objects().size(), 1U);
    EXPECT_EQ(objects()[0]->getCsbName(), "gimmick_portcullis.csb");
    EXPECT_EQ(objects()[0]->zOrder(), 77);
    EXPECT_FALSE(isBlocked({5, 6}));
}

TEST_F(RoomObjects, APushableWithoutASizeIsLoggedAndSkipped) {
    enter({{{"rock", {3, 7}, {{"id", 7}, {"height", 0}}}, {"can", {5, 7}, {{"width", 0}}}, {"chair", {7, 7}}}});
    // A zero width or a zero height is enough to refuse an object. Each refusal logs one error,
    // two in all, and the chair listed after them is still built.
    ASSERT_EQ(state().chairList.size(), 1U);
    EXPECT_EQ(state().chairList[0]->getCurGrid(), (Grid{7, 7}));
    EXPECT_EQ(log.errors().size(), 2U);
}

TEST_F(RoomObjects, WhatAScriptHasOpenedStaysOpenAndTheScriptGoesOnOnce) {
    int id = 100;
    for (const char* name : {"portcullis", "prisonDoor", "crack", "crackFloor", "dirty", "pellino", "statue"}) {
        SCOPED_TRACE(name);
        // Passed events stay passed through the loop, so each round takes fresh numbers: the first
        // uses 110 to 113, the second 120 to 123.
        id += 10;
        // Both objects carry the same id and so answer the same effect. If each of them moved the
        // script on, it would reach step 3 and save id + 3.
        enter({{{name, {3, 7}, {{"id", id}}}, {name, {7, 7}, {{"id", id}}}}});
        // Kept as text, since the nodes themselves do not outlive the rebuilds below.
        const std::string shut = poseOf(*objects()[0]);
        run(id,
            {{1, "effectObjectWithNext", id, "open"}, {1, "save", id + 1}, {2, "save", id + 2}, {3, "save", id + 3}},
            4);
        EXPECT_TRUE(state().isPassedEvent(id + 1) && state().isPassedEvent(id + 2));
        EXPECT_FALSE(state().isPassedEvent(id + 3));
        const std::string open = poseOf(*objects()[0]);
        EXPECT_NE(open, shut);

        // The pose has to come back in two ways, by re-entering the room and by loading a save.
        // The wait after each lets a movement that starts late or goes on show up as a difference.
        leaveAndReturn();
        wait(4);
        EXPECT_EQ(poseOf(*objects()[0]), open);
        saveAndLoad();
        wait(4);
        EXPECT_EQ(poseOf(*objects()[0]), open);
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(RoomObjects, NoEffectLocksTheScriptOrRunsItTwice) {
    enter({{{"portcullis", {3, 7}, {{"id", 7}}}, {"rock", {7, 7}, {{"id", 8}}}}});
    int id = 100;
    // Two effects for the portcullis, one the rock does not know, one for an id that no object has
    // and one for id 0. After each of them step 2 has to run, and step 3 must not.
    for (const auto& [objectId, pose] : std::vector<std::pair<int, std::string>>{
             {7, "default_loop"}, {7, "invisible"}, {8, "unknown"}, {9, "open"}, {0, "open"}}) {
        SCOPED_TRACE(pose);
        id += 10;
        run(id,
            {{1, "effectObjectWithNext", objectId, pose},
             {1, "save", id + 1},
             {2, "save", id + 2},
             {3, "save", id + 3}},
            8);
        EXPECT_TRUE(state().isPassedEvent(id + 1) && state().isPassedEvent(id + 2));
        EXPECT_FALSE(state().isPassedEvent(id + 3));
    }
    EXPECT_FALSE(objects()[0]->isVisible());
    // The object was hidden after this pose was set, yet the stored state still names the pose:
    // hiding is not written over it.
    EXPECT_EQ(state().getKeyObjectValue(7).state, "default_loop");
    EXPECT_EQ(state().getKeyObjectValue(8).grid_width, kCellSize);
}

TEST_F(RoomObjects, AnEffectThatIsCutShortOrLosesItsRoomLeavesNoScriptWaiting) {
    enter({{{"portcullis", {3, 7}, {{"id", 7}}}}});
    int id = 100;
    // The second command strikes the same object in the same step, while the first effect is still
    // under way. Step 2 must follow once, whether the effect is replaced, its object removed or a
    // second effect also asks to go on.
    for (const char* keyword : {"effectObject", "remove_item", "effectObjectWithNext"}) {
        id += 10;
        run(id,
            {{1, "effectObjectWithNext", 7, "open"}, {1, keyword, 7, "open"}, {2, "save", id + 1}, {3, "save", id + 2}},
            8);
        EXPECT_TRUE(state().isPassedEvent(id + 1)) << keyword;
        EXPECT_FALSE(state().isPassedEvent(id + 2)) << keyword;
    }

    addEvent(20, {{1, "save", 21}});
    addRoom(2, {{{"all", {}, {{"event", 20}}}}});
    // The script leaves the room in the same step in which it asks for an effect there. Event 20
    // starts by itself in room 2, so 21 passes only if nothing is left waiting for the lost
    // object.
    run(10, {{1, "moveArea", 2}, {1, "effectObjectWithNext", 7, "open"}}, 1);
    EXPECT_TRUE(state().isPassedEvent(21));
}

TEST_F(RoomObjects, ACurtainBarsItsDoorwayWhileItIsDrawn) {
    enter({{{"curtain", {4, 6}, {{"id", 7}}}}});
    walk(Up);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 5}));
    examine();
    leaveAndReturn();
    EXPECT_FALSE(isBlocked({5, 6}));
    // Only (5, 6) becomes a way through; the curtain's own cell, (4, 6), stays blocked even when
    // it is open.
    EXPECT_TRUE(isBlocked({4, 6}));
    // Closed again from the other side: the hero stands above the curtain and looks down at (6,
    // 6).
    examineFrom({6, 7, Down});
    saveAndLoad();
    EXPECT_TRUE(isBlocked({5, 6}));
    // One sound for opening and one for closing. A third would mean that a rebuild replays it.
    EXPECT_EQ(timesPlayed("se_curtain.mp3"), 2);
}

TEST_F(RoomObjects, SomeCurtainsCloseFromOneCellOnlyOrNever) {
    enter({{{"curtain", {2, 2}, {{"type", 1}}}, {"curtain", {4, 7}, {{"type", 5}, {"isOpen", true}}}}});
    // The first examine opens the curtain of type 1; the second must not close it.
    examineFrom({4, 2, Left});
    examine();
    // From (7, 7) the open curtain does not react, while from (7, 8), one row higher, it closes.
    // With the opening of the first curtain that makes two sounds.
    examineFrom({7, 7, Left});
    EXPECT_FALSE(isBlocked({2, 2}) || isBlocked({4, 7}));
    examineFrom({7, 8, Left});
    EXPECT_TRUE(isBlocked({4, 7}));
    EXPECT_EQ(timesPlayed("se_curtain.mp3"), 2);
}

TEST_F(RoomObjects, AJailDoorRemembersItsLockAndItsLeaf) {
    enter({{{"prisonDoor", {5, 6}, {{"id", 7}, {"isLock", true}, {"event", 10}}}}});
    examine();
    EXPECT_TRUE(state().isPassedEvent(10) && isBlocked({5, 6}));

    run(11, {{1, "effectObject", 7, "unlock"}});
    // The room is rebuilt before the door has been moved, so the unlocking itself must be
    // remembered for the next examine to open it.
    leaveAndReturn();
    examineFrom({4, 7, Down});
    saveAndLoad();
    EXPECT_FALSE(isBlocked({5, 6}));
    EXPECT_EQ(timesPlayed("se_prison_door.mp3"), 1) << "restored in silence";

    examineFrom({5, 5, Up});
    resume();
    // Closed, not Locked: once a script has unlocked the door, the isLock it was placed with no
    // longer counts.
    EXPECT_EQ(jailDoor().getState(), PrisonDoor::DoorState::Closed);
    run(12, {{1, "effectObject", 7, "lock"}});
    resume();
    EXPECT_EQ(jailDoor().getState(), PrisonDoor::DoorState::Locked);
}

TEST_F(RoomObjects, AMonsterOpensAJailDoorUnlessItIsLocked) {
    for (const bool isLocked : {true, false}) {
        // The door lies in the hero's column, directly between him and the monster above it.
        enter({{{"prisonDoor", {5, 8}, {{"isLock", isLocked}}}, {"vorn_start", {5, 9}}}}, {5, 1, Up});
        scene().startVorn(kMonster, "");
        step(5);
        EXPECT_EQ(jailDoor().isOpen(), !isLocked);
    }
}

TEST_F(RoomObjects, TheLastCandleBringsTheLightBack) {
    enter({.things = {{"closet", {2, 8}}, {"rock", {4, 8}}},
           .tiles = {{"Tile_Objects", {5, 6}, kCandleGid}, {"Tile_Objects", {3, 3}, kCandleGid}}});
    const auto seen = [&] { return std::ranges::count_if(objects(), &engine::Node::isVisible); };
    const Candle& candle = *findByClass<Candle>();
    // The number given to dark is the event that runs once the last candle burns.
    run(10, {{1, "dark", 11}});
    EXPECT_EQ(seen(), 0);
    examine();
    EXPECT_FALSE(candle.isLit()) << "without matches";

    state().updateItem(kMatches, PlayerItemEntity::Held, 0);
    run(12, {{1, "light", 0, "3"}});
    // The closet, the rock and the two candles. In pitch darkness the same count is 0.
    EXPECT_EQ(seen(), 4);
    // The first examine lights the candle at (5, 6) and the second puts it out, so lighting the
    // one at (3, 3) makes one burning candle, not two, and event 11 has to wait.
    examine();
    examine();
    examineFrom({2, 3, Right});
    EXPECT_FALSE(state().isPassedEvent(11)) << "the first has gone out again";
    examineFrom({5, 7, Down});
    EXPECT_TRUE(state().isPassedEvent(11));
    EXPECT_FALSE(isShown("spot"));
    // With the light back, examining no longer puts the candle out.
    examine();
    EXPECT_TRUE(candle.isLit());
}

TEST_F(RoomObjects, ALitCandleBurnsOnWhereTheLightAroundTheHeroDoesNotReach) {
    state().updateItem(kMatches, PlayerItemEntity::Held, 0);
    enter({.tiles = {{"Tile_Objects", {3, 9}, kCandleGid}, {"Tile_Objects", {7, 9}, kCandleGid}}}, {3, 8, Up});
    run(10, {{1, "dark", 11}, {1, "light", 0, "1"}});
    examine();
    // From row 8 down to row 2, which leaves both candles outside the light around him.
    walk(Down, 6);
    wait(0.3F);
    const Candle& lit = candle(true);
    const Candle& out = candle(false);
    engine::Bitmap frame = engine::drawStage();
    EXPECT_GT(flameOf(lit, frame) >> 16, kBright) << "the lit one is seen burning";
    EXPECT_LT(flameOf(out, frame) >> 16, kDim) << "the other is as dark as the room";
    screenshot("room_dark_lit_candle");

    run(12, {{1, "dark", 11}});
    // A bitmap does not follow the stage, so the frame is drawn again after the second dark.
    // Without a light command beside it, this dark leaves no circle of light either.
    frame = engine::drawStage();
    EXPECT_EQ(flameOf(lit, frame), flameOf(out, frame)) << "pitch darkness hides both alike";
}

TEST_F(RoomObjects, ARebuiltRoomIsLitAndItsCandlesAreOut) {
    state().updateItem(kMatches, PlayerItemEntity::Held, 0);
    enter({.tiles = {{"Tile_Objects", {5, 6}, kCandleGid}, {"Tile_Objects", {3, 3}, kCandleGid}}});
    // std::invoke lets the test be a member function pointer, so the same count serves isLit and
    // isVisible.
    const auto count = [&](auto&& test) {
        return std::ranges::count_if(objects(), [&](const MapObject* object) {
            const auto* candle = dynamic_cast<const Candle*>(object);
            return candle && std::invoke(test, *candle);
        });
    };
    int eventId = 10;
    for (const auto rebuild : {&RoomObjects::leaveAndReturn, &RoomObjects::saveAndLoad}) {
        run(++eventId, {{1, "dark", 20}});
        examineFrom(kStart);
        ASSERT_EQ(count(&Candle::isLit), 1);
        (this->*rebuild)();
        // One of the two candles burned before the rebuild. None may burn after it, and event 20,
        // which waits for both, must not have run.
        EXPECT_EQ(count(&Candle::isLit), 0);
        EXPECT_EQ(count(&Candle::isVisible), 2) << "pitch darkness has gone";
    }
    EXPECT_FALSE(state().isPassedEvent(20));
}

TEST_F(RoomObjects, TheCandlesEventMayPutTheLightsOutAgain) {
    state().updateItem(kMatches, PlayerItemEntity::Held, 0);
    addEvent(11, {{1, "dark", 12}});
    enter({.tiles = {{"Tile_Objects", {5, 6}, kCandleGid}}});
    run(10, {{1, "dark", 11}});
    // The first tap lights the only candle, and event 11 turns the room dark again, now waiting
    // with 12. The two taps left are enough even if the candle has to be put out before it can be
    // lit once more.
    for (int tap = 0; tap < 3; ++tap) examine();
    EXPECT_TRUE(state().isPassedEvent(12));
}

TEST_F(RoomObjects, ARefreshWhoseEventPutsTheLightsOutAgainLeavesCandlesThatLightThem) {
    state().updateItem(kMatches, PlayerItemEntity::Held, 0);
    addEvent(11, {{1, "dark", 12}});
    enter({.tiles = {{"Tile_Objects", {5, 6}, kCandleGid}}});
    // Here the refresh itself starts event 11, with no candle lit before. That event makes the
    // room dark, and a single examine must be enough to finish it.
    run(10, {{1, "brightnessRefresh", 11}});
    examine();
    EXPECT_TRUE(state().isPassedEvent(12));
}

} // namespace
