/*
 * Tests the game-over and the clear screen from their entry to the screens they lead to. The scene
 * given as the previous one matters: coming from Main plays the full entry, while coming back from
 * Save shows the finished screen. State such as the killer, the score or the number of deaths is
 * set before arrive, as the screen shows what it finds on arrival.
 */
#include "Engine/Graph/Sprite.h"
#include "Native/ShareNativeBridge.h"
#include "Support/Screens.h"

namespace {

using enum kSceneType;
using testing::ElementsAre;

class TheGameOver : public support::Screens {
protected:
    // The two seconds let the entry pass, during which the buttons do not answer yet.
    void die() {
        arrive(GameOver, Main);
        wait(2);
    }
};

TEST_F(TheGameOver, CountsTheDeathOnceAndComesAliveAfterItsEntry) {
    state().setDeadCount(3);
    // The slot is written with 3 deaths, so the 4 found in it later must come from the game-over
    // screen.
    saveTo(1);
    arrive(GameOver, Main);
    // Touches the place of the title button during the entry; the screen must still be there two
    // seconds later.
    tapAt(node("btn_title").worldBounds().center());
    wait(2);
    ASSERT_TRUE(isOn(GameOver));
    EXPECT_EQ(state().getPlayerSaves().at(0).dead_count, 4);

    tap("btn_continue");
    ASSERT_TRUE(reaches(Save));
    pressBack();
    ASSERT_TRUE(reaches(GameOver));
    EXPECT_EQ(textOf("text_count_0"), "4" + word("over_count"));
    EXPECT_EQ(timesPlayed("se_gameover.mp3"), 1);
    tap("btn_title");
    EXPECT_TRUE(reaches(Title));
}

TEST_F(TheGameOver, TellsOfTheKillerOrOfTheMaskThatItWears) {
    constexpr int kGull = 6;
    player().current_mask_id = 2;
    // Killer 14 speaks for himself with his own pictures. Killer 5 keeps his pictures, but the
    // text is that of character 6. The unknown 999 takes both from 6.
    const struct { int killer, teller, pictures; } cases[] = {{14, 14, 14}, {5, kGull, 5}, {999, kGull, kGull}};
    for (const auto& [killer, teller, pictures] : cases) {
        state().updateKiller(killer, "");
        die();
        EXPECT_EQ(textOf("node_contents/text_description"), "Wren" + state().charaMap.at(teller).deadText);
        EXPECT_EQ(node<engine::Sprite>("hand_close_left").picture(), std::to_string(pictures) + "_hand_1.png");
    }
}

TEST_F(TheGameOver, GivesAHintOnlyForAWholeVideo) {
    die();
    // The broken-off video comes first, so the hint cannot be left over from a full one.
    for (const bool toTheEnd : {false, true}) {
        tapWhenReady("btn_hint");
        tapWhenReady("btn_watch");
        watchVideo(toTheEnd);
        settle();
        EXPECT_EQ(isShown("panel_hint"), toTheEnd);
    }
    EXPECT_EQ(analytics().back(), "hint:gameover");
}

TEST_F(TheGameOver, PaysAndWritesTheRewardOfTheDaysFirstShare) {
    // The expected sum is taken before the screen opens and holds one reward, although two shares
    // follow.
    const int paid = player().mo_zeni + state().getIntParam("shareCoin");
    die();
    EXPECT_TRUE(isShown("noti_share"));
    for (int share = 0; share < 2; ++share) {
        tapWhenReady("btn_share");
        tapWhenReady("node_popup/btn_share");
        // The test makes the callback that reports a share itself.
        Norra2dExt::ShareNativeBridge::cbShare();
        settle();
        EXPECT_FALSE(isShown("share_coin"));
        // Only the day's first share is paid, in a popup above the share popup; each press closes one.
        for (int open = share == 0 ? 2 : 1; open > 0; --open) {
            pressBack();
            settle();
        }
    }
    EXPECT_EQ(activity->count("onShareTwitter"), 2);
    // A newly built GameManager is asked instead of state(), so that the check covers what was
    // written and not just the money in memory.
    EXPECT_EQ(GameManager().getPlayerEntity().mo_zeni, paid);
    EXPECT_TRUE(isShown("btn_continue") && !isShown("noti_share"));
}

class TheClear : public support::Screens {
protected:
    static void setScore(int score) { state().updatePlayerRanking({.id = 1, .score = score}); }
};

TEST_F(TheClear, RollsToTheScoreBeforeItsButtonsWorkAndSkipsThatOnAReturn) {
    setScore(1234);
    arrive(Clear, Main);
    wait(2);
    // The score is still rolling after two seconds, so this tap on the title button must be
    // ignored. After 4.5 seconds in all the final number stands there.
    tapAt(node("btn_title").worldBounds().center());
    EXPECT_NE(textOf("text_score"), "001234");
    wait(2.5F);
    EXPECT_EQ(textOf("text_score"), "001234");

    tap("btn_save");
    ASSERT_TRUE(reaches(Save));
    EXPECT_EQ(state().getSaveSceneMode(), SaveSceneMode::SaveAfterClear);
    pressBack();
    ASSERT_TRUE(reaches(Clear));
    // The rolled score is padded to six digits and the one shown on a return is not, which tells
    // the two ways apart.
    EXPECT_EQ(textOf("text_score"), "1234");
    // One entry in all: the return from Save reports no second clear.
    EXPECT_THAT(analytics(), ElementsAre("clear:poteri_x1_rankD"));
    tap("btn_title");
    EXPECT_TRUE(reaches(Title));
}

TEST_F(TheClear, AScoreOnALineHasThatLinesGrade) {
    state().paramMap["s_line"] = 400;
    state().paramMap["a_line"] = 300;
    state().paramMap["b_line"] = 200;
    state().paramMap["c_line"] = 100;
    // A line belongs to the better grade: 400 is an S, 399 already an A, and 99 falls below the
    // last line to D.
    for (const auto& [score, letter] : {std::pair{400, "S"}, {399, "A"}, {200, "B"}, {100, "C"}, {99, "D"}}) {
        setScore(score);
        // Coming from Save skips the rolling, so the grade can be read at once.
        arrive(Clear, Save);
        std::vector<std::string> marks;
        for (const auto& mark : node("node_rank").children()) {
            if (mark->isVisible()) marks.push_back(textOf(mark->name()));
        }
        EXPECT_THAT(marks, ElementsAre(letter)) << score;
    }
}

TEST_F(TheClear, MarksOnlyAClearThatRaisedTheBestScore) {
    // Fewer deaths make a higher score. The first 2 sets the best, the second only equals it, 3
    // stays below it, and 1 raises it.
    for (const auto& [deaths, isRaised] : {std::pair{2, true}, {2, false}, {3, false}, {1, true}}) {
        state().setDeadCount(deaths);
        state().sendScore();
        arrive(Clear, Main);
        EXPECT_EQ(node("icon_update").isVisible(), isRaised) << deaths;
    }
    newGame(2);
    state().sendScore();
    arrive(Clear, Main);
    EXPECT_FALSE(node("icon_update").isVisible()) << "that story is not ranked";
}

} // namespace
