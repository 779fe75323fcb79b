/*
 * Sets monsters on the hero in a small room and takes the game-over screen as proof of a catch.
 * enter lays out the room from named things, startVorn sends a monster in at a start point after
 * the given wait, and the tests then let time pass and compare cells. The hero begins at 5,5, and
 * going up raises the second number.
 */
#include "Support/Exploration.h"

namespace {

using enum direction;
using Chase = support::Exploration;

TEST_F(Chase, WhileTheHeroIsOnASafeCellTheMonsterGoesHomeAndHides) {
    enter({{{"safe", {5, 5}}, {"vorn_start", {7, 5}}, {"vorn_home", {9, 9}}}}).startVorn(kMonster, "0");
    wait(2);
    EXPECT_EQ(cellOf(monster()), (Grid{9, 9}));
    EXPECT_FALSE(monster().isVisible());
    // One step takes him off the safe cell, and the hidden monster must take up the chase again.
    walk(Up);
    EXPECT_TRUE(reaches(kSceneType::GameOver));
}

TEST_F(Chase, ANearerPartnerIsCaughtInTheHerosPlace) {
    state().setPartnerId(kFriend);
    enter({{{"vorn_start", {5, 1}}}});
    // Two steps up put the partner between the hero and the monster, which comes from below. The
    // unreadable wait must not keep it from starting.
    walk(Up, 2);
    scene().startVorn(kMonster, "no number");
    ASSERT_TRUE(reaches(kSceneType::GameOver));
    EXPECT_EQ(state().getKilledName(), "Tam");
}

TEST_F(Chase, WhileALineIsShownMonstersNeitherMoveNorTire) {
    enter({{{"vorn_start", {5, 7}}}}).startVorn(kMonster, "0");
    run(10, {say(1, "Wait.")}, 2);
    EXPECT_EQ(cellOf(monster()), (Grid{5, 7}));
    EXPECT_EQ(monster().getCharaEntity().life, 12);
    // Examining closes the line, and only then does the chase go on.
    examine();
    EXPECT_TRUE(reaches(kSceneType::GameOver));
}

TEST_F(Chase, WalkingIntoAMonsterIsACatchAndTheHeroTakesNoStep) {
    // The long wait keeps the monster from moving, so the catch can only come from the hero's own
    // step.
    enter({{{"vorn_start", {6, 5}}}}).startVorn(kMonster, "60");
    monster().setVisible(true);
    // Holds the hero beyond the change of scene, so that his cell can still be read.
    const engine::Ref<Character> victim = &hero();
    hold(Right);
    EXPECT_TRUE(reaches(kSceneType::GameOver));
    EXPECT_EQ(cellOf(*victim), (Grid{5, 5}));
}

TEST_F(Chase, AnUnknownMonsterIsTheDefaultOneAndPressesItsPlates) {
    // The unknown id falls back to the default monster and to the start point without an id. Of
    // the two plates on its way, the one bound to object 77 must stay unpressed.
    enter({{{"vorn_start", {9, 5}},
            {"vorn_start", {1, 1}, {{"id", 77}}},
            {"vorn_weight", {8, 5}, {{"event", 10}, {"objectId", 77}}},
            {"vorn_weight", {8, 5}, {{"event", 11}, {"dir", "left"}}}}})
        .startVorn(4242, "0");
    wait(0.25F);
    EXPECT_EQ(monster().getCharaEntity().id, kMonster);
    EXPECT_FALSE(state().isPassedEvent(10));
    EXPECT_TRUE(state().isPassedEvent(11));
}

TEST_F(Chase, TwoMonstersOnOneCellPart) {
    // The larger room leaves the pair far enough from the hero to part before a catch.
    enter({.things = {{"vorn_start", {15, 15}}}, .columns = 20, .rows = 20});
    for (int i = 0; i < 2; ++i) scene().startVorn(kMonster, "0");
    wait(1.5F);
    EXPECT_NE(cellOf(monster(0)), cellOf(monster(1)));
}

TEST_F(Chase, NobodyIsCaughtUnderTheEnding) {
    enter({{{"vorn_start", {5, 10}}}}).startVorn(kMonster, "0");
    // The hero runs towards the monster while the ending begins.
    hold(direction::Up);
    scene().gameclear(1);
    EXPECT_TRUE(reaches(kSceneType::Clear, 20));
}

} // namespace
