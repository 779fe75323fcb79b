/*
 * Answers the ranking calls: answer() looks the operation up in a table, checks the parameters
 * through Request, runs the operation on the database and wraps its fields as JSON. A refusal is
 * thrown from however deep as a Refusal and becomes the reply's status. The database is opened at
 * the first call that needs it, and one found damaged is moved aside and replaced at most once per
 * call. A mutex lets one operation run at a time.
 */
#include "Backend/RankingApi.h"

#include "Engine/Services/KeptFiles.h"
#include "Utils/Codec/CryptoQuon.h"

#include <openssl/crypto.h>
#include <picojson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <random>

namespace backend {
namespace {

namespace fs = std::filesystem;

constexpr int kGameId = 2;
constexpr int kRankingCount = 3;
constexpr int kLongestList = 200;
constexpr std::size_t kLongestText = 256;
constexpr std::size_t kTokenLength = 32;

enum Status { kOk = 200, kBadRequest = 400, kForbidden = 403, kNotFound = 404, kServerError = 500 };

// Not a std::exception, so it passes the handlers for damage and run-time errors and reaches its
// own.
struct Refusal {
    Status status;
};

// The whole text must be the number: "5x", an empty text and one too big for an int are refused
// like one outside the bounds, which are themselves allowed.
int numberIn(std::string_view text, int least, int most) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < least || number > most)
        throw Refusal{kBadRequest};
    return number;
}

/// A request's parameters. Asking for one that is missing or malformed refuses the request.
class Request {
public:
    explicit Request(const RankingApi::Parameters& parameters) : parameters_(parameters) {
        // Checked on construction, so a request whose vtid is not kGameId is refused before the
        // database is opened.
        number("vtid", kGameId, kGameId);
    }

    const std::string& text(const std::string& name) const {
        const auto found = parameters_.find(name);
        // The parameters can hold a name twice, which is refused too. The count goes first because
        // found is the end iterator when the name is missing.
        if (parameters_.count(name) != 1 || found->second.size() > kLongestText) throw Refusal{kBadRequest};
        return found->second;
    }
    int number(const std::string& name, int least, int most) const { return numberIn(text(name), least, most); }
    int ranking() const { return number("evid", 1, kRankingCount); }
    Rankings::Key key() const {
        if (text("uid").empty()) throw Refusal{kBadRequest};
        return {ranking(), text("uid")};
    }

private:
    const RankingApi::Parameters& parameters_;
};

std::string newToken() {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string token(kTokenLength, ' ');
    std::ranges::generate(token, [&] { return kAlphabet[pick(source)]; });
    return token;
}

Rankings::Player known(const Rankings& rankings, const Request& request) {
    auto player = rankings.find(request.key());
    if (!player) throw Refusal{kNotFound};
    return std::move(*player);
}

/// The player's present token, if the request carries it.
std::string checkedToken(const Rankings& rankings, const Request& request) {
    const std::string& offered = request.text("vttn");
    std::string token = known(rankings, request).token;
    // CRYPTO_memcmp() reads token.size() bytes of both, so the lengths must match first. Its time
    // does not depend on where they differ.
    if (offered.size() != token.size() || CRYPTO_memcmp(offered.data(), token.data(), token.size()) != 0)
        throw Refusal{kForbidden};
    return token;
}

picojson::value json(int number) {
    return picojson::value(static_cast<double>(number));
}

/// What the player has now. Every reply but the list's is this one.
picojson::object describe(Rankings& rankings, const Request& request) {
    const Rankings::Player player = known(rankings, request);
    return {{"vttn", picojson::value(CryptoQuon::encryptForBackend(player.token))},
            {"name", picojson::value(player.name)},
            {"score", json(player.score)},
            {"rank", json(player.rank)}};
}

picojson::object enrol(Rankings& rankings, const Request& request) {
    rankings.enrol(request.key(), request.text("name"), newToken());
    // Read back after the change, so that the reply carries what the database now holds.
    return describe(rankings, request);
}

