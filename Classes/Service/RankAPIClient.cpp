/*
 * Sends ranking requests as form posts or gets and turns each JSON reply into a call of the
 * caller's callback. A public method builds the parameters, binds the callback into an on… handler
 * and passes both to post() or get(). The answer goes through validateResponse(), which lets
 * errorOf() judge it and hands the handler either the parsed reply or a null value in a later
 * step. The handler reads it with Fields, whose missing-field flag decides between the values and
 * a failure. The top and self lists chain two requests: getRanking() first, then
 * requestGetRankingList().
 */
#include "Service/RankAPIClient.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Core/Value.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Services/Json.h"
#include "GameState/GameManager.h"
#include "Service/ServerAddress.h"
#include "Utils/ApiCenter.h"
#include "Utils/Callback.h"
#include "Utils/StringUtil.h"
#include "Utils/Util.h"

using KTUtils::StringUtil;

namespace {

namespace json = engine::json;
using Result = RankAPIClient::RankAPIResultInfo;

constexpr int kGameId = 2;
constexpr int kHttpOk = 200;
constexpr int kStatusOk = 0;
// Passes errorOf() like kStatusOk, so that the reply reaches its handler; onRegistRanking() then
// turns it into a failure.
constexpr int kStatusRefused = 3;
/// Far above the fifty entries that the game asks for; a longer reply would fill the list with rows without end.
constexpr std::size_t kLongestList = 1000;
/// In bytes; four times the longest text that the server takes.
constexpr std::size_t kLongestText = 1024;

bool isNoUid(const std::string& uid) {
    return uid.empty() || uid == PlayerEntity::kNoUid;
}

/// Only a player with an id who has cleared that ranking has an entry to ask for.
bool isAskable(int rankingId, const std::string& uid) {
    return GameManager::getInstance()->isCleard(rankingId) && !isNoUid(uid);
}

std::string rankingParameters(int rankingId) {
    return engine::formatText("vtid=%d&evid=%d", kGameId, rankingId);
}

std::string playerParameters(int rankingId, const std::string& uid) {
    return rankingParameters(rankingId) + "&uid=" + uid;
}

std::string urlOf(const char* operation) {
    return ServerAddress::url(std::string("/api/ranking/") + operation);
}

/// Calls back in a later step, never inside the call that asked.
template <class Callback, class... Values>
void deliverLater(Callback callback, Values... values) {
    engine::scheduler().post([=] { runCallback(callback, values...); });
}

/// Reads the fields of a reply, and remembers whether all of them were there.
class Fields {
public:
    explicit Fields(const picojson::value& object) : object_(object) {}

    /// A text longer than any name or token counts as missing.
    std::string text(const char* name) {
        std::string value = read<std::string>(name);
        if (value.size() <= kLongestText) return value;
        complete_ = false;
        return {};
    }
    int number(const char* name) { return engine::Value(read<double>(name)).asInt(); }
    bool areComplete() const { return complete_; }

    /// Call it last: it succeeds only with a token, and if no field was missing.
    Result result(int rankingId) {
        std::string token = text("vttn");
        if (!complete_ || token.empty()) return {.rankingId = rankingId};
        return {true, rankingId, std::move(token)};
    }

private:
    // The flag is only ever cleared, so one missing field among several is still known at the end.
    template <class T>
    T read(const char* name) {
        const T* value = json::member<T>(object_, name);
        if (!value) complete_ = false;
        return value ? *value : T{};
    }

    // A reference, so the reader must not outlive the value it was given.
    const picojson::value& object_;
    bool complete_ = true;
};

/// Why the response is no reply, or the empty text. A reply with an error status did arrive, and says so.
std::string errorOf(const engine::HttpResponse& response, picojson::value& reply) {
    if (!response.answered) return "レスポンスエラー: レスポンスに失敗";
    if (response.status != kHttpOk)
        return engine::formatText("レスポンスエラー: ResponseCode(%ld)", static_cast<long>(response.status));
    if (response.body.empty()) return "レスポンスエラー: レスポンスデータが空";
    // A body that starts with a NUL is not empty but yields an empty text, hence the second test.
    const std::string_view text = response.body.c_str(); // Up to the first NUL.
    if (text.empty()) return "レスポンスエラー: jsonが取得できず";

    reply = json::parse(text);
    if (reply.is<picojson::null>()) {
        // The parser's own message would quote the body, and with it the token.
        engine::logError("error: %s", "the reply is no JSON");
        return "レスポンスエラー: レスポンスデータのパース失敗";
    }
    Fields fields(reply);
    const int status = fields.number("sc");
    // A missing sc reads as 0, the same number as kStatusOk, so completeness has to be tested as
    // well.
    if (!fields.areComplete() || (status != kStatusOk && status != kStatusRefused))
        return "レスポンスエラー: StatusCodeでエラー";
    return {};
}

} // namespace

