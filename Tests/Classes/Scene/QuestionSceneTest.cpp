/*
 * Plays scripted questions with simulated taps, drags and key presses, and checks how far the
 * script gets and which event speaks on the return to the main scene. The fixture puts one
 * question and its steps into the game state and opens the scene on it. Steps with one group
 * number run together, and a tap, an answer or a solved board leads on to the next group. The
 * puzzle tests write a small map first, whose path the puzzle step carries. The last test needs no
 * question and drives the gesture listener alone.
 */
#include "Scene/QuestionActionScene.h"
#include "Support/Exploration.h"

namespace {

using engine::Vec2;
using support::Step;

constexpr int kQuestion = 50;
constexpr int kScript = 5000;
constexpr int kRight = 5001;
constexpr int kWrong = 5002;
constexpr Vec2 kEmptySpot{320, 1000};

// Starts each test in room 1 with one event for a right answer and one for a wrong one. Their
// lines differ, so the talk after the return tells which of them ran.
class Questions : public support::Exploration {
protected:
    Questions() {
        addRoom(1, {});
        addEvent(kRight, {say(1, "It opens.")});
        addEvent(kWrong, {say(1, "It stays shut."), {1, "nosave", kWrong}});
        state().setCurGrid(kStart);
    }

    /// Opens a question that can be opened again.
    QuestionActionScene& ask(std::vector<Step> steps, const std::string& layout = "question_chest.csb") {
        state().questionMap[kQuestion] = {kQuestion, layout, kScript, kWrong};
        state().setQuestionId(kQuestion);
        // A test may ask twice, so the script's event must not stay saved from the opening before.
        state().nosaveEvent(kScript);
        // Without this a second call would append its steps to those of the first.
        state().eventQuestionList.clear();
        for (const Step& step : steps)
            state().eventQuestionList.push_back({{.event_id = kScript,
                                                  .action_order = step.group,
                                                  .type = step.type,
                                                  .content_id = step.content,
                                                  .move = step.move,
                                                  .choices = choices}});
        auto& scene = dynamic_cast<QuestionActionScene&>(open(kSceneType::Question));
        wait(0.6F);
        return scene;
    }
    // Opens a new scene on each call, so a test can give several answers in a row, with a return
    // to the main scene after each.
    void answer(const std::string& text) {
        ask({{1, "number"}});
        tap("text_field");
        type(text);
        tapWhenReady("btn_ok");
    }
    // Gives the line of the event that the question left to start, or an empty text when it left
    // none.
    std::string lineOnReturn() {
        EXPECT_TRUE(reaches(kSceneType::Main));
        wait(0.5F);
        return talkText();
    }
    // Drags from the middle of the piece by 40 units. The 20 frames let its slide end before a
    // test reads the cell; fewer leave it on the way for tests of overlapping input.
    void swipe(const std::string& piece, Vec2 way, int framesAfter = 20) {
        const Vec2 middle = node(piece).worldBounds().center();
        drag(middle, middle + way * 40);
        step(framesAfter);
    }
    /// Column and row from the bottom left.
    Vec2 cellOf(const std::string& piece) const {
        // Both axes are divided by the width, which holds for square pieces. Rounding to
        // hundredths lets the result be compared exactly with whole cells.
        const Vec2 cell = node(piece).position() * (1 / node(piece).contentSize().width);
        return {std::round(cell.x * 100) / 100, std::round(cell.y * 100) / 100};
    }
    /// A board of three by two for the pieces of the bundled lock.
    std::string board(const std::string& start, const std::string& goal) {
        // The tiles are listed row by row from the top, so "1,3,0,2,9,0" puts 1, 3 and an empty
        // cell above 2, 9 and an empty cell.
        const auto layer = [](const std::string& name, const std::string& tiles) {
            return "<layer name='" + name + "' width='3' height='2'><data encoding='csv'>" + tiles + "</data></layer>";
        };
        // The third value of a row is the tile number that stands for the node named after it. The
        // 0 behind piece_3 sets it apart as the piece that a swipe cannot move by itself.
        state().puzzleList = {
            {1, 7, 1, "piece_1", 1, "question_piece.csb", "light"}, {2, 7, 2, "piece_2", 1}, {3, 7, 3, "piece_3", 0}};
        return folder.write("board.tmx",
                            "<map orientation='orthogonal' width='3' height='2' tilewidth='48' tileheight='48'>" +
                                layer("default", start) + layer("complete", goal) + "</map>");
    }

