/*
 * Takes the hero from room to room through doors, scripts, the world map and saved slots, and
 * checks where he, his partner and his pursuers end up. The fixture's door in room 2 and the one
 * laid by standBeforeTheDoor() lead to each other, so one step up leaves and one step down
 * returns. The room number in the state changes as soon as a door is taken, while the new room is
 * built a moment later; tests call waitForRoomChange() before they look at it. Several tests act
 * within that gap on purpose, to check what must not happen there.
 */
#include "Support/Exploration.h"

#include "Engine/TileMap/TileMap.h"
#include "GameState/StartUpTexts.h"
#include "MapObject/Door.h"

namespace {

using enum direction;
using support::RoomPlan;

/// Room 1 has a door in its top wall, above the hero's start; it leads to the bottom wall of room 2.
class Rooms : public support::Exploration {
protected:
    // The target, door 7 of room 1, has to match the number standBeforeTheDoor() gives its door,
    // or the way back breaks. startDir is why the hero arrives facing left.
    Rooms() { addRoom(2, {door(1, {3, 1}, "down", 1, 7, {{"startDir", "left"}})}); }

    // The hero is put on the door's own cell, facing it, so a single walk(Up) takes the door. The
    // properties go to the door, and the further things are added to the same room.
    void standBeforeTheDoor(engine::ValueMap properties = {}, const std::vector<support::Thing>& more = {}) {
        RoomPlan hall{door(7, {5, 10}, "up", 2, 1, std::move(properties))};
        hall.things.insert(hall.things.end(), more.begin(), more.end());
        enter(hall, {5, 10, Up});
    }

    /// With a monster seven cells behind.
    void fleeThroughTheDoor() {
        // The position named enemyWait is where the monster is found standing when the hero comes
        // back to this room.
        standBeforeTheDoor({}, {{"vorn_start", {5, 2}}, {"position", {9, 9}, {{"posName", "enemyWait"}}}});
        scene().startVorn(kMonster, "0");
        step(9);
        walk(Up);
        waitForRoomChange();
    }
};

TEST_F(Rooms, FromTheFirstWordToTheCatch) {
    addEvent(10, {{1, "none"}, say(2, "Will you fetch the key?", kStranger), {3, "choice"}});
    // The answers are numbered from zero: btn_0 below is Yes and leads to event 11.
    addChoices(10, {{"Yes", 11}, {"No", 0}});
    addEvent(11, {say(1, "It lies by the door.", kStranger)});
    RoomPlan hall{door(7, {5, 10}, "up", 2, 1, {{"key", kKey}})};
    hall.things.insert(hall.things.end(), {{"chara", {4, 8}, {{"id", kStranger}, {"event", 10}}},
                                           {"item", {6, 9}, {{"id", kKey}}},
                                           {"vorn", {5, 10}, {{"enemy_id", kMonster}}},
                                           {"vorn_start", {5, 1}}});
    enter(hall);
    walk(Up, 3);
    // The figure at (4, 8) blocks the way, so this only turns the hero towards it.
    walk(Left);
    examine();
    EXPECT_EQ(talkText(), "Will you fetch the key?");
    examine();
    wait(0.3F);
    screenshot("popup_choice");
    tapWhenReady("btn_0");
    wait(0.3F);
    EXPECT_EQ(talkText(), "It lies by the door.");

    walk(Right);
    walk(Up);
    examine();
    tapWhenReady("btn_close");
    wait(0.3F);
    walk(Left);
    // The way up crosses the vorn cell at (5, 10), which sets the monster on the hero, and ends at
    // the locked door.
    walk(Up, 2);
    EXPECT_EQ(talkText(), "Key" + word("useItem"));
    // The door has only shown that the key is used. It opens at this next touch.
    examine();
    waitForRoomChange();
    EXPECT_EQ(state().getRoomId(), 2);

    walk(Up, 3);
    ASSERT_TRUE(waitUntil([&] { return monster().isVisible(); }));
    // Once for the hero and once for the monster that comes through after him.
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 2);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
    ASSERT_TRUE(reaches(kSceneType::GameOver));
    EXPECT_EQ(state().getKiller(), GameManager::Killer(kMonster, "dead"));
    EXPECT_EQ(state().getKilledName(), "Wren");
}

