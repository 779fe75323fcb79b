#pragma once

#include "Service/RankAPIClient.h"

/// The game's side of the rankings: it registers the player on demand and keeps each ranking's one-time token in the
/// game state's records, in memory. Every call ends in exactly one of its own callbacks; empty ones are skipped.
class EventService : public engine::Object {
public:
    bool init() { return true; }

    /// The next token has been stored by the time a callback runs. After a failure there is none, and the next send
    /// registers again.
    void sendRankingScore(int rankingId, int score, std::function<void()> success, std::function<void()> failure);
    /// Answers inside the call if the ranking has a token.
    void registerRankingIfNeeded(int rankingId,
                                 std::function<void(bool ok, std::string uid, std::string token)> callback);

    /// The player's own entry, or an invalid one with the player's name. Answers inside the call if the ranking was
    /// never cleared.
    void getRank(int rankingId, std::function<void(RankingDTO)> callback);
    /// A list is empty after any failure.
    void getRankingListTop(int rankingId, RankAPIClient::ListCallback callback);
    void getRankingListSelf(int rankingId, RankAPIClient::ListCallback callback);

    static void updateVantleToken(int rankingId, const std::string& token);
    static void clearVantleToken(int rankingId) { updateVantleToken(rankingId, {}); }
    static bool isVantleRegistered(int rankingId);
};
