#pragma once

#include "Engine/Core/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}
namespace picojson {
class value;
}

/// One entry of a ranking.
struct RankingDTO {
    /// It came from the server.
    bool isValid = false;
    int rank = 0;
    std::string name;
    int score = 0;
    /// The player's own entry inside a list.
    bool isSelf = false;
};

/// Speaks to the ranking server. Every request carries its own callback and ends in exactly one call of it, in a later
/// step of the game thread. A failure has empty values; its reason is only logged. Tokens are never logged.
class RankAPIClient : public engine::Object {
public:
    struct RankAPIResultInfo {
        bool isSuccess = false;
        int rankingId = 0;
        /// For the next request, enciphered as the server sent it.
        std::string token;
    };

    using RegisterCallback = std::function<void(RankAPIResultInfo, std::string uid, std::string name)>;
    using ScoreCallback = std::function<void(RankAPIResultInfo, int score)>;
    using EntryCallback = std::function<void(RankAPIResultInfo, RankingDTO)>;
    /// Nothing when the list could not be had; a ranking without entries is an empty list.
    using ListCallback = std::function<void(std::optional<std::vector<RankingDTO>>)>;
    using RenameCallback = std::function<void(RankAPIResultInfo, std::string name)>;

    bool init() { return true; }

    /// A player without an id (empty or "0") gets a new one, which the callback is told.
    void registerRanking(int rankingId, std::string uid, const std::string& name, RegisterCallback callback);
    void sendScore(int rankingId, const std::string& uid, const std::string& storedToken, int score,
                   ScoreCallback callback);
    /// The player's own entry; fails without asking unless that ranking was cleared.
    void getRanking(int rankingId, const std::string& uid, EntryCallback callback);
    void getRankingListTop(int rankingId, const std::string& uid, int count, ListCallback callback);
    /// `count` entries around the player's own; none if the player has no rank.
    void getRankingListSelf(int rankingId, const std::string& uid, int count, ListCallback callback);
    void requestGetRankingList(int rankingId, int min, int max, const RankingDTO& own, ListCallback callback);
    /// An empty argument is refused inside the call.
    void rename(int rankingId, const std::string& uid, const std::string& storedToken, const std::string& name,
                RenameCallback callback);

private:
    /// Gets the reply's object, or null after a failure.
    using ReplyHandler = std::function<void(const picojson::value& reply)>;

    /// `secrets` goes at the end of the body and is left out of the log.
    static void post(const char* operation, const std::string& body,
                     const std::vector<std::pair<std::string, std::string>>& secrets, ReplyHandler handler);
    static void get(const char* operation, const std::string& query, ReplyHandler handler);
    static void validateResponse(const engine::HttpResponse& response, const ReplyHandler& handler);

    static void onRegistRanking(int rankingId, const std::string& uid, const RegisterCallback& callback,
                                const picojson::value& reply);
    static void onSendScore(int rankingId, const ScoreCallback& callback, const picojson::value& reply);
    static void onGetRanking(int rankingId, const EntryCallback& callback, const picojson::value& reply);
    static void onGetRankingList(const RankingDTO& own, const ListCallback& callback, const picojson::value& reply);
    static void onUpdateName(int rankingId, const RenameCallback& callback, const picojson::value& reply);
};
