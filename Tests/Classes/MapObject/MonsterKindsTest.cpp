/*
 * Puts one monster into a large room and checks the way and the rhythm in which its kind moves.
 * `meet` builds the room and sets the monster off; `moves` then advances the game frame by frame
 * and turns each change of cell into a letter, noting the frames in between in `pauses`. A new
 * call of `moves` starts the pauses afresh, and the last one is 0 once the wanted number of steps
 * is reached.
 */
#include "Support/Exploration.h"

#include "Utils/GridUtil.h"

namespace {

using support::RoomPlan;
using Doll = Character::DollState;

class MonsterKinds : public support::Exploration {
protected:
    /// A large room with one monster of that kind, which has not had a turn yet.
    Character& meet(const std::string& ai, Grid monsterCell, Grid heroCell, RoomPlan plan = {}, int frames = 4) {
        // The size is set here whatever the plan says; the plan contributes its walls and things.
        plan.columns = plan.rows = 24;
        plan.things.push_back({"vorn_start", monsterCell});
        enter(plan, heroCell).startVorn(addMonster(ai, frames), "0");
        hunter = &monster();
        return *hunter;
    }

    /// Its next steps as L, R, U and D, and for each the frames until the step after it.
    std::string moves(size_t count) {
        std::string steps;
        pauses.clear();
        Grid last = hunter->getCurGrid();
        // The limit ends the loop for a monster that stands still, which then yields fewer letters
        // than were asked for.
        for (int frame = 0; frame < 1000 && steps.size() < count; ++frame) {
            step();
            // Counted before looking for a new step, so a pause includes the frame in which the
            // next step falls: changes of cell in frames 10 and 14 give 4.
            if (!pauses.empty()) ++pauses.back();
            const direction dir = KTUtils::GridUtil::getStepDirection(last, hunter->getCurGrid());
            if (dir == direction::None) continue;
            // The letters stand in the numeric order of `direction`, from 0 to 3, and must change
            // along with it.
            steps += "ULRD"[static_cast<int>(dir)];
            pauses.push_back(0);
            last = hunter->getCurGrid();
        }
        return steps;
    }

