/*
 * Checks which server addresses are accepted, what a request really sends, and how a server's
 * reply sets the game's clock. A scripted server on this machine records requests and gives
 * prepared answers, and finishRequests() must run before their results are examined. In the clock
 * tests the device's time stands still at 1000, so that differences are exact.
 */
#include <gmock/gmock.h>

#include "Engine/Services/Device.h"
#include "Engine/Services/Files.h"
#include "Service/ServerAddress.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/ScriptedServer.h"
#include "Utils/ApiCenter.h"
#include "Utils/KTServerTimeUtil.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"

using KTUtils::TimeUtil;
using testing::Contains;
using testing::Key;
using testing::Not;
using testing::Pair;

namespace {

TEST(ServerAddress, PlainHttpIsForThisMachineOnly) {
    for (const char* url : {"http://localhost:80", "http://[::1]:80", "http://127.0.0.1:80", "https://a.invalid/x/"}) {
        EXPECT_TRUE(ServerAddress::set(url)) << url;
    }
    for (const char* url : {"http://a.invalid", "http://127.0.0.1.a.invalid", "http://127.0.0.1@a.invalid",
                            "http://localhost:80@a.invalid", "ftp://127.0.0.1", "127.0.0.1", "https://", ""}) {
        EXPECT_FALSE(ServerAddress::set(url)) << url;
    }
    // The refused addresses have left the last accepted one in place, and its closing slash does
    // not double the one of the path.
    EXPECT_EQ(ServerAddress::url("/api/nst"), "https://a.invalid/x/api/nst");
}

TEST(ApiCenter, SendsOnlyTheHeadersAndBodyThatWereAskedFor) {
    const support::ScriptedServer server;
    auto& api = *ApiCenter::getInstance();
    api.postData(ApiCenter::ContentType::Form, server.url("/"), "a=1", nullptr, 5);
    api.postData(ApiCenter::ContentType::Json, server.url("/"), "{}", nullptr);
    api.postData(ApiCenter::ContentType::Json, server.url("/"), "", nullptr, -1);
    api.getData(server.url("/").c_str(), nullptr, {"X-Name: value"});
    support::finishRequests();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(requests[0].body, "a=1");
    EXPECT_THAT(requests[0].headers, Contains(Pair("Content-Type", "application/x-www-form-urlencoded")));
    EXPECT_THAT(requests[1].headers, Contains(Pair("Content-Type", "application/json")));
    // The fields are method, path, headers and body. An empty body must not announce a content
    // type, though Json was passed.
    EXPECT_THAT(requests[2], testing::FieldsAre("POST", "/", Not(Contains(Key("Content-Type"))), ""));
    EXPECT_THAT(requests[3], testing::FieldsAre("GET", "/", Contains(Pair("X-Name", "value")), ""));
    // Still the value of the first call; the -1 of the third has not replaced it.
    EXPECT_EQ(engine::HttpClient::getInstance().connectTimeout(), 5);
}

// Pairs a device clock fixed at 1000 with a server whose replies each test chooses. The server is
// a member, so it exists before the constructor's body asks for its address.
struct ServerTime : testing::Test {
    using Status = KTServerTimeUtil::Status;
    using Results = std::vector<std::pair<Status, std::int64_t>>;

    ServerTime() {
        engine::device::setClock([] { return 1000; });
        EXPECT_TRUE(ServerAddress::set(server.url()));
    }

    // Builds a good reply: "mn" is 0 and "st" holds the time as enciphered text. Tests also pass
    // it times that are not numbers, to get past deciphering and fail later.
    static std::string reply(const std::string& time) {
        return R"({"mn": 0, "st": ")" + KTUtils::StringUtil::encryptText(time) + R"("})";
    }

    Results check(const std::string& body, int status = 200) {
        server.answer("/api/nst", body, status);
        Results results;
        util.getDiffFromServerTime([&](Status s, std::int64_t difference) { results.emplace_back(s, difference); }, 5);
        // The callback writes to a local by reference, so the request has to be over before this
        // method returns.
        support::finishRequests();
        return results;
    }

    support::CapturedLog log;
    support::ScriptedServer server;
    KTServerTimeUtil& util = *KTServerTimeUtil::getInstance();
};

TEST_F(ServerTime, OnlyAGoodReplyMovesTheGamesClock) {
    EXPECT_EQ(TimeUtil::getNow(), 1000);
    // 990 on the server less 1000 on the device gives -10, and from here on getNow() reads 990.
    EXPECT_EQ(check(reply("990")), (Results{{Status::Success, -10}}));

    EXPECT_EQ(check(R"({"mn": 1})"), (Results{{Status::Refused, 0}}));
    const Results failure{{Status::Failure, 0}};
    // Success needs status 200 exactly; a 201 fails even with a good body.
    for (const int status : {201, 500}) EXPECT_EQ(check(reply("5"), status), failure);
    // These fail at different stages: the JSON, the type or size of a field, the deciphering, or
    // the number itself. The last is the lowest 64-bit value, from which 1000 cannot be subtracted
    // without overflow.
    for (const auto& body : std::vector<std::string>{
             "", "<html>", "[]", "{}", R"({"mn": "0"})", R"({"mn": 0})", R"({"mn": 1e999})", R"({"mn": 0, "st": 5})",
             R"({"mn": 0, "st": "1234"})", reply("5") + "x", reply("12x"), reply(""), reply("-9223372036854775808")}) {
        EXPECT_EQ(check(body), failure) << body;
    }
    // Neither the refusal nor any failure has moved the clock from the one good reply.
    EXPECT_EQ(TimeUtil::getNow(), 990);
}

TEST_F(ServerTime, ANewCheckTakesThePlaceOfThePendingOne) {
    // The replaced check must stay silent altogether; it is not told of a failure either.
    util.getDiffFromServerTime([](Status, std::int64_t) { ADD_FAILURE(); }, 5);
    EXPECT_EQ(check(reply("1010")), (Results{{Status::Success, 10}}));
}

TEST_F(ServerTime, TheDebugDifferenceIsStoredAndNotApplied) {
    const support::TemporaryFolder folder;
    // Set before anything is saved, so that the stored values land in the temporary folder.
    engine::files::setWritablePath(folder.path());
    util.saveManualDiffTimeForDebug(-86400);
    util.setTimeConfig(KTServerTimeUtil::TimeConfig{2});
    EXPECT_EQ(util.loadManualDiffTimeForDebug(), -86400);
    EXPECT_EQ(util.getTimeConfig(), KTServerTimeUtil::TimeConfig{2});
    EXPECT_EQ(TimeUtil::getNow(), 1000);
}

} // namespace
