/*
 * Moves the hero by touch and checks his steps, the cells that react to him, his companions, the
 * camera and rooms that scroll on without end. Tests that need exact timing go frame by frame with
 * step(), the others cell by cell with walk(). Two views of the hero are compared: the position of
 * his node, which moves smoothly, and the cell kept in the state. A cell is 48 units wide, and
 * rows count upwards, so walking down lowers the row and scroll rooms reach into negative rows.
 */
#include "Support/Exploration.h"

#include "Engine/TileMap/TileMap.h"
#include "MapObject/Cells.h"
#include "MapObject/GamePad.h"

namespace {

using engine::Vec2;
using enum direction;

class Walking : public support::Exploration {
protected:
    engine::Node& mapNode() { return *findByClass<engine::TileMap>()->parent(); }
};

TEST_F(Walking, UnderAHeldStickStepsFollowWithNoGapAndEndOnACell) {
    enter({}, {2, 5});
    hold(Right);
    // A cell takes 15 frames of 3.2 units, so three cells end at frame 45. hold() already accounts
    // for the first frame, which is why the position is checked before step().
    for (int frame = 1; frame < 45; ++frame) {
        EXPECT_NEAR(hero().position().x, footOf({2, 5}).x + 3.2F * static_cast<float>(frame), 0.01);
        step();
    }
    release();
    EXPECT_EQ(state().getCurGrid(), (Grid{5, 5, Right}));
    EXPECT_EQ(state().getWalkCount(), 3);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Walking, EveryQuickDragIsAStepAndTheLastOneLeadsThroughTheDoor) {
    constexpr float kReaction = 0.3F; // From seeing the hero arrive to the next drag.
    addRoom(2, {door(1, {3, 1}, "down", 1, 7)});
    enter({door(7, {5, 8}, "up", 2, 1)}, {5, 5, Up});
    for (const int row : {6, 7, 8}) {
        flickTo(Up);
        EXPECT_EQ(cellOf(hero()), (Grid{5, row}));
        wait(kReaction);
    }
    // He already stands on the door's cell, (5, 8), so this drag leads out of the room and not to
    // row 9.
    flickTo(Up);
    waitForRoomChange();
    EXPECT_EQ(state().getRoomId(), 2);
}

TEST_F(Walking, TheStickHasADeadZoneAndTiesGoUpOrDown) {
    state().editPlayerEntity().fixed_gamepad = 1;
    enter();
    const Vec2 centre{320, 700};
    press(centre);
    // A drag of about 17.6 units, which must not yet move him.
    slide(centre + Vec2{12, 12.9F});
    EXPECT_FALSE(hero().isWalking());
    // Equally far to the left and down. The tie goes to the vertical, so he ends at (5, 4) and not
    // at (4, 5).
    slide(centre + Vec2{-200, -200});
    step(5);
    EXPECT_EQ(cellOf(hero()), (Grid{5, 4}));
    EXPECT_EQ(findByClass<GamePad>()->position(), centre);
}

TEST_F(Walking, TheStickShowsOnlyForADragAndTrailsTheFinger) {
    state().editPlayerEntity().enable_gamepad = 1;
    enter();
    press({300, 700});
    // 50 units are too short for the stick to appear.
    slide({350, 700});
    EXPECT_FALSE(isShown("pad_body"));
    slide({500, 700});
    wait(0.3F);
    EXPECT_TRUE(isShown("pad_body"));
    // The stick started at 300 and has been pulled along to about 43 units behind the finger at
    // 500.
    EXPECT_NEAR(findByClass<GamePad>()->position().x, 457, 7);
    screenshot("room_stick");
    release();
    wait(0.3F);
    EXPECT_FALSE(isShown("pad_body"));
    EXPECT_FALSE(findNode("ripple"));
}

TEST_F(Walking, WallsOneWayCellsAndFiguresOnlyTurnTheHero) {
    enter(
        {.things = {{"plane", {6, 5}, {{"dir", "left"}}}, {"chara", {5, 4}, {{"id", kStranger}}}}, .walls = {{5, 6}}});
    // Up meets the wall at (5, 6), Right the one-way cell at (6, 5) and Down the figure at (5, 4).
    // In each case the cell stays and the facing changes.
    for (const direction dir : {Up, Right, Down}) {
        walk(dir);
        step(2);
        EXPECT_EQ(state().getCurGrid(), (Grid{5, 5, dir}));
    }
}

TEST_F(Walking, FloorTriggersFireOnArrivalForTheirFacingAndGate) {
    addEvent(10, {say(1, "Creak.")});
    enter({{{"mine", {5, 6}, {{"event", 10}, {"dir", "left"}}},
            {"mine", {5, 6}, {{"event", 11}, {"need", 0}}},
            {"vorn", {5, 6}, {{"enemy_id", kMonster}, {"need", 10}}},
            {"vorn_start", {1, 1}}}});
    // He arrives facing up, while the first trigger wants left; the need of 0 keeps the second
    // silent.
    walk(Up);
    walk(Right);
    EXPECT_FALSE(state().isPassedEvent(10) || state().isPassedEvent(11));
    // The same cell entered facing left. The monster does not start yet, as it needs event 10,
    // which only this arrival sets off.
    walk(Left);
    EXPECT_EQ(talkText(), "Creak.");
    EXPECT_TRUE(scene().getEnemies().empty());

    walk(Up);
    // Event 10 has passed by now, so coming back onto (5, 6) starts the monster.
    walk(Down);
    EXPECT_EQ(scene().getEnemies().size(), 1U);
    EXPECT_TRUE(isPlaying("bgm_enemy.mp3"));
}

TEST_F(Walking, APlacedHeroGivesUpHisStep) {
    enter();
    hold(Right);
    release();
    // The step begun above is still under way. If it went on, it would carry him off the cell he
    // has been placed on.
    hero().updateGrid({2, 2});
    wait(0.5F);
    EXPECT_EQ(hero().position(), footOf({2, 2}));
}

TEST_F(Walking, ThePartnerFollowsIsPassedAndIsDismissed) {
    enter({{{"partner_show", {5, 5}, {{"id", kFriend}}}, {"partner_hide", {6, 5}}}});
    examine();
    ASSERT_TRUE(scene().getPartner());
    walk(Right, 2);
    wait(0.5F);
    EXPECT_EQ(cellOf(*scene().getPartner()), (Grid{6, 5}));
    EXPECT_TRUE(scene().getPartner()->isVisible());

    // He turns back onto (6, 5), where the partner stands, so the partner must not block him. The
    // same cell holds partner_hide.
    walk(Left);
    examine();
    step();
    EXPECT_FALSE(scene().getPartner() || scene().findChara(kFriend));
}

TEST_F(Walking, ACellChangesTheHeroWhoKeepsTheRoomsCells) {
    enter({{{"change_my_chara", {5, 5}, {{"id", kFriend}, {"if_leader_is", kHero}}},
            {"check", {5, 5}, {{"event", 10}, {"order", 2}}},
            {"partner_show", {5, 6}, {{"id", kFriend}}}}});
    // One examine works through both entries of the cell. The check comes second, after the hero
    // has been replaced, and still has to be found for the new one.
    examine();
    EXPECT_EQ(hero().getCharaEntity().id, kFriend);
    EXPECT_EQ(state().getLeader().id, kFriend);
    EXPECT_TRUE(state().isPassedEvent(10));

    // Asked to follow, the leader hands the lead back.
    walk(Up);
    examine();
    EXPECT_EQ(hero().getCharaEntity().id, kHero);
    EXPECT_EQ(scene().getPartner()->getCharaEntity().id, kFriend);
}

TEST_F(Walking, ASideStoryStartsWithItsOwnHero) {
    state().setPlayerStory({.id = 2, .mainCharaId = kStranger});
    enter();
    EXPECT_EQ(hero().getCharaEntity().id, kStranger);
}

TEST_F(Walking, TheCameraCentresTheHeroWithinItsBounds) {
    enter({.columns = 20, .rows = 10}, {1, 1});
    // Centring cell (1, 1) would give (248, 520); the bounds stop the map at (48, 384).
    EXPECT_EQ(mapNode().position(), (Vec2{48, 384}));
    hero().updateGrid({10, 5});
    step();
    // The middle of column 10 is 10 * 48 + 24 = 504 and the foot of row 5 is 5 * 48 = 240. Taken
    // from (320, 568), they put the hero in the centre.
    EXPECT_EQ(mapNode().position(), (Vec2{320 - 504, 568 - 240}));
    hero().updateGrid({18, 9});
    step();
    // Centring would give (-568, 136), beyond the bounds on both axes.
    EXPECT_EQ(mapNode().position(), (Vec2{-436, 172}));
}

TEST_F(Walking, AScrollRoomRecyclesItsMapsUntilTheGoal) {
    support::RoomPlan shaft{.things = {{"vorn_start", {5, 18}}}, .rows = 20};
    for (int x = 1; x < 11; ++x) {
        // Tile 0 clears the wall from the top and bottom rows, so that maps set below one another
        // join into one open shaft. Column 0 keeps its wall, which the checks below look for.
        for (const int y : {0, 19}) shaft.tiles.push_back({"Tile_Wall", {x, y}, 0});
    }
    addRoom(2, shaft);
    state().scrollMapList = {{.room_id = 1, .tmx_id = 1},
                             {.room_id = 1, .tmx_id = 2},
                             {.room_id = 1, .tmx_id = 2, .goal_no = 3, .goal_event_id = 10}};
    addEvent(10, {say(1, "Daylight!")});
    enter(shaft, {5, 10}).startVorn(addMonster("rindoku", 16), "0");
    // Each map has 20 rows: the first covers 0 to 19 and the second -20 to -1, so at the start the
    // side wall ends at row -20.
    EXPECT_TRUE(state().isExistsWall({0, -20}, {1, -20}, true, 0));
    EXPECT_FALSE(state().isExistsWall({0, -21}, {1, -21}, true, 0));

    hold(Down);
    ASSERT_TRUE(waitUntil([&] { return talkText() == "Daylight!"; }, 20));
    // Row -60 ends the fourth place, one beyond the goal at 3. Row -20 is empty, because the map
    // that stood there has been moved down.
    EXPECT_TRUE(state().isExistsWall({0, -60}, {1, -60}, true, 0));
    EXPECT_FALSE(state().isExistsWall({0, -20}, {1, -20}, true, 0));
}

TEST_F(Walking, AScrollRoomOfManyMapsBuildsThemAllAndScrollsOnToAGoalThatComesLast) {
    support::RoomPlan shaft{.things = {{"vorn_start", {5, 18}}}, .rows = 20};
    for (int x = 1; x < 11; ++x) {
        for (const int y : {0, 19}) shaft.tiles.push_back({"Tile_Wall", {x, y}, 0});
    }
    addRoom(2, shaft);
    state().scrollMapList.assign(40, {.room_id = 1, .tmx_id = 2});
    state().scrollMapList.push_back({.room_id = 1, .tmx_id = 2, .goal_no = 42, .goal_event_id = 10});
    addEvent(10, {say(1, "Daylight!")});
    enter(shaft, {5, 10}).startVorn(addMonster("rindoku", 16), "0");
    EXPECT_EQ(std::ranges::count_if(mapNode().children(),
                                    [](const auto& child) { return dynamic_cast<engine::TileMap*>(child.get()); }),
              41);

    // The goal lies beyond the forty maps, so the first three go round below the others before it is reached.
    hold(Down);
    ASSERT_TRUE(waitUntil([&] { return talkText() == "Daylight!"; }, 60));
    // Place n ends at row -20 * (n - 1). Row -840 thus ends place 43, one beyond the goal at 42;
    // row -40 ends place 3, which has been emptied, and row -60 place 4, which still stands.
    EXPECT_TRUE(state().isExistsWall({0, -840}, {1, -840}, true, 0));
    EXPECT_FALSE(state().isExistsWall({0, -40}, {1, -40}, true, 0));
    EXPECT_TRUE(state().isExistsWall({0, -60}, {1, -60}, true, 0));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