    // Every step that ask makes gets a copy of these, so they must be set before the call.
    std::vector<EventChoiceEntity> choices;
};

TEST_F(Questions, ANumberCanBeFailedRetriedAndAnswered) {
    // The first row belongs to another question and must be passed over. Of the two rows that
    // match "7" the earlier one counts, which leads to kRight. "007" equals neither as text, so
    // the question's own event for a wrong answer starts.
    state().answerMap = {
        {1, {1, kQuestion + 1, "7", kWrong}}, {2, {2, kQuestion, "7", kRight}}, {3, {3, kQuestion, "7", kWrong}}};
    answer("007");
    EXPECT_EQ(lineOnReturn(), "It stays shut.");
    answer("letters"); // Not taken by a numeric field, and an empty answer starts nothing.
    EXPECT_EQ(lineOnReturn(), "");
    answer("7");
    EXPECT_EQ(lineOnReturn(), "It opens.");
    EXPECT_EQ(state().getBeforeScene(), kSceneType::Question);
}

TEST_F(Questions, TapsAdvanceTheScriptExceptDuringAWaitAndAfterTheAnswerPanelOpens) {
    // Group 2 both waits for 1.5 s and takes the close button away. The first tap enters it.
    auto& scene = ask({say(1, "A dial."), {2, "wait", 0, "1.5"}, {2, "back", 0}, {3, "number"}, {4, "close"}});
    EXPECT_FALSE(isShown("btn_ok"));
    tapAt(kEmptySpot);
    EXPECT_FALSE(isShown("btn_close"));
    // After 1.3 s the wait still runs and the tap is lost, so the progress stays at 2. Another 0.2
    // s complete the 1.5 s, and the next tap reaches group 3, where the open panel swallows the
    // one after it.
    wait(1.3F);
    tapAt(kEmptySpot);
    EXPECT_EQ(scene.getEventProgress(), 2);
    wait(0.2F);
    tapAt(kEmptySpot);
    tapAt(kEmptySpot);
    EXPECT_EQ(scene.getEventProgress(), 3);
    EXPECT_TRUE(isShown("btn_ok"));
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Main));
}

TEST_F(Questions, ANextRunsItsGroupOnceAndAChoiceOutlivesABreakAndMayLeadToAnother) {
    addEvent(5010, {{1, "choice"}});
    addChoices(5010, {{"Take it", 5011}, {"Leave it", 0}});
    // The next step runs group 3 without a tap. A clear count of 1 at the end shows that the group
    // ran, and not twice.
    addEvent(5011, {{1, "item", kKey}, {1, "after", kRight}, {2, "next"}, {3, "gameclear"}});
    choices = {{.text = "Look", .eventId = 5010}, {.text = "Go"}};
    // The break stands in the same group as the choice, yet the buttons must still answer
    // afterwards.
    ask({{1, "choice"}, {1, "break"}, {2, "close"}});

    tapWhenReady("btn_0");
    wait(0.3F);
    // The first button now belongs to event 5010, which replaced the texts of the question's own
    // choices.
    EXPECT_EQ(textOf("text_0"), "Take it");
    tapWhenReady("btn_0");
    wait(0.3F);
    EXPECT_NEAR(node("node_popup/card").worldBounds().center().x, 320, 1);
    tapWhenReady("node_popup/btn_close");
    wait(0.3F);
    // With the card closed, a tap moves the question's script on to its close step. The event
    // named by the after step then starts in the main scene.
    tapAt(kEmptySpot);
    EXPECT_EQ(lineOnReturn(), "It opens.");
    EXPECT_TRUE(state().isGotItem(kKey, 0));
    EXPECT_EQ(state().getClearCount(), 1);
}