TEST_F(Rooms, TheHeroAndHisPartnerArriveOnTheFarDoor) {
    state().setPartnerId(kFriend);
    standBeforeTheDoor({{"se", "se_closet.mp3"}});
    walk(Up);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 10})) << "the old room shows for a moment";
    waitForRoomChange();
    // Door 1 of room 2 decides the cell, and its startDir the facing; he walked up through the
    // door but arrives looking left.
    EXPECT_EQ(state().getCurGrid(), (Grid{3, 1, Left}));
    EXPECT_EQ(cellOf(*scene().getPartner()), (Grid{3, 1}));
    EXPECT_EQ(timesPlayed("se_closet.mp3"), 1);
}

TEST_F(Rooms, ThePartnerEntersOnTheHerosCellDrawnUnderHim) {
    struct Case {
        Grid start;
        std::vector<Grid> walls;
    };
    // In turn: an open room, a wall right behind the hero, the corner cell, and a hero walled in
    // on all four sides. The partner needs no free neighbour, as he shares the hero's cell.
    const std::vector<Case> cases{
        {{5, 5, Up}, {}},
        {{5, 5, Left}, {{6, 5}}},
        {{1, 1, Down}, {}},
        {{5, 5, Right}, {{5, 4}, {4, 5}, {6, 5}, {5, 6}}},
    };
    state().setPartnerId(kFriend);
    for (const auto& [start, walls] : cases) {
        SCOPED_TRACE(testing::PrintToString(start));
        RoomPlan plan;
        plan.walls = walls;
        enter(plan, start);
        step();
        const Character& partner = *scene().getPartner();
        EXPECT_EQ(cellOf(partner), cellOf(hero()));
        EXPECT_EQ(partner.getLastDir(), start.dir);
        EXPECT_TRUE(partner.isVisible());
        // On a shared cell the order decides who is seen, and the hero has to stay on top.
        EXPECT_LT(partner.zOrder(), hero().zOrder());
    }
}

TEST_F(Rooms, TheViewFindsAHeroWhoArrivesWhereHeLeft) {
    // The far door lies at (5, 10) as well, so the hero's position is the same before and after. A
    // view that follows only a change of position would not be placed for the new map.
    addRoom(3, {door(1, {5, 10}, "up", 1, 7)});
    enter({door(7, {5, 10}, "up", 3, 1)}, {5, 10, Up});
    walk(Up);
    waitForRoomChange();
    step();
    EXPECT_EQ(findByClass<engine::TileMap>()->parent()->position(), (engine::Vec2{48, 100}));
}

TEST_F(Rooms, ASlotSavedWithoutACellStartsAtItsDoor) {
    // An empty cell falls back to door 1 at (3, 1); a stored (5, 5) wins over the door, although
    // the door is set in both rounds.
    for (const auto& [stored, arrival] : {std::pair{Grid{}, Grid{3, 1}}, {Grid{5, 5}, Grid{5, 5}}}) {
        state().setRoomId(2);
        state().setDoorId(1);
        state().setCurGrid(stored);
        // The scene before tells the room that it is opened from a saved slot.
        state().setBeforeScene(kSceneType::Save);
        open(kSceneType::Main);
        step(2);
        EXPECT_EQ(cellOf(hero()), arrival);
    }
}

TEST_F(Rooms, ADoorThatWaitsForTheNextTouchIsForgottenWithItsRoom) {
    addRoom(3, {});
    state().updateItem(kKey, PlayerItemEntity::Held, 0);
    standBeforeTheDoor({{"key", kKey}});
    walk(Up);
    ASSERT_EQ(talkText(), "Key" + word("useItem"));
    // The door to room 2 still waits for a touch when the hero is taken to room 3. The examine
    // made there must not set it off, or he would end in room 2.
    scene().moveArea(3, 1, "");
    waitForRoomChange();
    examine();
    waitForRoomChange();
    EXPECT_EQ(state().getRoomId(), 3);
}

