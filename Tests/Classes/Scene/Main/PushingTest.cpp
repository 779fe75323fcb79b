/*
 * Checks furniture and other objects that can be pushed: which way they slide, what stops them and
 * what is remembered of them. Shelves, beds and chairs have lists of their own in the state, and
 * the chair list also holds rocks, cans and similar objects. A push changes the object and its
 * record, and the record decides where it stands when the room is built again. Leaving the room,
 * saving and loading, and resuming treat that record differently, so it matters which of them a
 * test uses.
 */
#include "Support/Exploration.h"

#include "Engine/TileMap/TileMap.h"
#include "MapObject/Cells.h"

namespace {

using enum direction;
using testing::ElementsAre;
using testing::IsEmpty;

class Pushing : public support::Exploration {
protected:
    // These helpers look the object up on every call, because a rebuilt room replaces the objects
    // and a kept reference would dangle.
    static Chair& chair(size_t place = 0) { return *state().chairList.at(place); }
    static Shelf& shelf() { return *state().shelfList.at(0); }
    static Bed& bed() { return *state().bedList.at(0); }

    // The wait covers the whole slide, since a tap during it pushes nothing.
    void pushFrom(const Grid& cell) {
        examineFrom(cell);
        wait(0.6F);
    }
};

TEST_F(Pushing, AShelfSlidesItsOwnWayUntilItsPushesAreUsedUp) {
    enter({.things = {{"bookshelf", {3, 7}, {{"id", 7}, {"move", 2}, {"dir", "right"}}}},
           .tiles = {{"Tile_Objects", {3, 7}, 40}}});
    // The shelf covers {3, 7} and {4, 7}, so sliding right would put its second half on the hero's
    // cell.
    pushFrom({5, 7, Left});
    EXPECT_EQ(shelf().getCurGrid(), (Grid{3, 7})) << "onto the hero";

    examineFrom({4, 6, Up});
    examine(); // While it slides.
    // Still left of its goal, so the second tap did fall into the slide; the single sound below
    // shows that it was ignored.
    EXPECT_LT(shelf().position().x, cornerOf({4, 7}).x);
    wait(0.3F);
    EXPECT_EQ(shelf().position(), cornerOf({4, 7}));
    EXPECT_THAT(shelf().getWallGrids(), ElementsAre(Grid{4, 7}, Grid{5, 7}));
    EXPECT_EQ(timesPlayed("se_move_shelf.mp3"), 1);

    leaveAndReturn();
    // The layer counts rows from the other end: the cell with y 7 is row 4.
    EXPECT_EQ(findByClass<engine::TileMap>()->layer("Tile_Objects")->gidAt(3, 4), 0) << "the tile under its old place";
    pushFrom({5, 8, Down});
    saveAndLoad();
    // Both pushes are spent by now, so this one leaves the shelf at {5, 7} even after loading.
    pushFrom({5, 6, Up});
    EXPECT_EQ(shelf().position(), cornerOf({5, 7}));
    EXPECT_EQ(shelf().getMoveCount(), 0);
}

TEST_F(Pushing, AWideShelfSparesTheHeroAllAlongButCatchesOnWallsOnlyWithItsLeftEnd) {
    enter({.things = {{"bookShelf", {3, 7}, {{"move", 5}, {"dir", "down"}, {"isThree", true}}}},
           .walls = {{4, 6}, {3, 5}}});
    // The shelf covers x 3 to 5, and the hero stands below its right end, which is enough to hold
    // it.
    pushFrom({5, 6, Up});
    EXPECT_EQ(shelf().getCurGrid(), (Grid{3, 7}));
    // Slides onto row 6 although its middle meets the wall at {4, 6}. The next push fails because
    // {3, 5} blocks the left end, so 5 pushes become 4 and not 3.
    pushFrom({6, 7, Left});
    pushFrom({6, 6, Left});
    EXPECT_EQ(shelf().getCurGrid(), (Grid{3, 6}));
    EXPECT_EQ(shelf().getMoveCount(), 4);
}

TEST_F(Pushing, APushedBedComesBackWithOnePushLeft) {
    enter({.things = {{"bed", {3, 7}, {{"id", 7}, {"move", 5}, {"dir", "right"}}}}, .walls = {{6, 8}}});
    pushFrom({2, 8, Right});
    leaveAndReturn();
    EXPECT_EQ(bed().position(), cornerOf({4, 7}));
    // Counting down from 5 would give 4; a bed that was moved comes back with 1 instead.
    EXPECT_EQ(bed().getMoveCount(), 1);
    pushFrom({4, 9, Down});
    saveAndLoad();
    // From {5, 7} the bed would need {6, 8} for its other half, where the wall stands.
    pushFrom({5, 6, Up});
    EXPECT_EQ(bed().getCurGrid(), (Grid{5, 7})) << "its head end meets the wall";
}

TEST_F(Pushing, AChairIsPushedByWalkingAndClimbedWhenItCannotMove) {
    enter({{{"chair", {5, 6}, {{"id", 7}, {"heavy", 2}}}, {"school", {5, 8}, {{"id", 8}}}}});
    walk(Up);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 5})) << "too heavy for one";
    state().addParty(kFriend);
    // With a friend the weight of 2 is met, but a tap is not how a chair is moved.
    examine();
    EXPECT_EQ(chair().getCurGrid(), (Grid{5, 6}));

    // The first step pushes the chair to {5, 7}. There the chair at {5, 8} blocks it, so walking
    // on makes the hero climb up.
    hold(Up);
    ASSERT_TRUE(waitUntil([&] { return hero().isOnTheChair(); }, 2));
    release();
    EXPECT_EQ(chair().getCurGrid(), (Grid{5, 7})) << "stopped by the other chair";
    EXPECT_EQ(chair(1).getCurGrid(), (Grid{5, 8}));

    // Entering on the chair's own cell has to put him on top of it.
    resume({5, 7, Up});
    EXPECT_TRUE(hero().isOnTheChair());
    walk(Left);
    EXPECT_FALSE(hero().isOnTheChair());
}