void RankAPIClient::registerRanking(int rankingId, std::string uid, const std::string& name,
                                    RegisterCallback callback) {
    if (rankingId < 1) return deliverLater(callback, Result{.rankingId = rankingId}, "", "");
    // The new id is made before the request and goes out with it; the bound copy comes back to the
    // caller through onRegistRanking().
    if (isNoUid(uid)) uid = KTUtils::Util::genarateUID(KTUtils::Util::kUidLength);
    post("regist", playerParameters(rankingId, uid) + "&name=" + StringUtil::getUrlEncodedText(name), {},
         std::bind_front(onRegistRanking, rankingId, uid, std::move(callback)));
}

void RankAPIClient::sendScore(int rankingId, const std::string& uid, const std::string& storedToken, int score,
                              ScoreCallback callback) {
    if (uid.empty() || storedToken.empty()) return deliverLater(callback, Result{.rankingId = rankingId}, 0);
    const std::string token = StringUtil::decryptText(storedToken);
    // The score travels only inside the enciphered proof, tied to the token: token abc and score
    // 1200 give the text abc,1200 before encryption. The proof is URL-encoded below because post()
    // appends secrets as they are.
    const std::string proof = StringUtil::encryptText(token + ',' + std::to_string(score));
    post("send-score", playerParameters(rankingId, uid),
         {{"vttn", token}, {"vts", StringUtil::getUrlEncodedText(proof)}},
         std::bind_front(onSendScore, rankingId, std::move(callback)));
}

void RankAPIClient::getRanking(int rankingId, const std::string& uid, EntryCallback callback) {
    if (!isAskable(rankingId, uid)) return deliverLater(callback, Result{.rankingId = rankingId}, RankingDTO{});
    get("get-ranking", playerParameters(rankingId, uid), std::bind_front(onGetRanking, rankingId, std::move(callback)));
}

void RankAPIClient::getRankingListTop(int rankingId, const std::string& uid, int count, ListCallback callback) {
    if (uid.empty()) return requestGetRankingList(rankingId, 1, count, {}, std::move(callback));
    // The own entry is needed just to mark the player's row, so a failed request is ignored and
    // own is then the empty entry. The Ref keeps the client alive until the second request is
    // sent.
    getRanking(rankingId, uid, [=, self = engine::Ref(this)](const Result&, const RankingDTO& own) {
        self->requestGetRankingList(rankingId, 1, count, own, callback);
    });
}

void RankAPIClient::getRankingListSelf(int rankingId, const std::string& uid, int count, ListCallback callback) {
    getRanking(rankingId, uid, [=, self = engine::Ref(this)](const Result& result, const RankingDTO& own) {
        // getRanking() fails the same way whether it sent a request or not. Testing isAskable()
        // again tells the cases apart: a failed request gives no list, a player with nothing to
        // ask for gets an empty one.
        if (!result.isSuccess && isAskable(rankingId, uid)) return runCallback(callback, std::nullopt);
        // The upper bound keeps min + count - 1 below from overflowing int.
        if (!result.isSuccess || own.rank < 1 || own.rank > std::numeric_limits<int>::max() - count)
            return runCallback(callback, std::vector<RankingDTO>{});
        // Rank 100 with count 50 asks for 75 to 124. Rank 10 would start at -15, so the start is
        // moved to 1 and the request covers 1 to 50, still count entries.
        const int min = std::max(1, own.rank - count / 2);
        self->requestGetRankingList(rankingId, min, min + count - 1, own, callback);
    });
}

void RankAPIClient::requestGetRankingList(int rankingId, int min, int max, const RankingDTO& own,
                                          ListCallback callback) {
    get("get-ranking-list", rankingParameters(rankingId) + engine::formatText("&min=%d&max=%d", min, max),
        std::bind_front(onGetRankingList, own, std::move(callback)));
}

void RankAPIClient::rename(int rankingId, const std::string& uid, const std::string& storedToken,
                           const std::string& name, RenameCallback callback) {
    if (uid.empty() || storedToken.empty() || name.empty())
        return runCallback(callback, Result{.rankingId = rankingId}, "");
    post("rename", playerParameters(rankingId, uid) + "&name=" + StringUtil::getUrlEncodedText(name),
         {{"vttn", StringUtil::decryptText(storedToken)}},
         std::bind_front(onUpdateName, rankingId, std::move(callback)));
}

