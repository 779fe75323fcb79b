/*
 * Plays scripted events in a room and checks which of their steps take effect, when and how often.
 * A step has a group, a keyword, a number, a text and a performer; a touch issues the next group,
 * and a step with a performer waits in that character's queue. `run` starts an event, `examine`
 * touches, and many tests then read `marks`, the flags that "save" steps leave. Reading the marks
 * wipes them, so a check covers only what happened since the one before.
 */
#include "Support/Exploration.h"

#include "Event/PopupTalkWindow.h"
#include "MapObject/Cells.h"

namespace {

using enum direction;
using support::Step;
using testing::ElementsAre;
using testing::IsEmpty;

class Script : public support::Exploration {
protected:
    Script() { enter({{{"chara", {8, 8}, {{"id", kStranger}}}}}); }

    /// A step that leaves a trace: event `number` (1 to 9) is passed.
    static Step mark(int group, int number, int performer = 0) { return {group, "save", number, "", performer}; }

    /// The marks that were left, which it wipes.
    std::vector<int> marks() {
        std::vector<int> numbers;
        // Only 1 to 9 are read and wiped, so flags with higher numbers, such as the 50 that the
        // gates test, outlive the call.
        for (int number = 1; number <= 9; ++number) {
            if (state().isPassedEvent(number)) numbers.push_back(number);
            state().nosaveEvent(number);
        }
        return numbers;
    }
};

TEST_F(Script, EachTouchIssuesOneGroupAndAGapEndsTheEvent) {
    // `run` issues group 1 itself, and the unknown keyword in it does no harm. There is no group
    // 3, so the second touch ends the event and group 4 is not reached.
    run(10, {mark(2, 2), mark(1, 1), mark(4, 4), {1, "no such keyword"}});
    EXPECT_THAT(marks(), ElementsAre(1));
    examine();
    examine();
    EXPECT_THAT(marks(), ElementsAre(2));
    // An event that has been played does not start again, so a further run needs a new number.
    EXPECT_FALSE(scene().startEvent(10) || scene().startEvent(0));
}

TEST_F(Script, ThereIsOneSkipFlagWithoutNesting) {
    // Each condition sets the one flag anew. 99 is not passed, so mark 1 is skipped; 10 counts as
    // passed while it is still running, so mark 2 is left; notif 10 skips mark 3 and endif clears
    // the flag for mark 4.
    run(10, {{1, "if", 99},
             mark(1, 1),
             {1, "if", 10},
             mark(1, 2),
             {1, "notif", 10},
             mark(1, 3),
             {1, "endif"},
             mark(1, 4),
             {1, "if", 0}});
    // The closing `if 0` left the flag set and it outlasts its event: mark 5 is skipped, until
    // `notIf 0` clears the flag for mark 6.
    run(11, {mark(1, 5), {1, "notIf", 0}, mark(1, 6)});
    EXPECT_THAT(marks(), ElementsAre(2, 4, 6));
}

TEST_F(Script, AnEndifIsCarriedOutDuringTheScanAndNotAgainByItsPerformer) {
    // Had the hero carried out the endif once more from his queue, he would have cleared the flag
    // that `if 99` set after it, and mark 2 would appear.
    run(10, {{1, "endif", 0, "", kHero}, {1, "if", 99}, mark(2, 2), {2, "endif"}}, 0.1F);
    examine();
    EXPECT_THAT(marks(), IsEmpty());
}

TEST_F(Script, AFailedGateBreaksToItsFollowUp) {
    // The text 9 names the follow-up event, which shows as mark 9 once it has been passed. Event
    // 50 is passed and 99 is not; 0 and 100 percent leave nothing to chance.
    const std::vector<std::pair<Step, bool>> gates{
        {{1, "need", 99, "9"}, false},
        {{1, "need", 50, "9"}, true},
        {{1, "needless", 50, "9"}, false},
        {{1, "needless", 99, "9"}, true},
        {{1, "if_leader_is", kFriend, "9"}, false},
        {{1, "if_leader_is", kHero, "9"}, true},
        {{1, "percent", 0, "9"}, false},
        {{1, "percent", 100, "9"}, true},
    };
    state().saveEvent(50);
    int eventId = 10;
    for (const auto& [gate, passes] : gates) {
        run(++eventId, {mark(2, 2), gate, mark(1, 1)});
        examine();
        // A gate that fails stops both mark 1 behind it and group 2, even though the screen is
        // touched again.
        EXPECT_EQ(marks(), passes ? std::vector({1, 2}) : std::vector({9})) << gate.type << ' ' << gate.content;
    }
    // A follow-up that is no number leads nowhere, and a plain break leaves no mark either, not
    // even the one queued for the hero ahead of it.
    run(30, {mark(2, 2), {1, "need", 99, "nonsense"}});
    run(31, {mark(2, 2), mark(1, 1, kHero), {1, "break"}});
    examine();
    EXPECT_THAT(marks(), IsEmpty());
}

TEST_F(Script, AQueuedBreakActsAtOnceInTheLastGroupAndElseAtTheNextTouch) {
    run(10, {{1, "need", 99, "9", kHero}, mark(1, 1, kHero)}, 0.1F);
    EXPECT_THAT(marks(), ElementsAre(9));

    // Group 2 is still to come here, so the break waits. The next touch then leads to event 9 and
    // not to mark 2.
    run(11, {{1, "need", 99, "9", kHero}, mark(2, 2)}, 0.1F);
    EXPECT_THAT(marks(), IsEmpty());
    examine();
    EXPECT_THAT(marks(), ElementsAre(9));
}

TEST_F(Script, APendingBreakDoesNotSwallowAnotherEvent) {
    // Event 10 is left with a break that waits for a touch; event 11 must neither be cut off by it
    // nor lead to event 9.
    run(10, {{1, "need", 99, "9", kHero}, mark(2, 2)}, 0.1F);
    run(11, {mark(1, 1)});
    EXPECT_THAT(marks(), ElementsAre(1));
}

TEST_F(Script, TheGroupAfterANextIsIssuedOnce) {
    // `next` issues the following group without a touch. Sounds are counted because a flag that is
    // set twice looks the same as one set once.
    run(10, {{1, "next"}, {2, "se", 0, "se_doa.mp3"}, {2, "next"}, {3, "se", 0, "se_closet.mp3"}});
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 1);
    EXPECT_EQ(timesPlayed("se_closet.mp3"), 1);
}

