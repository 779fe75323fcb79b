/*
 * Checks how a cleared story becomes a score, which scores are sent to the ranking server, and
 * what is stored once the answer comes or fails to. Tests clear a story with chosen speed and
 * deaths, let the scripted requests finish, and read the ranking record back from the database.
 * Speeds 1, 3 and 5 belong to ranking records 1, 2 and 3.
 */
#include "DataModel/DAO/PlayerDAO_special.h"
#include "GameState/ClearScore.h"
#include "Support/Game.h"
#include "Support/ScriptedServer.h"

#include <gmock/gmock.h>

using testing::IsEmpty;
using testing::MatchesRegex;

namespace {

constexpr int kPerfect = 999'999;
// A single death with no other penalty: 999,999 - 8,700 = 991,299.
constexpr int kOneDeath = kPerfect - 8700;

TEST(ClearScore, PenaltiesAreCutTowardZeroAndNeverLeaveLessThanNothing) {
    EXPECT_EQ(clearScore(0, 0, 0), kPerfect);
    EXPECT_EQ(clearScore(1, 100, 500), 989'329);
    EXPECT_EQ(clearScore(3, 1234.5f, 4321), 953'467);
    // At 8,700 each, 120 deaths come to 1,044,000, more than a perfect score, so the result stops
    // at 0. The next case would overflow a 32-bit product.
    EXPECT_EQ(clearScore(120, 0, 0), 0);
    EXPECT_EQ(clearScore(2'000'000'000, 0, 0), 0);
}

class Scores : public support::Game {
protected:
    Scores() { loadGameData(); }

    static void clearStory(int speed, int deaths, const StoryEntity& story = {}) {
        state().setPlayerStory(story);
        state().changeSpeed(speed);
        state().setDeadCount(deaths);
        state().sendScore();
    }
    /// Registering, sending and asking for the rank follow one another.
    static void awaitAnswers() {
        for (int request = 0; request < 3; ++request) support::finishRequests();
    }
    // Reads the database and not the state in memory. Without a row, the record keeps its default
    // values.
    static PlayerRankingEntity stored(int rankingId) {
        PlayerRankingEntity record;
        PlayerDAO<PlayerRankingEntity>::getInstance()->getEntityDataById(rankingId, record);
        return record;
    }
};

TEST_F(Scores, TheRankIsStoredForTheSpeedThatWasClearedEvenIfAnotherGameHasBegun) {
    clearStory(3, 0);
    // Changed before the answer arrives: the rank must go to record 2, of speed 3, and not to
    // record 3, of the speed now set.
    state().changeSpeed(5);
    awaitAnswers();

    EXPECT_EQ(stored(2).best_score, kPerfect);
    EXPECT_EQ(stored(2).rank, 1);
    EXPECT_EQ(stored(3).rank, 0);
}

TEST_F(Scores, OnlyABetterScoreIsSent) {
    // The best score equals the one about to be made, and an equal score is not a better one. It
    // is still shown as the score, but no request goes out.
    state().updatePlayerRanking({.id = 1, .best_score = kOneDeath});
    clearStory(1, 1);
    awaitAnswers();
    EXPECT_EQ(state().getPlayerRanking().score, kOneDeath);
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(Scores, OnlyTheMainStoryAtARankedSpeedIsScored) {
    // Speed 7 has no ranking; the others fail by their story, though speed 1 is ranked.
    clearStory(7, 0);
    clearStory(1, 0, {.id = 2});
    clearStory(1, 0, {.isBeginner = true});
    clearStory(1, 0, {.isMuteki = true});
    clearStory(1, 0, {.storyKey = "online"});
    EXPECT_EQ(state().getPlayerRanking(1).score, 0);
}

TEST_F(Scores, AScoreThatCouldNotBeSentIsKeptUnderItsOwnSpeed) {
    goOffline();
    clearStory(3, 1);
    state().changeSpeed(1);
    awaitAnswers();

    // A last_score other than 0 marks a score that still has to be sent.
    EXPECT_EQ(stored(2).last_score, kOneDeath);
    EXPECT_EQ(stored(2).best_score, kOneDeath);
    EXPECT_EQ(stored(1).last_score, 0);
}

TEST_F(Scores, PendingScoresAreSentAgainAndTheirFreshTokensKept) {
    state().updatePlayerRanking({.id = 1, .last_score = 100, .best_score = 100});
    state().updatePlayerRanking({.id = 3, .last_score = 300, .best_score = 300});
    state().resendScore();
    awaitAnswers();

    for (const int id : {1, 3}) {
        // Once sent, the score is no longer pending, while the best score stays.
        EXPECT_EQ(stored(id).last_score, 0);
        EXPECT_EQ(stored(id).best_score, id * 100);
        EXPECT_NE(stored(id).vantle_tn, "");
    }
}

TEST_F(Scores, BeginnersHaveNoRecordOfTheirOwnAndThePlayerKeepsOneId) {
    EXPECT_EQ(state().getPlayerRanking(SpeedRate::Beginner).id, 0);
    // The beginner speed shares ranking 1 with the normal one, but asking for its own record gives
    // an empty one with id 0.
    EXPECT_EQ(GameManager::getRankingId(SpeedRate::Beginner), 1);
    EXPECT_EQ(state().getPlayerRanking(4).id, 0);

    const std::string uid = state().getVantleUID();
    EXPECT_THAT(uid, MatchesRegex("[a-zA-Z2-9]{12}"));
    EXPECT_EQ(state().getVantleUID(), uid);
}

} // namespace
