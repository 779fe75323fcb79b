/*
 * Sends real requests through the shared HttpClient to servers on loopback and checks what the
 * callbacks receive. A test scripts an answer for a path, sends to that path, and lets
 * support::finishRequests() bring the responses in. The client is one instance for the process, so
 * the limits a test sets on it apply to the requests it sends afterwards. Two tests run in real
 * time, and one quits a child process while a request is open.
 */
#include <gmock/gmock.h>

#include "Engine/Services/Http.h"
#include "Support/Folders.h"
#include "Support/ScriptedServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct Http : testing::Test {
    static Ref<HttpRequest> send(const std::string& url, HttpCallback callback) {
        auto request = make<HttpRequest>();
        request->url = url;
        request->callback = std::move(callback);
        HttpClient::getInstance().send(request);
        return request;
    }

    static HttpResponse get(const std::string& url) {
        std::optional<HttpResponse> result;
        // The callback writes to a local by reference, so it has to run before this function
        // returns. If finishRequests() brought no response, value() throws and the test fails.
        send(url, [&](const HttpResponse& response) { result = response; });
        support::finishRequests();
        return result.value();
    }

    support::ScriptedServer server;
};

TEST_F(Http, OnlyAWholeAnswerWithAGoodStatusSucceeds) {
    // The length is given because a plain literal would end the string at the zero byte.
    const std::string bytes("a\0b", 3);
    server.answer("/good", bytes);
    server.answer("/broken", "sorry", 500);
    const support::TemporaryFolder folder;

    EXPECT_THAT(get(server.url("/good")), testing::FieldsAre(true, true, 200, bytes, ""));
    // An error status still counts as answered and keeps its body; only the second field, success,
    // turns false.
    EXPECT_THAT(get(server.url("/broken")), testing::FieldsAre(true, false, 500, "sorry", "HTTP status 500"));
    EXPECT_FALSE(get("http://127.0.0.1:1/").answered);
    EXPECT_EQ(get("file://" + folder.write("secret", "x").string()).body, "");

    // The body has three bytes, so a limit of 2 turns the same good answer into none at all.
    HttpClient::getInstance().setSizeLimit(2);
    EXPECT_FALSE(get(server.url("/good")).answered);
}

TEST_F(Http, ResponsesArriveInOrderUnlessTheirCallbackWasEmptied) {
    std::vector<std::string> bodies;
    std::vector<Ref<HttpRequest>> requests;
    for (const std::string path : {"/1", "/2", "/3"}) {
        server.answer(path, path);
        requests.push_back(send(server.url(path), [&](const HttpResponse& r) { bodies.push_back(r.body); }));
    }
    // The request is already sent, so the client has to look at the callback when it delivers, not
    // when it accepts the request.
    requests[1]->callback = nullptr;
    support::finishRequests();
    EXPECT_THAT(bodies, testing::ElementsAre("/1", "/3"));
}

/// Asks a server that takes the connection and never answers, and quits meanwhile.
[[noreturn]] void quitDuringARequest() {
    support::SilentServer server;
    HttpClient::getInstance().setConnectTimeout(1000);
    HttpClient::getInstance().setStallTime(1000);
    Http::send(server.url(), nullptr);
    // Exiting before the server has the connection would test quitting with no request under way.
    server.waitForCaller();
    alarm(60); // Kills a process that waits.
    std::exit(0);
}

TEST(HttpDeathTest, QuittingDoesNotWaitForASlowServer) {
    // This style starts the test program anew for the child instead of only forking, which matters
    // in a process that may run threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitDuringARequest(), testing::ExitedWithCode(0), "");
}

/// In real seconds, against a server on loopback: a slow line, a pause and a server that stalls.
using HttpTimed = Http;

TEST_F(HttpTimed, ADownloadThatKeepsMovingArrivesHoweverLongItTakes) {
    // As the clock check leaves it; a pause in a transfer is no slow connection.
    HttpClient::getInstance().setConnectTimeout(5);
    std::string megabyte(std::size_t{1} << 20, '\0');
    // The pattern repeats every 251 bytes, which does not divide 1024, so a lost or swapped piece
    // changes the body.
    std::ranges::generate(megabyte, [n = 0]() mutable { return static_cast<char>(n++ * 7 % 251); });
    server.trickle("/slow-line", megabyte, 62ms, 1024); // 16 KB/s, for a minute
    server.trickle("/pause", "after a pause", 7s, 64);

    EXPECT_EQ(get(server.url("/pause")).body, "after a pause");
    const auto slowLine = get(server.url("/slow-line"));
    EXPECT_TRUE(slowLine.succeeded) << slowLine.error;
    // Comparing inside EXPECT_TRUE keeps a megabyte of bytes out of a failure message.
    EXPECT_TRUE(slowLine.body == megabyte) << slowLine.body.size() << " bytes";
}

TEST_F(HttpTimed, AServerThatStallsIsGivenUpWithinFifteenSeconds) {
    const support::SilentServer silent;
    // Bytes keep coming here, so waiting for silence is not enough: the client has to give up on
    // the rate.
    server.trickle("/trickle", std::string(3000, 'x'), 100ms, 10); // 100 bytes/s, for half a minute
    const std::pair<const char*, std::string> cases[] = {{"trickles", server.url("/trickle")},
                                                         {"silent", silent.url()}};
    for (const auto& [name, url] : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(get(url).answered) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 15s) << name;
    }
}

} // namespace