void RankAPIClient::post(const char* operation, const std::string& body,
                         const std::vector<std::pair<std::string, std::string>>& secrets, ReplyHandler handler) {
    // Two bodies are built side by side: a secret vttn of abc ends as &vttn=abc in the one sent
    // and as &vttn= in the one logged. Values are appended unencoded.
    std::string sent = body;
    std::string logged = body;
    for (const auto& [name, value] : secrets) {
        logged += '&' + name + '=';
        sent += '&' + name + '=' + value;
    }
    engine::log("apiPath[%s] requestBody[%s]", urlOf(operation).c_str(), logged.c_str());
    ApiCenter::getInstance()->postData(ApiCenter::ContentType::Form, urlOf(operation), sent,
                                       [handler](const auto& response) { validateResponse(response, handler); });
}

void RankAPIClient::get(const char* operation, const std::string& query, ReplyHandler handler) {
    const std::string url = urlOf(operation) + '?' + query;
    engine::log("apiPath[%s]", url.c_str());
    ApiCenter::getInstance()->getData(url, [handler](const auto& response) { validateResponse(response, handler); });
}

void RankAPIClient::validateResponse(const engine::HttpResponse& response, const ReplyHandler& handler) {
    ApiCenter::getInstance()->dumpHttpResponse(response);
    picojson::value reply;
    const std::string error = errorOf(response, reply);
    if (!error.empty()) engine::logError("errorMessage[%s]", error.c_str());
    // The handler runs after a failure too, with a null value in which it is to find no fields;
    // that is how a failed request still reaches its callback.
    deliverLater(handler, error.empty() ? reply : picojson::value());
}

void RankAPIClient::onRegistRanking(int rankingId, const std::string& uid, const RegisterCallback& callback,
                                    const picojson::value& reply) {
    Fields fields(reply);
    // The status is read once more because errorOf() lets a refusal through, and a refused
    // registration must not hand out the uid as if it were registered.
    const bool refused = fields.number("sc") == kStatusRefused;
    const std::string name = fields.text("name");
    const Result result = fields.result(rankingId);
    if (refused || !result.isSuccess) return runCallback(callback, Result{.rankingId = rankingId}, "", "");
    runCallback(callback, result, uid, name);
}

void RankAPIClient::onSendScore(int rankingId, const ScoreCallback& callback, const picojson::value& reply) {
    Fields fields(reply);
    // The score passed on is the one in the reply, not the one that was sent. It is read before
    // result() so that a missing score also counts as a failure.
    const int score = fields.number("score");
    const Result result = fields.result(rankingId);
    runCallback(callback, result, result.isSuccess ? score : 0);
}

void RankAPIClient::onGetRanking(int rankingId, const EntryCallback& callback, const picojson::value& reply) {
    Fields fields(reply);
    const RankingDTO entry{true, fields.number("rank"), fields.text("name"), fields.number("score")};
    const Result result = fields.result(rankingId);
    runCallback(callback, result, result.isSuccess ? entry : RankingDTO{});
}

void RankAPIClient::onUpdateName(int rankingId, const RenameCallback& callback, const picojson::value& reply) {
    Fields fields(reply);
    // The caller is told the name in the reply, not the one it asked for.
    const std::string name = fields.text("name");
    const Result result = fields.result(rankingId);
    runCallback(callback, result, result.isSuccess ? name : "");
}

void RankAPIClient::onGetRankingList(const RankingDTO& own, const ListCallback& callback,
                                     const picojson::value& reply) {
    std::vector<RankingDTO> list;
    const auto* elements = json::member<picojson::array>(reply, "ranking");
    // No array means no list; an empty array runs through the loop and gives an empty list.
    if (!elements) return runCallback(callback, std::nullopt);
    if (elements->size() > kLongestList)
        engine::logError("The ranking list has %zu entries; the first %zu are kept", elements->size(), kLongestList);
    for (const picojson::value& element : *elements) {
        if (list.size() == kLongestList) break;
        Fields fields(element);
        // The score of a row arrives as text, unlike the number that onGetRanking() reads.
        list.push_back(
            {true, fields.number("rank"), fields.text("name"), KTUtils::numberOrZero<int>(fields.text("score"))});
        // One incomplete row refuses the whole list, rather than leaving a gap in it.
        if (!fields.areComplete()) return runCallback(callback, std::nullopt);
    }
    // Rows are read without a uid, so rank and name together identify the player: equal ranks are
    // told apart by the name. Only the first match is marked.
    const auto self = std::ranges::find_if(
        list, [&](const RankingDTO& entry) { return entry.rank == own.rank && entry.name == own.name; });
    if (self != list.end()) self->isSelf = true;
    runCallback(callback, list);
}
