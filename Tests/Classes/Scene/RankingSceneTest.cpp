/*
 * Checks the ranking screen against a simulated server: which entries and marks each list shows,
 * when a list is requested, and what happens while a reply is late or the network is gone. Rivals
 * and the player's score are put on the server before the scene opens. The scene to return to is
 * taken from the state.
 */
#include "Engine/Widgets/Text.h"
#include "Support/Game.h"

namespace {

class RankingScreen : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        state().setBeforeScene(kSceneType::Title);
    }
    std::size_t entryCount() { return shownNodes("text_rank").size(); }
};

TEST_F(RankingScreen, ShowsTheTopAndThePlayersNeighboursAndFetchesEachListOnce) {
    // The rivals score 999,000 to 999,054 and all beat the player, who comes 56th and so is
    // missing from the top 50.
    for (int i = 0; i < 55; ++i) addRival("Rival " + std::to_string(i), 999'000 + i);
    newGame();
    state().setDeadCount(1);
    state().sendScore();
    wait(1);
    const int best = state().getPlayerRanking(1).best_score;
    // The line is set to exactly the player's score, which already earns the mark.
    state().paramMap["s_line"] = static_cast<float>(best);

    open(kSceneType::Ranking);
    settle();
    EXPECT_EQ(textOf("node_info/text_name"), "Wren");
    EXPECT_EQ(textOf("node_info/text_score"), std::to_string(best));
    EXPECT_TRUE(isShown("rank_s"));
    EXPECT_EQ(entryCount(), 50U);
    EXPECT_FALSE(isShown("myrank"));

    tap("btn_near");
    settle();
    ASSERT_EQ(shownNodes("myrank").size(), 1U);
    EXPECT_EQ(node("myrank").parent()->find<engine::Text>("text_rank")->text(), "56");

    tap("btn_tab_3x");
    settle();
    EXPECT_EQ(entryCount(), 0U);
    EXPECT_TRUE(isShown("node_default") && isShown("btn_tab_3x/chosen"));

    // Going back to a list that was fetched before must show it without a new request.
    const auto asked = requests().size();
    tap("btn_tab_normal");
    EXPECT_EQ(entryCount(), 50U);
    EXPECT_EQ(requests().size(), asked);
    tap("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Title));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(RankingScreen, WhileAListIsAwaitedOnlyLeavingWorksAndTheLateListIsDropped) {
    holdReplies(true);
    open(kSceneType::Ranking);
    tap("btn_tab_5x");
    EXPECT_FALSE(isShown("btn_tab_5x/chosen"));

    state().setBeforeScene(kSceneType::Clear);
    pressBack();
    ASSERT_TRUE(reaches(kSceneType::Clear));
    // The replies arrive only now, when the ranking has been left, and must not add entries to the
    // scene that took its place.
    holdReplies(false);
    settle();
    EXPECT_EQ(entryCount(), 0U);
}

TEST_F(RankingScreen, OfflineItShowsTheCardAloneAndStaysUsable) {
    goOffline();
    open(kSceneType::Ranking);
    tapWhenReady("btn_tab_5x");
    EXPECT_TRUE(isShown("btn_tab_5x/chosen") && isShown("node_default"));
}

} // namespace