TEST_F(Questions, AnUnknownOrCancelledAnimationGivesTheTapsBack) {
    // At 60 frames a second the long animation lasts 100 s, so it cannot end by itself within the
    // test.
    const auto layout = writeLayout("two_views", R"(<layout><button name="btn_change" at="320 700" size="100 100"/>
        <animation name="loop"/><animation name="loop_change"/><animation name="long" frames="6000"/></layout>)");
    auto& scene = ask({{1, "anim", 0, "unknown"}, {2, "anim", 0, "long"}, {3, "none"}}, layout);
    // The first tap gets through because an unknown animation holds nothing up, and leads to group
    // 2. The second falls into the long animation and is lost.
    tapAt(kEmptySpot);
    tapAt(kEmptySpot);
    EXPECT_EQ(scene.getEventProgress(), 2);

    // Changing the view plays another animation in place of the long one. The taps must come back
    // although the long one never reached its end.
    tap("btn_change");
    tapAt(kEmptySpot);
    EXPECT_EQ(scene.getEventProgress(), 3);
    pressBack(); // Only back to the first view.
    EXPECT_FALSE(reaches(kSceneType::Main, 1));
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Main));
}

TEST_F(Questions, WhateverIsMissingIsLoggedAndTheBackButtonStillWorks) {
    const std::function<void()> openings[] = {
        [&] {
            ask({{1, "anim", 0, "loop"}, {1, "puzzle", 7, "lock.tmx"}}, "none.csb");
        },
        [&] {
            ask({{1, "puzzle", 7, "lock.tmx"}, {1, "wait", 0, "soon"}});
        },
        [&] {
            ask({{1, "puzzle", 7, "none.tmx"}, {2, "close"}}, "question_lock.csb");
        },
        [&] {
            state().setQuestionId(999);
            open(kSceneType::Question);
        },
    };
    for (const auto& opening : openings) {
        // Each opening has to log an error of its own, not pass on one left by the opening before.
        log.clear();
        opening();
        // A drag over a board that could not be set up must do no harm either.
        drag({320, 600}, {400, 600});
        EXPECT_THAT(log.errors(), testing::Not(testing::IsEmpty()));
        tapWhenReady("btn_close/btn_close");
        EXPECT_TRUE(reaches(kSceneType::Main));
    }
}

TEST_F(Questions, PiecesSlidePushOneNeighbourAndLightUp) {
    // In the top row piece_1 and piece_3 stand side by side with a free cell to their right. Below
    // them piece_2 is blocked by tile 9, for which no piece is listed.
    ask({{1, "puzzle", 7, board("1,3,0,2,9,0", "0,0,0,0,0,1")}}, "question_lock.csb");
    EXPECT_EQ(cellOf("piece_1"), (Vec2{0, 1}));

    swipe("piece_1", {-1, 0}); // The edge.
    swipe("piece_3", {1, 0});  // Cannot be moved by itself, and lights the ones that can.
    swipe("piece_2", {1, 0});  // A tile without a node never moves.
    EXPECT_EQ(cellOf("piece_3"), (Vec2{1, 1}));
    EXPECT_EQ(cellOf("piece_2"), (Vec2{0, 0}));
    tap("piece_3");
    step(10);
    EXPECT_NE(node("piece_1").color(), engine::kWhite);

    // A push moves the neighbour alone: piece_3 goes from column 1 to 2 while piece_1 stays in
    // column 0. Only the next swipe brings piece_1 into the freed cell.
    swipe("piece_1", {1, 0});
    EXPECT_EQ(cellOf("piece_1"), (Vec2{0, 1}));
    EXPECT_EQ(cellOf("piece_3"), (Vec2{2, 1}));
    swipe("piece_1", {1, 0});
    swipe("piece_2", {0, 1});
    swipe("piece_2", {1, 0}); // Two in a row are too heavy.
    EXPECT_EQ(cellOf("piece_2"), (Vec2{0, 1}));
    EXPECT_EQ(cellOf("piece_1"), (Vec2{1, 1}));
}

TEST_F(Questions, EveryQuickFlickMovesThePieceOnceMore) {
    ask({{1, "puzzle", 7, board("1,0,0,0,0,0", "0,0,0,0,0,1")}}, "question_lock.csb");
    // The three flicks go right, right and down, from (0, 1) over (1, 1) and (2, 1) to (2, 0).
    // Each must count for one cell, however short the touch.
    for (const auto& [way, cell] : {std::pair{Vec2{1, 0}, Vec2{1, 1}}, {{1, 0}, {2, 1}}, {{0, -1}, {2, 0}}}) {
        const Vec2 middle = node("piece_1").worldBounds().center();
        flick(middle, middle + way * 40);
        step(20);
        EXPECT_EQ(cellOf("piece_1"), cell);
    }
}