TEST_F(Rooms, ALockedOrGatedDoorAnswersWithItsEvent) {
    // Both rounds ask for event 10, so it must be able to answer a second time.
    addEvent(10, {say(1, "Locked."), {1, "nosave", 10}});
    // The first door lacks its key, which is not held; the second needs event 5, which has not
    // passed. Holding the stick against either must not lead through.
    for (const engine::ValueMap& lock :
         {engine::ValueMap{{"key", kKey}, {"event", 10}}, {{"need", 5}, {"event", 10}}}) {
        standBeforeTheDoor(lock);
        hold(Up);
        wait(0.5F);
        release();
        EXPECT_EQ(talkText(), "Locked.");
        EXPECT_EQ(state().getRoomId(), 1);
    }
}

TEST_F(Rooms, AnObjectHeedsEveryEventButZeroWhileADoorHeedsOnlyThoseAboveZero) {
    constexpr int kPassed = 20;
    constexpr int kNotPassed = 21;
    state().saveEvent(kPassed);
    struct Gate {
        const char* key;
        std::optional<int> eventId;
        bool isBuilt;
        bool opens;
    };
    // The rows with -1 tell the two rules apart. The rock takes need -1 as an event that has not
    // passed and is not built, while the door ignores the number and opens. With needless -1 both
    // agree, since no such event has passed.
    for (const auto& [key, eventId, isBuilt, opens] : {
             Gate{"need", {}, true, true},
             {"need", 0, true, true},
             {"need", -1, false, true},
             {"need", kPassed, true, true},
             {"need", kNotPassed, false, false},
             {"needless", 0, true, true},
             {"needless", -1, true, true},
             {"needless", kPassed, false, false},
             {"needless", kNotPassed, true, true},
         }) {
        SCOPED_TRACE(std::string(key) + " " + (eventId ? std::to_string(*eventId) : "absent"));
        engine::ValueMap gate;
        if (eventId) gate.insert({{key, *eventId}});
        // The same condition goes to the door and to the rock, the only pushable in the room, so
        // the length of chairList tells whether it was built.
        standBeforeTheDoor(gate, {{"rock", {2, 2}, gate}});
        EXPECT_EQ(state().chairList.size(), isBuilt ? 1U : 0U);
        walk(Up);
        EXPECT_EQ(state().getRoomId(), opens ? 2 : 1);
        // Called even if the door stayed shut, so that a change under way is over before the next
        // round lays its room.
        waitForRoomChange();
    }
}

TEST_F(Rooms, AHiddenDoorIsFoundByExaminingAndStaysFound) {
    standBeforeTheDoor({{"isHidden", true}, {"objectId", 30}});
    walk(Up);
    EXPECT_FALSE(findByClass<Door>()->isOpen());
    // Examining finds the door but does not lead through it. The room is opened again before the
    // next step, so the finding has to be kept in the state.
    examine();
    EXPECT_EQ(state().getRoomId(), 1);

    resume({5, 10});
    walk(Up);
    EXPECT_EQ(state().getRoomId(), 2);
}

TEST_F(Rooms, TheWorldMapLeadsToAnEntranceOrElseTheCheckPoint) {
    addRoom(2, {{{"check_point", {2, 2}}, {"entrance", {8, 3}, {{"id", 4}, {"dir", "right"}}}}});
    // Entrance 4 exists, and its dir of right makes the hero look the other way, left. There is no
    // entrance 5, so the check point at (2, 2) takes its place.
    for (const auto& [entrance, arrival] : {std::pair{4, Grid{8, 3, Left}}, {5, Grid{2, 2, Down}}}) {
        state().setEntrance({.id = entrance, .room_id = 2});
        state().setBeforeScene(kSceneType::World);
        open(kSceneType::Main);
        step(2);
        EXPECT_EQ(state().getCurGrid(), arrival);
    }
}

