/*
 * Follows a score from the cleared game through registration and sending to the stored record and
 * the ranking lists. Some tests talk to the game's test backend, where rivals and real ranks
 * exist; others point ServerAddress at a ScriptedServer to feed in broken, failing or oversized
 * replies. Requests are answered later, so each test has to let time pass, by wait(), step() or
 * waitUntil(), before it looks at a result. The speed rate of the cleared game decides which
 * ranking its score goes to.
 */
#include "Engine/Core/Log.h"
#include "Service/EventService.h"
#include "Service/ServerAddress.h"
#include "Support/Game.h"
#include "Support/ScriptedServer.h"
#include "Utils/StringUtil.h"

namespace {

class RankingRoad : public support::Game {
protected:
    // Returns before the server has answered; callers wait before they read the record. The rate
    // has to be set after newGame() and before sendScore(), as it selects the ranking.
    void clearAt(SpeedRate rate, int deaths = 0) {
        newGame(1, "灯台守");
        state().updateSpeedRate(rate);
        state().setDeadCount(deaths);
        state().sendScore();
    }
    // Takes the request as a member pointer, so that the top list and the player's own list share
    // one way of waiting. A failed request and an empty list both come back as an empty vector.
    std::vector<RankingDTO> list(void (EventService::*ask)(int, RankAPIClient::ListCallback), int rankingId = 1) {
        std::optional<std::vector<RankingDTO>> answer;
        (state().getEventSvc()->*ask)(rankingId,
                                      [&](auto entries) { answer = entries.value_or(std::vector<RankingDTO>{}); });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::vector<RankingDTO>{});
    }
};

