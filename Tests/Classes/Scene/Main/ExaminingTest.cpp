/*
 * Builds small rooms with enter() and checks what a touch does in them, reading the outcome from
 * the state, the played sounds, the log and the shown texts. Examining covers short taps on cells,
 * figures and items, while Holding covers prompts that are filled by keeping the finger down.
 * Popups and talk windows take frames to open and close, so the waits between two taps belong to
 * the scenario.
 */
#include "Support/Exploration.h"

#include "MapObject/Item.h"
#include "Popup/PopupLongTap.h"

namespace {

using enum direction;

class Examining : public support::Exploration {
protected:
    // The wait after the tap lets the popup go away, so that a following examine() meets the room
    // again.
    void closeGetPopup() {
        tapWhenReady("btn_close");
        wait(0.3F);
    }
};

TEST_F(Examining, EveryCellThatFitsAnswersInItsOrder) {
    for (const int id : {10, 11, 12, 13}) addEvent(id, {{1, "se", 0, id == 10 ? "se_doa.mp3" : "se_closet.mp3"}});
    // The hero stands at {5, 5} facing up, so the cell that wants "left" cannot answer. Three of
    // the four events play se_closet.mp3, and its single entry in the expected list shows that two
    // of them kept silent. Event 10 alone plays se_doa.mp3 and comes last because of its order of
    // 2.
    enter({{{"check", {5, 5}, {{"event", 10}, {"order", 2}}},
            {"check", {5, 5}, {{"event", 11}, {"dir", "up"}}},
            {"check", {5, 5}, {{"event", 12}, {"dir", "left"}}},
            {"check", {5, 5}, {{"event", 13}, {"needless", 11}}}}});
    // ElementsAre compares the whole list, so sounds from entering the room must not be in it.
    sounds.clear();
    examine();
    EXPECT_THAT(sounds, testing::ElementsAre(testing::EndsWith("se_closet.mp3"), testing::EndsWith("se_doa.mp3")));
}

TEST_F(Examining, ATapThatIsDownAndUpWithinOneFrameExaminesOnce) {
    // Event 10 has to run again on the second tap, hence the nosave entry; a spent event would
    // leave the count at 1.
    addEvent(10, {{1, "nosave", 10}, {1, "se", 0, "se_doa.mp3"}});
    enter({{{"check", {5, 5}, {{"event", 10}}}}});
    quickTap();
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 1);
    quickTap();
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 2);
}

TEST_F(Examining, AScriptThatEndsTheTouchDoesNotExamineAgain) {
    // The script ends the very touch that started it. As the event is repeatable, a second
    // examination by that touch would show as a count of 2.
    addEvent(10, {{1, "nosave", 10}, {1, "se", 0, "se_doa.mp3"}, {1, "touchEnd"}});
    enter({{{"check", {5, 5}, {{"event", 10}}}}});
    examine();
    EXPECT_EQ(timesPlayed("se_doa.mp3"), 1);
}

TEST_F(Examining, AStandingFigureTurnsTalksAndIsSilencedByTheNextTap) {
    enter({{{"chara", {5, 6}, {{"id", kStranger}, {"dir", "left"}, {"text", "Mind the tide, $MY_CHARA."}}}}});
    examine();
    wait(0.3F);
    EXPECT_EQ(talkText(), "Mind the tide, Wren.");
    EXPECT_EQ(textOf("text_name"), "Keeper");
    // The figure was placed facing left and stands above the hero, so facing him means Down.
    EXPECT_EQ(scene().findChara(kStranger)->getLastDir(), Down);
    screenshot("room_talk");
    examine();
    wait(0.3F);
    EXPECT_EQ(talkText(), "");
}

TEST_F(Examining, ObjectsThatNameNoRecordAreLoggedAndSkipped) {
    // One error is expected for each of the three objects, and the room still loads without them.
    enter({{{"item", {5, 6}, {{"id", 77}}}, {"chara", {5, 4}, {{"id", 77}}}, {"long_check", {5, 5}, {{"id", "x"}}}}});
    examine();
    EXPECT_EQ(log.errors().size(), 3U);
    EXPECT_FALSE(findByClass<Item>());
    EXPECT_FALSE(state().isGotOrUsedItem(1, 0));
}