TEST_F(Rooms, OneAutomaticEventStartsAtEachEntryAndMayUseTheStick) {
    addEvent(10, {{1, "touchEnd"}});
    enter({{{"all", {}, {{"event", 10}}},
            {"all", {}, {{"event", 11}, {"nosave", false}}},
            {"all", {}, {{"event", 12}}}}});
    EXPECT_TRUE(state().isPassedEvent(10));
    addEvent(11, {say(1, "Again.")});
    // Event 10 has passed, so this entry starts the next in line, 11. Event 12 has to wait,
    // because one entry starts one event.
    resume();
    EXPECT_EQ(talkText(), "Again.");
    EXPECT_FALSE(state().isPassedEvent(11) || state().isPassedEvent(12));
}

TEST_F(Rooms, PlaceholderTilesAreHiddenButNotAtTheLeftOrBottomEdge) {
    state().tileList = {{.id = 1, .tileId = 2}};
    enter({.tiles = {{"Tile_Objects", {3, 2}, 2}, {"Tile_Objects", {0, 2}, 2}, {"Tile_Objects", {4, 2}, 3}}});
    const engine::TileLayer& layer = *findByClass<engine::TileMap>()->layer("Tile_Objects");
    // The layer counts rows from the top and the plan from the bottom: in a room of 12 rows, row 2
    // is row 12 - 1 - 2 = 9 here. Tile 2 is in the tile list and is hidden, except in column 0;
    // tile 3 is not in it.
    EXPECT_FALSE(layer.isTileVisible(3, 9));
    EXPECT_TRUE(layer.isTileVisible(0, 9) && layer.isTileVisible(4, 9));
}

TEST_F(Rooms, ARoomWithoutAMapCanStillBeLeftForTheMenu) {
    state().tmxList.clear();
    resume();
    // There is no hero at this point, so input has to cope with a null one.
    examine();
    EXPECT_FALSE(scene().getMyChara());
    settle();
    EXPECT_EQ(std::ranges::count(shownTexts(), startUpText(StartUpText::LoadFailure)), 1);
    pressBack(); // The first closes the message.
    settle();
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(Rooms, AFollowersWaitGrowsWithTheLeadTheRoomAndItsPlaceInLine) {
    state().paramMap["minWait"] = 1;
    state().paramMap["maxWait"] = 4;
    state().roomMap[2].enemy_wait = 2;
    standBeforeTheDoor();
    for (const int y : {9, 5, 1}) {
        scene().startVorn(kMonster, "60");
        // Moves the monster just started, the last in the list, to leave 1, 5 and 9 cells between
        // it and the door at row 10.
        scene().getEnemies().back()->updateGrid({5, y});
    }
    // The followers are noted down at this call, so the test needs no wait for the change.
    scene().moveArea(2, 1, "");
    std::vector<float> waits;
    for (const CharaEntity& follower : state().followingEnemies) waits.push_back(follower.enterWait);
    // The lead gives a base between minWait and maxWait: 1.0, 2.4 and 4.0. The room's own 2 is
    // added, and each further place in line makes the sum a tenth longer: 3.0, 4.4 * 1.1 = 4.84
    // and 6.0 * 1.2 = 7.2.
    EXPECT_THAT(waits,
                testing::Pointwise(testing::FloatNear(0.001F), {1.0F + 2, (2.4F + 2) * 1.1F, (4.0F + 2) * 1.2F}));
}

TEST_F(Rooms, TurningBackBeforeTheMonsterIsThroughIsACatch) {
    fleeThroughTheDoor();
    // The menu button is hidden while the monster is after the hero; it is back when the monster
    // has stayed behind.
    EXPECT_FALSE(isShown("btn_menu"));
    walk(Down);
    EXPECT_TRUE(reaches(kSceneType::GameOver, 0.5F));
}

TEST_F(Rooms, BackInItsOwnRoomTheMonsterLiesInWait) {
    // Without this the turn back would end in a catch, as in the test before.
    state().setPlayerStory({.isMuteki = true});
    fleeThroughTheDoor();
    walk(Down);
    ASSERT_TRUE(waitUntil([&] { return cellOf(hero()) == Grid{5, 10}; }, 1));
    EXPECT_TRUE(monster().isVisible());
    // Cell (9, 9), the enemyWait position: with cells of 48 units this is (451.2, 432).
    EXPECT_EQ(monster().position(), (engine::Vec2{9 * 48 + 24 - 4.8F, 9 * 48}));
}

TEST_F(Rooms, ATiredMonsterStaysBehind) {
    state().charaMap[kMonster].life = 0.1F;
    // A heal at the door could give back the life that has to run out here.
    state().paramMap["roomChangeHeal"] = 0;
    fleeThroughTheDoor();
    wait(0.3F);
    EXPECT_TRUE(scene().getEnemies().empty());
    EXPECT_TRUE(isShown("btn_menu"));
}

TEST_F(Rooms, LeavingTheSceneCancelsTheRebuild) {
    addRoom(2, {{{"all", {}, {{"event", 10}}}}});
    standBeforeTheDoor();
    walk(Up);
    // Called after the door is taken and before room 2 is built. The old walls are already gone
    // and no new ones may follow, nor may event 10, which room 2 would start.
    scene().gameOver();
    ASSERT_TRUE(reaches(kSceneType::GameOver));
    EXPECT_FALSE(state().isPassedEvent(10));
    EXPECT_TRUE(state().wallGridMap.empty());
}

TEST_F(Rooms, NeitherKeyNorButtonInterruptsARoomChange) {
    standBeforeTheDoor();
    wait(0.3F);
    walk(Up);
    pressBack();
    tap("btn_menu");
    wait(0.5F);
    EXPECT_TRUE(isOn(kSceneType::Main));

    walk(Down);
    tap("btn_share");
    EXPECT_FALSE(findByClass<CSPopupShare>());
    // The second tap shows that the button works at other times, so the popup was held back by the
    // change alone.
    wait(0.6F);
    tap("btn_share");
    EXPECT_TRUE(findByClass<CSPopupShare>());
}

TEST_F(Rooms, NoEventIsSpentInARoomThatIsBeingLeft) {
    state().changeSpeed(5);
    // Both lie on the cell he is stepping onto: one fires on arrival, the other when examined.
    // Either would be marked as passed without its script being seen, as the room is about to go.
    enter({{{"mine", {5, 6}, {{"event", 10}}}, {"check", {5, 6}, {{"event", 11}}}}});
    hold(Up);
    ASSERT_TRUE(hero().isWalking());
    scene().moveArea(2, 1, "");
    step(4);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 6})) << "he ends his step and takes no other";
    release();
    examine();
    EXPECT_FALSE(state().isPassedEvent(10));
    EXPECT_FALSE(state().isPassedEvent(11));
}