TEST_F(Questions, ASolutionAdvancesOneGroupEvenWhenMovesOverlap) {
    auto& scene = ask({{1, "puzzle", 7, board("1,0,0,2,0,0", "0,1,0,0,2,0")}, {2, "after", kRight}, {3, "close"}},
                      "question_lock.csb");
    // No frames pass between the two swipes, so the second slide starts while the first may still
    // run. Both can end on a solved board, and a progress of 2 instead of 3 shows that the
    // solution counted once.
    swipe("piece_1", {1, 0}, 0);
    swipe("piece_2", {1, 0}, 60);
    EXPECT_EQ(scene.getEventProgress(), 2);
    tapAt(kEmptySpot);
    EXPECT_EQ(lineOnReturn(), "It opens.");
}

TEST_F(Questions, ABoardSolvedFromTheStartCountsOnlyOnceItsPiecesHaveBeenSetOut) {
    // At 60 frames a second a quarter of a second is 15 frames, which lies between these two
    // counts.
    constexpr int kShortOfAQuarterSecond = 12;
    constexpr int kPastAQuarterSecond = 20;
    // At the bottom left the piece is set out by the set-up's one move alone, which then checks the board.
    const auto solved = board("0,0,0,1,0,0", "0,0,0,1,0,0");
    auto& scene = ask({{1, "none"}, {2, "puzzle", 7, solved}, {3, "none"}}, "question_lock.csb");
    tapAt(kEmptySpot);
    ASSERT_TRUE(scene.getIsPuzzle());

    step(kShortOfAQuarterSecond);
    EXPECT_EQ(scene.getEventProgress(), 2);
    step(kPastAQuarterSecond - kShortOfAQuarterSecond);
    EXPECT_EQ(scene.getEventProgress(), 3);
}

TEST_F(Questions, APuzzleLeftUnsolvedIsSetUpAfreshAndItsSolutionStartsTheEventOnReturn) {
    const std::vector<Step> script{
        {1, "puzzle", 7, board("1,0,0,2,0,0", "0,1,0,0,2,0")}, {2, "after", kRight}, {3, "close"}};
    ask(script, "question_lock.csb");
    swipe("piece_1", {1, 0});
    pressBack();
    EXPECT_EQ(lineOnReturn(), "");

    ask(script, "question_lock.csb");
    // The first visit had moved the piece to (1, 1). Finding it at (0, 1) shows that the board was
    // read again and not kept.
    EXPECT_EQ(cellOf("piece_1"), (Vec2{0, 1}));
    swipe("piece_1", {1, 0});
    swipe("piece_2", {1, 0}, 60);
    tapAt(kEmptySpot);
    EXPECT_EQ(lineOnReturn(), "It opens.");
}

TEST_F(Questions, ASolutionMaySetUpTheNextPuzzle) {
    const auto lock = board("1,0,0,0,0,0", "0,1,0,0,0,0");
    auto& scene = ask({{1, "puzzle", 7, lock}, {2, "puzzle", 7, lock}, {3, "none"}}, "question_lock.csb");
    swipe("piece_1", {1, 0}, 60);
    // The solved piece stood at (1, 1), so its return to (0, 1) is the work of the second set-up.
    // Its next move solves that board too and leads from group 2 to group 3.
    EXPECT_EQ(cellOf("piece_1"), (Vec2{0, 1}));
    swipe("piece_1", {1, 0});
    EXPECT_EQ(scene.getEventProgress(), 3);
}

TEST_F(Questions, AMoveThatEndsAfterLeavingRunsNoMoreOfTheScript) {
    ask({{1, "puzzle", 7, board("1,0,0,0,0,0", "0,1,0,0,0,0")}, {2, "after", kRight}}, "question_lock.csb");
    // Two frames are too few for the slide, whose end would solve the board and run the after
    // step. The scene is left before that.
    swipe("piece_1", {1, 0}, 2); // Still sliding.
    pressBack();
    EXPECT_EQ(lineOnReturn(), "");
    EXPECT_EQ(state().getUseEventId(), 0) << "it would start at the next return from the menu";
}