TEST_F(Examining, TwoItemsInReachAreTakenOneTapEachWithTheirEvents) {
    // The key lies in front of the hero and the rope under his feet, so both are in reach of the
    // same tap.
    enter({{{"item", {5, 6}, {{"id", kKey}, {"event", 10}}}, {"item", {5, 5}, {{"id", kRope}, {"event", 11}}}}});
    examine();
    wait(0.3F);
    screenshot("popup_get");
    EXPECT_EQ(textOf("node_popup/text_name"), "Key");
    // Both halves must be false: the first tap leaves the rope alone, and the key's event waits
    // until its popup is closed.
    EXPECT_FALSE(state().isGotItem(kRope, 0) || state().isPassedEvent(10));
    closeGetPopup();
    EXPECT_TRUE(state().isPassedEvent(10));

    examine();
    closeGetPopup();
    EXPECT_TRUE(state().isGotItem(kRope, 0) && state().isPassedEvent(11));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Examining, ATakenSpotStaysEmptyWhenTheItemIsUsedUpOrTheLightChanges) {
    enter({{{"item", {5, 6}, {{"id", kKey}}}}});
    examine();
    closeGetPopup();
    // With the key gone from the bag, only the memory of having taken it can keep the spot empty.
    run(10, {{1, "dump", kKey}});
    scene().updateDark(MainScene::Darkness::Normal, 1);
    examine();
    EXPECT_FALSE(findByClass<Item>()->isVisible());
    EXPECT_FALSE(state().isGotItem(kKey, 0));
    resume();
    // Within the same visit the item exists but is hidden; once the room is built again, it is not
    // created at all.
    EXPECT_FALSE(findByClass<Item>());
}

TEST_F(Examining, RaisedItemsAreReachedAcrossTheDeskAndHighOnesFromAChair) {
    // The wall at {5, 6} stands for the desk, so both items lie two cells ahead of the hero at {5,
    // 5}.
    enter({.things = {{"item", {5, 7}, {{"id", kKey}, {"state", "desk"}}},
                      {"item", {5, 7}, {{"id", kRope}, {"state", "high"}}}},
           .walls = {{5, 6}, {5, 7}}});
    examine();
    closeGetPopup();
    // This tap must take nothing: the rope is still out of reach until setHighPos().
    examine();
    EXPECT_TRUE(state().isGotItem(kKey, 0));
    EXPECT_FALSE(state().isGotItem(kRope, 0));
    hero().setHighPos();
    examine();
    EXPECT_TRUE(state().isGotItem(kRope, 0));
}

TEST_F(Examining, AnItemSpotWantsItsCellAndFacing) {
    enter({{{"itemSpot", {5, 5}, {{"itemId", kKey}, {"dir", "up"}}}}});
    EXPECT_TRUE(scene().isOnItemSpot(kKey));
    EXPECT_FALSE(scene().isOnItemSpot(kRope));
    // The cell stays the same and only the facing differs, which is enough to leave the spot.
    resume({5, 5, Left});
    EXPECT_FALSE(scene().isOnItemSpot(kKey));
}

class Holding : public support::Exploration {
protected:
    static constexpr int kCrank = 4;

    // The record must be in longTapMap before enter(), as a long_check without a record is
    // skipped. The cell's complete_id 10 and the record's completeEventId 20 differ, so a test can
    // tell which of them was started.
    void standAtTheCrank(bool isResumable, float rate) {
        state().longTapMap[kCrank] = {.id = kCrank,
                                      .first_text = "Press and hold to turn the crank.",
                                      .progress_text = "Turning…",
                                      .is_save = isResumable,
                                      .rate = rate,
                                      .completeEventId = 20,
                                      .longTapEvents = {{.event_id = 11, .progress = 0.5F}}};
        enter({{{"long_check", {5, 5}, {{"id", kCrank}, {"complete_id", 10}}}}});
    }

    // Steps one frame less than asked for, because a press followed directly by a release already
    // lasts one frame.
    void holdFor(int frames) {
        press({320, 700});
        step(frames - 1);
        release();
    }
};