TEST_F(Script, AStepThatStartsAnotherEventEndsTheScan) {
    // Event 11 starts in the middle of group 1 of event 10, and the sound behind that step is then
    // left out.
    addEvent(11, {{1, "none"}, {1, "se", 0, "se_doa.mp3"}});
    run(10, {{1, "brightnessRefresh", 11}, {1, "se", 0, "se_closet.mp3"}});
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 1);
    EXPECT_EQ(timesPlayed("se_closet.mp3"), 0);
}

TEST_F(Script, APerformerTakesHisStepsInTurnWhileTouchesAndTheStickWait) {
    // Two steps down and one to the left take the stranger from 8,8 to 7,6. After mydir_stop he
    // faces down, although his last step was to the left.
    run(10, {{1, "speed", 0, "3", kStranger},
             {1, "move", 0, "left_stop", kStranger},
             {1, "move", 0, "down", kStranger},
             {1, "move", 0, "down", kStranger},
             {1, "move", 0, "left", kStranger},
             {1, "wait", 0, "1.5", kStranger},
             {1, "move", 0, "mydir_stop", kStranger},
             {1, "next", 0, "", kStranger},
             mark(2, 2)});
    // The stick is held while the performer is busy, and the hero must still be at 5,5 afterwards.
    hold(Right);
    wait(0.6F);
    release();
    EXPECT_EQ(cellOf(hero()), (Grid{5, 5}));
    EXPECT_THAT(marks(), IsEmpty());
    // Nobody touches the screen: group 2 comes from the `next` at the end of the stranger's own
    // queue.
    wait(0.3F);
    EXPECT_THAT(marks(), ElementsAre(2));
    EXPECT_EQ(scene().findChara(kStranger)->getCurGrid(), (Grid{7, 6, Down}));
}