    // Holds a reference of its own, so the monster can still be asked after the scene has removed
    // it.
    engine::Ref<Character> hunter;
    std::vector<int> pauses;
};

TEST_F(MonsterKinds, TheOrdinaryOneWalksRoundAWallAtItsOwnPaceAndCatches) {
    // The walls close the direct way and the cell below it, so the monster goes up to row 6 and
    // along it until it is above the hero.
    meet("vorn", {5, 5}, {8, 5}, {.walls = {{6, 5}, {6, 4}}});
    EXPECT_FALSE(hunter->isVisible());
    EXPECT_EQ(moves(4), "URRR");
    EXPECT_THAT(pauses, testing::ElementsAre(4, 4, 4, 0));
    EXPECT_TRUE(hunter->isVisible());
    ASSERT_TRUE(reaches(kSceneType::GameOver));
    EXPECT_EQ(state().getKiller().first, hunter->getCharaEntity().id);
}

TEST_F(MonsterKinds, WithoutASpeedEntryItWalksLikeTheHero) {
    meet("vorn", {5, 5}, {15, 5}, {}, 0);
    EXPECT_EQ(moves(2), "RR");
    EXPECT_EQ(pauses[0], 15);
}

TEST_F(MonsterKinds, AFluzzoWalksRestsAndDashes) {
    meet("fluzzo", {2, 5}, {20, 5});
    EXPECT_EQ(moves(11), "RRRRRRRRRRR");
    // Five steps at 4 frames, a rest of 40 on top of the fifth, then a dash at 2 frames a step.
    EXPECT_THAT(pauses, testing::ElementsAre(4, 4, 4, 4, 4 + 40, 2, 2, 2, 2, 2, 0));
}

TEST_F(MonsterKinds, TheEagerFluzzoSkipsItsFirstRest) {
    meet("fluzzo1", {2, 5}, {20, 5});
    moves(7);
    EXPECT_THAT(pauses, testing::ElementsAre(4, 4, 4, 4, 4 + 1, 2, 0));
}

TEST_F(MonsterKinds, ADollDropsAheadOfTheHeroDashesAndRisesAgain) {
    meet("doll", {3, 15}, {10, 10, direction::Right}, {}, 1);
    ASSERT_TRUE(waitUntil([&] { return hunter->getDollState() == Doll::AboutToDrop; }));
    EXPECT_FALSE(hunter->isVisible());
    // The shadow falls two cells ahead of the hero, who looks to the right from 10,10.
    EXPECT_EQ(cellOf(*hunter), (Grid{12, 10}));

    // Under its shadow the hero is safe, and can walk through.
    walk(direction::Right, 3);
    EXPECT_EQ(hunter->getDollState(), Doll::Dropping);
    EXPECT_EQ(cellOf(hero()), (Grid{13, 10}));
    walk(direction::Up);
    ASSERT_TRUE(waitUntil([&] { return hunter->getDollState() == Doll::Landing; }));

    // The dash goes straight up column 12, past the hero who stands beside it in column 13.
    EXPECT_EQ(moves(5), "UUUUU");
    ASSERT_TRUE(waitUntil([&] { return hunter->getDollState() == Doll::Rising; }));
    EXPECT_TRUE(waitUntil([&] { return hunter->getDollState() == Doll::Unseen; }));
}

TEST_F(MonsterKinds, ADollDropsOntoAHeroWhoFacesAWall) {
    meet("doll", {3, 3}, {1, 5, direction::Left}, {}, 1);
    ASSERT_TRUE(waitUntil([&] { return hunter->getDollState() == Doll::Dropping; }));
    EXPECT_EQ(cellOf(*hunter), (Grid{1, 5}));
    EXPECT_TRUE(reaches(kSceneType::GameOver));
}

TEST_F(MonsterKinds, AStoppedDollGoesOnWithItsScript) {
    const int doll = meet("doll", {3, 15}, {10, 10}).getCharaEntity().id;
    run(10, {{1, "wait", 0, "30", doll}, {1, "save", 11, "", doll}}, 0.1F);
    run(12, {say(1, "Boo"), {1, "next"}});
    // The save stands behind a wait of 30 in the doll's queue. It is done two frames after the
    // stop, so stopping ends the wait without losing the rest.
    hunter->stop();
    step(2);
    EXPECT_TRUE(state().isPassedEvent(11));
}

TEST_F(MonsterKinds, AMouseFleesToItsFarthestRefugeAndLeavesWhenCaught) {
    addEvent(10, {say(1, "Got you.")});
    const engine::ValueMap refuge{{"posName", "mouseTarget"}};
    meet("mouse", {6, 5}, {4, 5},
         {{{"position", {3, 5}, refuge},
           {"position", {9, 5}, refuge},
           {"position", {6, 5}, {{"posName", "mouse"}, {"event", 10}}}}});
    // Four steps are asked for and three come, because the mouse stays at 9,5 until the frames run
    // out. That refuge is five cells from the hero, the other only one.
    EXPECT_EQ(moves(4), "RRR");
    // Twice the 4 frames that `meet` gave it.
    EXPECT_EQ(pauses[0], 8);

    hunter->catchPlayer(hero().getCurGrid(), "Wren", true);
    EXPECT_EQ(talkText(), "Got you.");
    wait(0.3F);
    EXPECT_TRUE(scene().getEnemies().empty());
}

TEST_F(MonsterKinds, TheLeftHandLinesUpAndStrikesDownTheColumn) {
    meet("hand_left", {7, 17}, {10, 10});
    // Two down and three to the right bring it above the hero in column 10, and five more down
    // reach him. Within the strike a step takes 3 frames instead of 4.
    EXPECT_EQ(moves(10), "DDRRRDDDDD");
    EXPECT_EQ(pauses[6], 3);
    EXPECT_TRUE(reaches(kSceneType::GameOver));
}

TEST_F(MonsterKinds, TheRightHandSwaysStrikesPastTheHeroAndRises) {
    meet("hand_right", {14, 15}, {2, 10});
    EXPECT_THAT(moves(8), testing::MatchesRegex("[LR]{8}"));
    // Nine steps down from row 15 end in row 6, four beyond the hero's row, before it climbs
    // again.
    EXPECT_EQ(moves(19), "DDDDDDDDDUUUUUUUUUU");
}

TEST_F(MonsterKinds, ARindokuComesDownAndCatchesOnItsWholeRow) {
    meet("rindoku", {3, 13}, {15, 10});
    // Three steps down lead to row 10, the hero's row. That is enough to catch him, though he is
    // twelve columns away.
    EXPECT_EQ(moves(3), "DDD");
    EXPECT_TRUE(reaches(kSceneType::GameOver, 1));
}

TEST_F(MonsterKinds, AWandererTakesFiveStepsInFiftyTurns) {
    meet("random", {12, 12}, {2, 2});
    moves(6);
    // A rest of 44 frames follows the fifth step on top of its usual 5. The letters are not
    // checked, since the way is random.
    EXPECT_THAT(pauses, testing::ElementsAre(5, 5, 5, 5, 5 + 44, 0));
}

TEST_F(MonsterKinds, AWalledInWandererStillPerformsItsScript) {
    // The corner and the two walls leave no free cell beside it, so it cannot take a step, yet its
    // queue must go on.
    const int id = meet("random", {1, 1}, {9, 9}, {.walls = {{2, 1}, {1, 2}}}).getCharaEntity().id;
    step(2);
    run(10, {{1, "save", 11, "", id}}, 0.1F);
    EXPECT_TRUE(state().isPassedEvent(11));
}

TEST_F(MonsterKinds, InAnInvincibleStoryTheyStopShortAndOnlyBlock) {
    state().setPlayerStory({.isMuteki = true});
    meet("vorn", {8, 5}, {5, 5});
    wait(1);
    walk(direction::Right);
    // It halts on the cell next to the hero, whose own step to the right is then blocked without
    // being a catch.
    EXPECT_EQ(cellOf(*hunter), (Grid{6, 5}));
    EXPECT_EQ(cellOf(hero()), (Grid{5, 5}));
    EXPECT_TRUE(isOn(kSceneType::Main));
}

} // namespace