TEST_F(RankingRoad, AClearIsRegisteredSentAndRankedAndItsTokensAreNeverLogged) {
    loadGameData();
    // Before the first clear the player has no entry to build a list around.
    EXPECT_THAT(list(&EventService::getRankingListSelf), testing::IsEmpty());
    // The rivals score 999000 to 999029. The player's one death leaves 991299, below all thirty,
    // hence rank 31. The ampersand in the names has to survive the way to the server and back.
    for (int i = 0; i < 30; ++i) addRival("rival & " + std::to_string(i), 999'000 + i);
    clearAt(SpeedRate::Normal, 1);
    state().updateSpeedRate(SpeedRate::Triple); // The reply comes late, and still belongs to its own ranking.
    wait(1);

    const auto record = state().getPlayerRanking(1);
    EXPECT_EQ(record.rank, 31);
    EXPECT_EQ(state().getPlayerRanking(2).rank, 0);
    // The record holds the token encrypted, so it is decrypted here to search the log for its
    // plain form. The request itself is logged, with both token values left blank.
    EXPECT_FALSE(log.contains(KTUtils::StringUtil::decryptText(record.vantle_tn)));
    EXPECT_TRUE(log.contains("&vttn=&vts=]"));

    EXPECT_EQ(list(&EventService::getRankingListTop).at(0).name, "rival & 29");
    const auto near = list(&EventService::getRankingListSelf);
    // The list reaches 25 ranks above the player, from 6 to 30, and ends with the player at 31, as
    // nobody ranks lower.
    ASSERT_EQ(near.size(), 26U);
    EXPECT_EQ(near.front().rank, 6);
    EXPECT_EQ(near.back().name, "灯台守");
    EXPECT_EQ(near.back().score, 999'999 - 8700);
    EXPECT_EQ(std::ranges::count_if(near, &RankingDTO::isSelf), 1);
}

TEST_F(RankingRoad, ARenameNeedsANameAndReachesTheList) {
    loadGameData();
    clearAt(SpeedRate::Normal);
    wait(1);
    // The token is handed on just as it is stored, still encrypted.
    const std::string token = state().getPlayerRanking(1).vantle_tn;
    std::vector<std::string> answers;
    // The empty name is refused. The other one holds the separators of a form body, & and =, and a
    // character outside ASCII, so it arrives whole only if it is encoded properly.
    for (const char* name : {"", "A&B=灯"}) {
        state().getRankAPICli()->rename(1, state().getVantleUID(), token, name, [&](auto result, auto newName) {
            answers.push_back(result.isSuccess ? newName : "refused");
        });
        // Waiting in each pass keeps the two answers in order.
        wait(0.2F);
    }
    EXPECT_THAT(answers, testing::ElementsAre("refused", "A&B=灯"));
    EXPECT_EQ(list(&EventService::getRankingListTop).at(0).name, "A&B=灯");
}

TEST_F(RankingRoad, TwoScoresMadeOfflineAreBothSentAtTheNextStart) {
    // The scores are made in a process of their own, so the start below knows only what was saved
    // to disk.
    inOwnProcess([&] {
        startToTitle();
        goOffline();
        clearAt(SpeedRate::Normal, 1);
        clearAt(SpeedRate::Quintuple, 2);
        wait(1);
    });
    startToTitle();
    // Each death costs 8700 points: 999999 - 8700 = 991299 in ranking 1 and 999999 - 2 * 8700 =
    // 982599 in ranking 3. A last_score of 0 shows that nothing is left to send.
    for (const auto& [id, score] : {std::pair(1, 991'299), std::pair(3, 982'599)}) {
        EXPECT_EQ(state().getPlayerRanking(id).last_score, 0);
        EXPECT_EQ(list(&EventService::getRankingListTop, id).at(0).score, score);
    }

    // The stored token is the fresh one, so the next send needs no second registration.
    clearAt(SpeedRate::Normal);
    wait(1);
    // One registration for each of the two rankings; the third score went out with the token
    // already stored.
    EXPECT_EQ(std::ranges::count(requests(), "/api/ranking/regist"), 2);
    EXPECT_EQ(list(&EventService::getRankingListTop).at(0).score, 999'999);
}

TEST_F(RankingRoad, AReplyOfTheWrongShapeIsAFailureAndStoresNothing) {
    loadGameData();
    support::ScriptedServer server;
    ASSERT_TRUE(ServerAddress::set(server.url()));
    const auto name = state().getPlayerEntity().ranking_name;
    // Every reply serves both requests and has to fail for both. In turn they lack a JSON object
    // or the sc member, carry an sc other than 0, an empty token, a name that is no string or one
    // of 1025 letters. In the lists a score given as a number, or an overlong name, spoils the
    // whole answer, even with a valid entry before it.
    for (const std::string& reply : std::vector<std::string>{
             "", "<html>", "[]", R"({"vttn":"t","name":"n"})", R"({"sc":1,"vttn":"t","name":"n"})",
             R"({"sc":3,"vttn":"t","name":"n"})", R"({"sc":0,"vttn":"","name":"n"})", R"({"sc":0,"vttn":"t","name":5})",
             R"({"sc":0,"vttn":"t","name":")" + std::string(1025, 'n') + R"("})",
             R"({"sc":0,"ranking":[{"rank":1,"name":"n","score":"1"},{"rank":2,"name":"n","score":1}]})",
             R"({"sc":0,"ranking":[{"rank":1,"name":")" + std::string(1025, 'n') + R"(","score":"1"}]})"}) {
        SCOPED_TRACE(reply);
        server.answer("/api/ranking/regist", reply);
        server.answer("/api/ranking/get-ranking-list", reply);
        std::string outcome;
        state().getEventSvc()->sendRankingScore(
            1, 5, [&] { outcome += "sent"; }, [&] { outcome += "failed"; });
        EXPECT_THAT(list(&EventService::getRankingListTop), testing::IsEmpty());
        step(5);
        // The exact text also shows that the failure was reported once and that success was not
        // reported as well.
        EXPECT_EQ(outcome, "failed");
        EXPECT_FALSE(EventService::isVantleRegistered(1));
        EXPECT_EQ(state().getPlayerEntity().ranking_name, name);
    }
}

TEST_F(RankingRoad, AReplyWithAnErrorStatusIsToldApartFromNoReplyAtAll) {
    loadGameData();
    support::ScriptedServer server;
    struct Case {
        const char* name;
        int status; ///< 0: nobody listens.
        const char* body;
        const char* error;
    };
    // The 503 case carries a body that would pass as a registration, so the status has to be
    // judged before the content. Likewise an empty 404 is reported by its status and not as empty
    // data.
    const Case cases[] = {
        {"no server", 0, "", "レスポンスエラー: レスポンスに失敗"},
        {"unavailable", 503, R"({"sc":0,"vttn":"t","name":"n"})", "レスポンスエラー: ResponseCode(503)"},
        {"not found", 404, "", "レスポンスエラー: ResponseCode(404)"},
        {"empty", 200, "", "レスポンスエラー: レスポンスデータが空"},
        {"no JSON", 200, "<html>", "レスポンスエラー: レスポンスデータのパース失敗"},
    };
    for (const auto& [name, status, body, error] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ServerAddress::set(status == 0 ? "http://127.0.0.1:1" : server.url()));
        server.answer("/api/ranking/regist", body, status);
        // The log is emptied for each case, so that the count below belongs to one request.
        log.clear();
        std::optional<bool> succeeded;
        state().getRankAPICli()->registerRanking(1, "0", "n",
                                                 [&](auto result, auto, auto) { succeeded = result.isSuccess; });
        EXPECT_TRUE(waitUntil([&] { return succeeded.has_value(); }));
        EXPECT_EQ(succeeded, false);
        EXPECT_EQ(log.count("errorMessage["), 1);
        EXPECT_TRUE(log.contains("errorMessage[" + std::string(error) + "]"));
    }
}

TEST_F(RankingRoad, AnOverlongListKeepsItsFirstThousandEntries) {
    loadGameData();
    support::ScriptedServer server;
    ASSERT_TRUE(ServerAddress::set(server.url()));
    std::string entries;
    // The ranks run upward from 1, so the last entry kept tells where the list was cut: after
    // 1000, in the order of the reply. The error names the 5000 entries received.
    for (int rank = 1; rank <= 5000; ++rank)
        entries += (rank > 1 ? "," : "") + engine::formatText(R"({"rank":%d,"name":"n","score":"1"})", rank);
    server.answer("/api/ranking/get-ranking-list", R"({"sc":0,"ranking":[)" + entries + "]}");
    const auto kept = list(&EventService::getRankingListTop);
    ASSERT_EQ(kept.size(), 1000U);
    EXPECT_EQ(kept.back().rank, 1000);
    EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr("5000 entries")));
}

} // namespace