TEST_F(Script, BadMovementsCompleteAllTheSame) {
    run(10,
        {{1, "speed", 0, "0", kHero},
         {1, "speed", 0, "fast", kHero},
         {1, "wait", 0, "long", kHero},
         {1, "anim", 0, "no_such_animation", kHero},
         {1, "speed", 0, "1000", kHero},
         {1, "move", 0, "up", kHero},
         mark(1, 1, kHero)},
        0.3F);
    // The mark is last in the hero's queue, so it proves that no bad value held the queue up. Even
    // at a speed of 1000 the step must end exactly on cell 5,6.
    EXPECT_THAT(marks(), ElementsAre(1));
    EXPECT_EQ(hero().position(), footOf({5, 6}));
}

TEST_F(Script, AStepForSomebodyAbsentIsDroppedAndAMovementTakesItsGroupAlong) {
    // For the absent 77 the first mark is dropped by itself, but the move also drops what follows
    // it in the group, so mark 3 is missing.
    run(10, {mark(1, 1, 77), mark(1, 2), {1, "move", 0, "up", 77}, mark(1, 3)}, 0.1F);
    EXPECT_THAT(marks(), ElementsAre(2));
}

TEST_F(Script, AQueuedStepMayReplaceItsOwnPerformer) {
    // The call runs from inside the queue of the character it replaces. Afterwards no animation
    // may still count as running, or the event would wait for ever.
    hero().animQueue.push_back({1, [&] { scene().changeMyChara(kFriend); }});
    run(10, {mark(2, 2)});
    step(2);
    EXPECT_EQ(hero().getCharaEntity().id, kFriend);
    EXPECT_FALSE(scene().isEventAnimationNow());
}

TEST_F(Script, StepsChangeItemsPartyEntrancesAndTouches) {
    // Dumping the rope takes it away but leaves the record that it was once held. The entrance
    // changes although its performer 77 is absent, and "silent" keeps the item sound from playing.
    run(10, {{1, "item", kKey, "silent"},
             {1, "item", kRope, "silent"},
             {1, "dump", kRope},
             {1, "join", kFriend},
             {1, "leave", kHero},
             {1, "entrance", 4, "", 77},
             {1, "dead", kMonster, "drowned"},
             {1, "touchAble", 0, "true"},
             mark(2, 2)});
    examine();
    EXPECT_TRUE(state().isGotItem(kKey, kHero) && !state().isGotItem(kRope, 0) && state().isGotOrUsedItem(kRope, 0));
    EXPECT_EQ(state().getLeader().id, kFriend);
    EXPECT_EQ(state().getPlayerAreaEntranceEntity(4).state, 1);
    EXPECT_EQ(state().getKiller().second, "drowned");
    EXPECT_THAT(marks(), IsEmpty());
    EXPECT_EQ(timesPlayed("se_get_item.mp3"), 0);

    run(11, {{1, "item", kRope}, {1, "gameover", kMonster, "dead"}});
    EXPECT_EQ(textOf("node_popup/text_name"), "Rope");
    EXPECT_TRUE(reaches(kSceneType::GameOver));
}

TEST_F(Script, SoundStepsPlayAndStop) {
    // The last field decides how an entry plays: true makes it the background music, false a
    // single sound.
    state().soundMap = {{1, {1, "bgm_rain.mp3", true}}, {2, {2, "se_doa.mp3", false}}};
    // The unknown sound 77 must not hold up the mark behind it in the hero's queue, and sound 0
    // stops the music.
    run(10, {{1, "sound", 1}, {1, "sound", 2}, {1, "sound", 77, "", kHero}, mark(1, 1, kHero), {2, "sound", 0}}, 0.1F);
    EXPECT_EQ(state().getBgmPath(), "bgm_rain.mp3");
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 1);
    EXPECT_THAT(marks(), ElementsAre(1));
    examine();
    EXPECT_FALSE(isPlaying("bgm_rain.mp3"));
}