TEST_F(Holding, AHoldReportsItsMilestoneAndStartsTheCellsEvent) {
    standAtTheCrank(false, 2);
    examine();
    EXPECT_EQ(textOf("text_tap"), "Press and hold to turn the crank.");
    press({320, 700});
    // At a rate of 2 this is well past the milestone at 0.5 but short of the end, so event 11 runs
    // and event 10 does not.
    step(35);
    screenshot("room_long_tap");
    release();
    EXPECT_TRUE(state().isPassedEvent(11));
    EXPECT_FALSE(isShown("text_tap"));

    examine();
    // At this rate 50 frames fall just short and 51 suffice. Had the earlier hold been kept, 50
    // would have been more than enough.
    holdFor(50);
    EXPECT_FALSE(state().isPassedEvent(10)) << "it began again from nothing";
    examine();
    holdFor(51);
    EXPECT_TRUE(state().isPassedEvent(10));
    EXPECT_FALSE(state().isPassedEvent(20) || isShown("text_tap"));
}

TEST_F(Holding, AHoldReleasedAtTheLastMomentCanBeFinishedButOnlyOnce) {
    standAtTheCrank(true, 0.5F);
    examine();
    // At a rate of 0.5 the hold ends just before completion. Progress is kept this time, so three
    // more frames finish what would otherwise take about 200.
    holdFor(199);
    EXPECT_FALSE(state().isPassedEvent(10));
    examine();
    holdFor(3);
    EXPECT_TRUE(state().isPassedEvent(10));
    examine();
    EXPECT_FALSE(isShown("text_tap"));
}

TEST_F(Holding, APromptThatAScriptOpenedStartsTheMasterRecordsEvent) {
    standAtTheCrank(false, 50);
    // Opened directly and not through the cell, the prompt knows nothing of complete_id 10 and
    // falls back on event 20.
    scene().longCheck(EventStartType::Tap, state().longTapMap[kCrank]);
    holdFor(3);
    EXPECT_TRUE(state().isPassedEvent(20));
    EXPECT_FALSE(state().isPassedEvent(10));
}

TEST_F(Examining, ATapWhileTheLineFadesOutEndsTheFadeAndTheNextExamines) {
    // A second tap 0.2 s after closing the line: at five drawn frames a second, each of which makes up for four frames
    // of game time at the most, the window is still fading out then.
    constexpr int kReactionFrames = 4;
    // Each round runs this event with its first and its last click, and the room is entered twice
    // for it, so it must not be spent.
    addEvent(10, {{1, "nosave", 10}, say(1, "A cupboard.")});
    const support::Thing cupboard{"check", {5, 5}, {{"event", 10}}};
    const support::Thing keeper{"chara", {5, 6}, {{"id", kStranger}, {"dir", "down"}, {"text", "Mind the tide."}}};
    for (const auto& [thing, line] : {std::pair{cupboard, "A cupboard."}, {keeper, "Mind the tide."}})
        for (const int clickFrames : {0, 1}) {
            enter({{thing}});
            // A length of 0 puts down and up into the same frame; a length of 1 lets the release
            // come a frame later.
            const auto click = [&] {
                if (clickFrames == 0) return quickTap();
                press({320, 700});
                release();
            };
            click();
            wait(0.3F);
            click(); // Closes it.
            step(kReactionFrames);
            click(); // Meant for the window, which is still fading out.
            wait(0.3F);
            EXPECT_EQ(talkText(), "") << "with a click of " << clickFrames << " frames";
            click();
            wait(0.3F);
            EXPECT_EQ(talkText(), line) << "with a click of " << clickFrames << " frames";
        }
}

TEST_F(Examining, ATouchThatOnlyAdvancesTheScriptLeavesTheNextTapToExamine) {
    addEvent(10, {{1, "nosave", 10}, say(1, "A cupboard.")});
    enter({{{"chara", {5, 6}, {{"id", kStranger}, {"dir", "down"}, {"text", "Mind the tide."}}},
            {"check", {5, 5}, {{"event", 10}, {"dir", "right"}}}}});
    // The first group shows a line and the second turns the hero right, the only facing in which
    // the cupboard's cell answers.
    run(20, {say(1, "Listen."), {2, "move", 0, "right_stop", kHero}}, 0.3F);
    examine(); // Facing the keeper, who answers the touch-down; the touch itself only runs the turn.
    wait(0.5F);
    // Had the earlier touch also examined the cupboard after the turn, this tap would close its
    // line and the text would be empty.
    examine();
    wait(0.3F);
    EXPECT_EQ(talkText(), "A cupboard.");
}

} // namespace