TEST_F(Rooms, AHeroWhoRunsOnThroughADoorIsStoredOnTheFarSideAtOnce) {
    standBeforeTheDoor();
    hold(Up);
    // The stick is still held when the far room appears, so he may already be walking on. The
    // stored cell must be that of the far door and not the one he left.
    waitForRoomChange();
    pressBack();
    ASSERT_TRUE(reaches(kSceneType::Menu));
    EXPECT_TRUE(isSameCell(state().getCurGrid(), {3, 1}));
}

TEST_F(Rooms, AnAutomaticEventMayLeadOnToAThirdRoom) {
    addRoom(2, {{{"all", {}, {{"event", 10}}}}});
    addRoom(3, {});
    addEvent(10, {{1, "moveArea", 3}});
    standBeforeTheDoor();
    walk(Up);
    // Entering room 2 starts event 10, which asks for another change before the hero can do
    // anything.
    wait(0.5F);
    EXPECT_EQ(state().getRoomId(), 3);
}

TEST_F(Rooms, AScriptsMusicLastsForOneMoreRoom) {
    standBeforeTheDoor();
    scene().rain(true);
    walk(Up);
    waitForRoomChange();
    // The first change keeps what a script has started to play; the second, back to room 1, ends
    // it.
    EXPECT_TRUE(isPlaying("bgm_rain.mp3"));
    walk(Down);
    waitForRoomChange();
    EXPECT_FALSE(isPlaying("bgm_rain.mp3"));
}

} // namespace