TEST_F(Script, ACombineOffersItsUseOnlyToWhoHoldsTheItem) {
    state().combineMap = {{1, {.id = 1, .needItemId = kRope, .choiceA = "Tie", .choiceB = "Leave", .eventId = 9}}};
    run(10, {{1, "combine", 1}});
    EXPECT_EQ(talkText(), word("cantUseItem"));
    // With the rope in hand the two choices appear. btn_0 stands for choiceA, which starts event
    // 9.
    run(11, {{1, "item", kRope, "silent"}, {1, "combine", 1}});
    EXPECT_EQ(textOf("text_1"), "Leave");
    tapWhenReady("btn_0");
    wait(0.3F);
    EXPECT_THAT(marks(), ElementsAre(9));
}

TEST_F(Script, AChoiceMayLeadToAChoiceAndOnlyATapStartsAnOption) {
    addRoom(2, {});
    addEvent(10, {{1, "choice"}});
    // The number beside each option is the event that it starts: C leads to event 11 and its own
    // choice, where the single option leads to event 5.
    addChoices(10, {{"A", 1}, {"B", 2}, {"C", 11}, {"D", 4}});
    addEvent(11, {{1, "choice"}, {1, "nosave", 11}});
    addChoices(11, {{"Only", 5}});
    scene().startEvent(10);
    tapWhenReady("btn_2");
    wait(0.3F);
    // The second choice has one option, so the other buttons of the first must be gone.
    EXPECT_FALSE(isShown("btn_1"));
    tapWhenReady("btn_0");
    wait(0.3F);
    EXPECT_THAT(marks(), ElementsAre(5));

    run(12, {{1, "choice"}});
    EXPECT_FALSE(isShown("btn_0")) << "a choice without options";
    // Event 11 can start again because of its nosave step. Leaving the room must close the choice
    // without starting event 5.
    scene().startEvent(11);
    scene().moveArea(2, 1, "");
    waitForRoomChange();
    EXPECT_THAT(marks(), IsEmpty());
}

TEST_F(Script, ATapClosesTheLastLineAndTheSameLineTwiceClosesItToo) {
    run(10, {say(1, "One."), say(2, "Two.", -1)}, 0.3F);
    EXPECT_EQ(textOf("text_name"), "Wren");
    examine();
    wait(0.3F);
    EXPECT_EQ(talkText(), "Two.");
    EXPECT_FALSE(isShown("text_name"));
    examine();
    wait(0.3F);
    EXPECT_EQ(talkText(), "");

    // Both lines are in group 1, with no touch between them; the repeated one closes the window
    // instead of showing again.
    run(11, {{1, "im_speak", 77, "Echo."}, {1, "im_speak", 77, "Echo."}}, 0.3F);
    EXPECT_EQ(talkText(), "");
}

TEST_F(Script, ALineWhoseSpeakerTheCastLacksShowsWithNoNameOnceAGameHasBegun) {
    // The cast is 1, 2, 3 and 5.
    state().initPlayer(1, "Ada");
    run(10, {say(1, "Who goes there?", 4)}, 0.3F);
    EXPECT_EQ(talkText(), "Who goes there?");
    EXPECT_FALSE(isShown("text_name"));
    EXPECT_FALSE(isShown("face"));
}

TEST_F(Script, AfterAHideThatEndedAtOnceTheSameSpeakerIsSeenAgain) {
    scene().talkWindow->hide(false);
    run(10, {say(1, "One."), {1, "hideTalk"}}, 0.3F);
    // The speaker is the same as in event 10, so a window that refreshed only on a change of
    // speaker would stay empty.
    run(11, {say(1, "Two.")}, 0.3F);
    EXPECT_EQ(talkText(), "Two.");
}

} // namespace