TEST_F(Questions, ASwipeAgainAtOnceMovesThePieceThatIsStillSliding) {
    // A player reacts 0.2 to 0.4 s after the first swipe. At five drawn frames a second, each of which makes up for
    // four frames of game time at the most, that is only 4 to 8 frames, about as long as the piece's slide.
    constexpr int kGameFramesPerDrawnFrame = 4;
    constexpr int kMillisecondsPerDrawnFrame = 200;
    for (const int reactionMs : {200, 300, 400})
        for (const int clickFrames : {1, 6, 10})
            for (const bool aimsAtItsNewCell : {true, false}) {
                ask({{1, "puzzle", 7, board("1,0,0,0,0,0", "0,0,0,0,0,1")}}, "question_lock.csb");
                const engine::Rect start = node("piece_1").worldBounds();
                flick(start.center(), start.center() + Vec2{40, 0});
                // Reactions of 200, 300 and 400 ms come to 4, 6 and 8 frames, of which 2, 4 and 6
                // remain to be run.
                step(reactionMs * kGameFramesPerDrawnFrame / kMillisecondsPerDrawnFrame - 2); // The flick ran two.

                // The player may aim at the cell where the piece will be or at where it is drawn
                // now. Both must take hold of it.
                const Vec2 aim =
                    aimsAtItsNewCell ? start.center() + Vec2{start.width, 0} : node("piece_1").worldBounds().center();
                drag(aim, aim + Vec2{40, 0}, clickFrames);
                step(20);
                EXPECT_EQ(cellOf("piece_1"), (Vec2{2, 1}))
                    << "after " << reactionMs << " ms, a click of " << clickFrames << " frames, aimed at "
                    << (aimsAtItsNewCell ? "its new cell" : "its picture");
                // Leaving here gives the next of the 18 combinations a newly set out board.
                pressBack();
                ASSERT_TRUE(reaches(kSceneType::Main));
            }
}

TEST_F(Questions, ATouchAheadOfASlidingPieceTouchesNoPiece) {
    ask({{1, "puzzle", 7, board("1,0,0,0,0,0", "0,0,0,0,0,1")}}, "question_lock.csb");
    const engine::Rect start = node("piece_1").worldBounds();
    flick(start.center(), start.center() + Vec2{40, 0});
    // The far side of the cell that it slides to, which its picture has not reached yet.
    const Vec2 ahead = start.center() + Vec2{start.width * 1.4F, 0};
    ASSERT_FALSE(node("piece_1").worldBounds().contains(ahead));
    // Had this touch taken hold of the piece, the downward flick would have brought it to (1, 0).
    flick(ahead, ahead + Vec2{0, -40});
    step(20);
    EXPECT_EQ(cellOf("piece_1"), (Vec2{1, 1}));
}

using Gestures = support::Stage;

TEST_F(Gestures, ATouchIsATapALongTapOrOneSwipe) {
    std::string heard;
    auto* scene = showScene();
    auto* original = EventListenerGesture::create();
    original->onTapCB = [&](Vec2) { heard += "tap "; };
    original->onLongTapCB = [&](Vec2) { heard += "long "; };
    original->onLongTapEndCB = [&](Vec2) { heard += "end "; };
    original->onSwipeCB = [&](auto way) { heard += std::to_string(static_cast<int>(way)) + ' '; };
    original->setSwipeThreshouldDistance(0);
    // Only the copy listens, so the test also proves that a clone carries the callbacks and the
    // distance along.
    original->clone()->listenOn(scene);

    const Vec2 start{100, 100};
    // Even with a distance of 0, 10.9 units are still a tap and 11 are a swipe. The numbers stand
    // for up, down, left and right. In the fourth drag the sideways part wins, although 11.9 is
    // more than 11.
    for (const Vec2 way : {Vec2{10.9F, 0}, {0, 90}, {0, -12}, {-11, 11.9F}, {11, 0}}) drag(start, start + way);
    EXPECT_EQ(std::exchange(heard, {}), "tap 1 2 3 4 ");

    press(start);
    // The hold has turned into a long tap by now, so the slide of 200 units that follows is no
    // swipe and the release reports the end.
    wait(0.2F);
    slide({300, 100});
    release();
    EXPECT_EQ(std::exchange(heard, {}), "long end ");

    // The hold timer ends with a cancelled touch and with the node.
    press(start);
    engine::input().touch(engine::TouchPhase::Cancelled, start);
    wait(1);
    press(start);
    showScene();
    wait(1);
    EXPECT_EQ(heard, "");
}

} // namespace
