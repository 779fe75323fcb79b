/*
 * Sends scores and fetches rankings through the rank client while keeping each ranking's token
 * current. A send first obtains a token, registering if there is none, clears the stored copy, and
 * stores the one that comes back with the answer. Tokens, scores and the player's name live in the
 * game state, and callbacks are captured by value because answers may arrive after the call has
 * returned.
 */
#include "Service/EventService.h"

#include "GameState/GameManager.h"
#include "Utils/Callback.h"

namespace {

using Result = RankAPIClient::RankAPIResultInfo;

constexpr int kListLength = 50;

GameManager& game() {
    return *GameManager::getInstance();
}

RankingDTO localEntry() {
    // Only the name is filled in; the other fields keep their defaults.
    return {.name = game().getPlayerEntity().ranking_name};
}

} // namespace

void EventService::sendRankingScore(int rankingId, int score, std::function<void()> success,
                                    std::function<void()> failure) {
    // A negative score fails inside the call, with no registration and no request.
    if (score < 0) return runCallback(failure);
    // After a failed registration uid and token are empty, and the client refuses the send.
    registerRankingIfNeeded(rankingId, [=](bool /*ok*/, const std::string& uid, const std::string& token) {
        // A token serves once, so the stored one is dropped before the request; if no answer
        // comes, the next send registers afresh. The token in hand is a copy and is unaffected.
        clearVantleToken(rankingId);
        game().getRankAPICli()->sendScore(rankingId, uid, token, score, [=](const Result& result, int /*best*/) {
            // Stored before the callback, so that the callback can start another send at once.
            updateVantleToken(rankingId, result.token);
            runCallback(result.isSuccess ? success : failure);
        });
    });
}

void EventService::registerRankingIfNeeded(int rankingId,
                                           std::function<void(bool, std::string, std::string)> callback) {
    if (isVantleRegistered(rankingId))
        return runCallback(callback, true, game().getVantleUID(), game().getPlayerRanking(rankingId).vantle_tn);

    const auto onRegistered = [callback](const Result& result, const std::string& uid, const std::string& name) {
        if (result.isSuccess) {
            game().editPlayerEntity().ranking_name = name;
            PlayerRankingEntity record = game().getPlayerRanking(result.rankingId);
            // The id makes the record count as registered: updateVantleToken ignores records whose
            // id is below 1.
            record.id = result.rankingId;
            record.vantle_tn = result.token;
            game().updatePlayerRanking(record);
        }
        runCallback(callback, result.isSuccess, uid, result.token);
    };
    game().getRankAPICli()->registerRanking(rankingId, game().getVantleUID(), game().getPlayerEntity().ranking_name,
                                            onRegistered);
}

void EventService::getRank(int rankingId, std::function<void(RankingDTO)> callback) {
    if (!game().isCleard(rankingId)) return runCallback(callback, localEntry());
    const auto onEntry = [=](const Result& result, const RankingDTO& entry) {
        if (!result.isSuccess) return runCallback(callback, localEntry());
        PlayerRankingEntity record = game().getPlayerRanking(rankingId);
        // The stored score only rises: with 300 stored, an answer of 450 replaces it and one of
        // 200 does not.
        if (record.id >= 1 && entry.score > record.score) {
            record.score = entry.score;
            game().updatePlayerRanking(record);
        }
        // This reads the record afresh, so it must follow the score's update; done earlier, the
        // older copy above would write the previous token back.
        updateVantleToken(rankingId, result.token);
        runCallback(callback, entry);
    };
    game().getRankAPICli()->getRanking(rankingId, game().getVantleUID(), onEntry);
}

void EventService::getRankingListTop(int rankingId, RankAPIClient::ListCallback callback) {
    game().getRankAPICli()->getRankingListTop(rankingId, game().getPlayerEntity().vantle_uid, kListLength,
                                              std::move(callback));
}

void EventService::getRankingListSelf(int rankingId, RankAPIClient::ListCallback callback) {
    game().getRankAPICli()->getRankingListSelf(rankingId, game().getPlayerEntity().vantle_uid, kListLength,
                                               std::move(callback));
}

void EventService::updateVantleToken(int rankingId, const std::string& token) {
    PlayerRankingEntity record = game().getPlayerRanking(rankingId);
    // Without a registered record there is nowhere to keep the token, so it is dropped.
    if (record.id < 1) return;
    record.vantle_tn = token;
    game().updatePlayerRanking(record);
}

bool EventService::isVantleRegistered(int rankingId) {
    const std::string token = game().getPlayerRanking(rankingId).vantle_tn;
    // A token of "0" counts as none, just like an empty one.
    return !token.empty() && token != "0";
}