TEST_F(Pushing, EachKindHasItsWayOfBeingPushed) {
    struct Case {
        std::string name;
        std::string type;
        bool byWalking;
    };
    for (const Case& kind : std::vector<Case>{{"chair", "", true},
                                              {"school", "", true},
                                              {"moveObject", "ride", true},
                                              {"moveObject", "other", true},
                                              {"chairUp", "", false},
                                              {"rock", "", false},
                                              {"can", "", false},
                                              {"moveObject", "press", false}}) {
        SCOPED_TRACE(kind.name + kind.type);
        enter({{{kind.name, {5, 6}, {{"type", kind.type}, {"csbName", "gimmick_stepBox.csb"}}}}});
        // Tries the wrong way first, which must move neither the object nor the hero, and then the
        // right one.
        kind.byWalking ? examine() : walk(Up);
        EXPECT_EQ(chair().getCurGrid(), (Grid{5, 6}));
        EXPECT_EQ(cellOf(hero()), (Grid{5, 5}));
        kind.byWalking ? walk(Up) : examine();
        EXPECT_EQ(chair().getCurGrid(), (Grid{5, 7}));
    }
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(Pushing, ARockSaysThatItIsTooHeavyAndIsStoppedByFiguresAndPlanes) {
    addEvent(10, {say(1, "It will not budge.")});
    // A width of 96 makes the rock two cells wide, {5, 6} and {6, 6}, so the figure at {6, 7}
    // stops its second half on the way up.
    enter({{{"rock", {5, 6}, {{"id", 7}, {"heavy", 2}, {"event", 10}, {"width", 96}}},
            {"chara", {6, 7}, {{"id", kStranger}}},
            {"plane", {5, 6}, {{"dir", "left"}}}}});
    examine();
    EXPECT_EQ(talkText(), "It will not budge.");

    state().addParty(kFriend);
    resume();
    pushFrom({5, 5, Up});
    // The plane facing left stops this push to the right, while the one to the left below goes
    // through.
    pushFrom({4, 6, Right});
    EXPECT_EQ(chair().getCurGrid(), (Grid{5, 6}));
    pushFrom({7, 6, Left});
    EXPECT_THAT(chair().getCurGrids(), ElementsAre(Grid{4, 6}, Grid{5, 6}));
}

TEST_F(Pushing, OnlyAnObjectThatSavesStaysPushedWhenThePartyLeavesTheRoom) {
    enter({{{"rock", {3, 6}, {{"id", 7}}}, {"can", {7, 6}, {{"id", 8}, {"isSave", true}}}}});
    pushFrom({3, 5, Up});
    pushFrom({7, 5, Up});
    saveAndLoad();
    // Saving and loading keeps both pushes; leaving the room afterwards resets the rock, which has
    // no isSave.
    EXPECT_THAT(state().getWalls({}), testing::IsSupersetOf({Grid{3, 7}, Grid{7, 7}}));
    leaveAndReturn();
    EXPECT_EQ(chair(0).position(), cornerOf({3, 6}));
    EXPECT_EQ(chair(1).position(), cornerOf({7, 7}));
    resume();
    EXPECT_EQ(chair(0).getCurGrid(), (Grid{3, 6})) << "its record went back too";
}

TEST_F(Pushing, APushIsRecordedAsSoonAsItSpendsAPlatesEvent) {
    // The first plate asks for another direction and the second for object 8, so the rock may set
    // off the third alone.
    enter({{{"rock", {5, 6}, {{"id", 7}}},
            {"weight", {5, 7}, {{"event", 10}, {"dir", "left"}}},
            {"weight", {5, 7}, {{"event", 11}, {"objectId", 8}}},
            {"weight", {5, 7}, {{"event", 12}, {"objectId", 7}}}}});
    examine();
    EXPECT_TRUE(state().isPassedEvent(12));
    EXPECT_FALSE(state().isPassedEvent(10) || state().isPassedEvent(11));
    // Checked without waiting for the slide: if the event were saved before the new place, a
    // reload could find it spent with the rock still at y 6.
    EXPECT_EQ(state().getKeyObjectValue(7).grid_y, 7);
}

TEST_F(Pushing, WhatAPlatesEventStoresForTheObjectOutlastsTheSlide) {
    addRoom(2, {door(1, {3, 1}, "down", 1, 4)});
    // Door 4 leads to door 1 of room 2, so the plate's event sends the rock there while it is
    // still sliding. Finishing the slide must not write the old room back over that.
    addEvent(10, {{1, "pinObject", 7, "4"}});
    enter({{{"rock", {5, 6}, {{"id", 7}, {"isSave", true}}},
            {"weight", {5, 7}, {{"event", 10}}},
            door(4, {5, 10}, "up", 2, 1).front()}});
    pushFrom(kStart);
    scene().moveArea(2, 1, "");
    waitForRoomChange();
    // Door 1 is at {3, 1} and opens downwards in name, and the rock stands on the cell in front of
    // it, {3, 2}.
    EXPECT_EQ(chair().getCurGrid(), (Grid{3, 2}));
}

TEST_F(Pushing, AFrozenObjectComesBackWholeAndAForgottenOneOnlyOnce) {
    enter({{{"moveObject", {5, 6}, {{"id", 7}, {"type", "press"}, {"csbName", "gimmick_mailSack.csb"}}}}});
    run(10, {{1, "freezeObject", 7, "1"}});
    saveAndLoad();
    // Frozen, it must not move, and the loaded record must still know its size and its look.
    examine();
    EXPECT_THAT(chair().getCurGrids(), ElementsAre(Grid{5, 6}));
    EXPECT_EQ(chair().getCsbName(), "gimmick_mailSack.csb");

    run(11, {{1, "freezeObject", 7, "0"}});
    pushFrom({5, 5, Up});
    EXPECT_EQ(chair().getCurGrid(), (Grid{5, 7}));
    leaveAndReturn();
    EXPECT_EQ(chair().getCurGrid(), (Grid{5, 6})) << "back on its pin";

    run(12, {{1, "eraseKeyObject", 7}});
    resume();
    // Once the record is erased, the object comes from the map alone and must not appear twice.
    EXPECT_EQ(state().chairList.size(), 1U);
}

TEST_F(Pushing, ARecordWithoutASizeKeepsTheMaps) {
    // Stored before entering, with a place but an empty size: the rock takes {3, 3} from the
    // record and its single cell from the map.
    state().updateKeyObject(7, "1", {3, 3}, {}, "");
    enter({{{"rock", {5, 6}, {{"id", 7}}}}});
    EXPECT_THAT(chair().getCurGrids(), ElementsAre(Grid{3, 3}));
}

TEST_F(Pushing, AnObjectPinnedBehindADoorMovesToThatRoom) {
    addRoom(2, {door(3, {4, 1}, "down", 1, 1)});
    enter({{door(1, {5, 10}, "up", 2, 3)[0],
            door(2, {6, 10}, "up", 2, 9)[0],
            {"rock", {5, 6}, {{"id", 7}, {"heavy", 2}}}}});
    // Door 2 leads to a door 9 that room 2 does not have, and there is no door 8 here. Both pins
    // are logged without leaving a record, and event 20 shows that the script carried on.
    run(10, {{1, "pinObject", 7, "2", kHero}, {1, "pinObject", 7, "8", kHero}, {1, "save", 20, "", kHero}}, 0.1F);
    EXPECT_TRUE(state().isPassedEvent(20));
    EXPECT_EQ(log.errors().size(), 2U) << "neither door leads to a door";
    EXPECT_FALSE(state().isExistKeyObjectValue(7));

    run(11, {{1, "pinObject", 7, "1"}, {1, "moveArea", 2, "3"}}, 0.3F);
    EXPECT_THAT(chair().getCurGrids(), ElementsAre(Grid{4, 2}));
    // Room 2 lists no rock of its own, so the kind and the weight must have travelled with the
    // record.
    EXPECT_EQ(chair().getChairMode(), Chair::Mode::Rock);
    EXPECT_EQ(chair().getHeavy(), 2);
    run(12, {{1, "moveArea", 1, "1"}}, 0.3F);
    // Room 1 still lists the rock in its map, but the record places it in room 2, so it is not
    // built here.
    EXPECT_THAT(state().chairList, IsEmpty());
}

} // namespace