picojson::object sendScore(Rankings& rankings, const Request& request) {
    const std::string& enciphered = request.text("vts");
    // The proof must decipher to the token, a comma and the score. With a token of 32 characters
    // the prefix is 33 long, and a "1500" after it is the score. newToken() uses just letters and
    // digits, so the comma cannot be part of its tokens.
    const std::string prefix = checkedToken(rankings, request) + ',';
    const auto proof = CryptoQuon::decryptFromBackend(enciphered);
    if (!proof || !proof->starts_with(prefix)) throw Refusal{kForbidden};
    rankings.submit(request.key(), numberIn(std::string_view(*proof).substr(prefix.size()), 0, INT_MAX), newToken());
    return describe(rankings, request);
}

picojson::object rename(Rankings& rankings, const Request& request) {
    checkedToken(rankings, request);
    rankings.rename(request.key(), request.text("name"));
    return describe(rankings, request);
}

picojson::object list(Rankings& rankings, const Request& request) {
    // The upper bound keeps first + kLongestList - 1 from overflowing. With min 101, max may be
    // 101 to 300, so at most 200 places are asked for.
    const int first = request.number("min", 1, INT_MAX - kLongestList);
    const int last = request.number("max", first, first + kLongestList - 1);
    // Here the score goes out as a string, where describe() sends a number.
    picojson::array entries;
    for (const Rankings::Player& player : rankings.list(request.ranking(), first, last))
        entries.emplace_back(picojson::object{{"rank", json(player.rank)},
                                              {"name", picojson::value(player.name)},
                                              {"score", picojson::value(std::to_string(player.score))}});
    return {{"ranking", picojson::value(entries)}};
}

struct Operation {
    std::string_view method;
    std::string_view name;
    picojson::object (*run)(Rankings&, const Request&);
};

constexpr std::array operations{
    Operation{"POST", "regist", enrol},         Operation{"POST", "send-score", sendScore},
    Operation{"POST", "rename", rename},        Operation{"GET", "get-ranking", describe},
    Operation{"GET", "get-ranking-list", list},
};

Reply reply(Status status, picojson::object fields = {}) {
    // sc is 0 for success and 1 for any failure; the HTTP status tells failures apart.
    fields["sc"] = json(status == kOk ? 0 : 1);
    return {status, picojson::value(fields).serialize()};
}

} // namespace

bool RankingApi::keepAside(const Rankings::Damaged& damage) {
    const fs::path kept = engine::keptFiles::freeKeptName(file_);
    const std::error_code error = kept.empty() ? std::error_code() : engine::keptFiles::keepAside(file_, kept);
    // False both when there is no free name and when the move fails; answer() then rethrows
    // instead of starting a fresh database.
    const bool isKept = !kept.empty() && !error;
    const std::string line =
        "The ranking database " + file_.string() + " is damaged (" + damage.what() + "): " +
        (isKept ? "it is kept as " + kept.string() + ", and a fresh one is started"
                : "it cannot be kept aside (" + (error ? error.message() : std::string("no free name")) + ")");
    if (log_) log_(line);
    return isKept;
}

Reply RankingApi::answer(std::string_view method, std::string_view operation, const Parameters& parameters) {
    const auto found = std::ranges::find(operations, operation, &Operation::name);
    if (found == operations.end() || found->method != method) return reply(kNotFound);
    const std::scoped_lock lock(mutex_);
    try {
        const Request request(parameters);
        for (bool isFresh = false;; isFresh = true) {
            try {
                // If opening throws, rankings_ stays empty and the next call tries again.
                if (!rankings_) rankings_.emplace(file_);
                return reply(kOk, found->run(*rankings_, request));
            } catch (const Rankings::Damaged& damage) {
                // The database object goes before its file is moved aside. The next round of the
                // loop opens a fresh one and runs the operation from its start; damage in that
                // round too is rethrown.
                rankings_.reset();
                if (isFresh || !keepAside(damage)) throw;
            }
        }
    } catch (const Refusal& refusal) {
        return reply(refusal.status);
    } catch (const std::runtime_error& error) {
        return reply(kServerError, {{"error", picojson::value(error.what())}});
    }
}

} // namespace backend
