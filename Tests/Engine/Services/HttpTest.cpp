#include <arpa/inet.h>
#include <gmock/gmock.h>

#include "Engine/Services/Http.h"
#include "Support/Folders.h"
#include "Support/ScriptedServer.h"

using namespace engine;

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
        send(url, [&](const HttpResponse& response) { result = response; });
        support::finishRequests();
        return result.value();
    }

    support::ScriptedServer server;
};

TEST_F(Http, OnlyAWholeAnswerWithAGoodStatusSucceeds) {
    const std::string bytes("a\0b", 3);
    server.answer("/good", bytes);
    server.answer("/broken", "sorry", 500);
    const support::TemporaryFolder folder;

    EXPECT_THAT(get(server.url("/good")), testing::FieldsAre(true, true, 200, bytes, ""));
    EXPECT_THAT(get(server.url("/broken")), testing::FieldsAre(true, false, 500, "sorry", "HTTP status 500"));
    EXPECT_FALSE(get("http://127.0.0.1:1/").answered);
    EXPECT_EQ(get("file://" + folder.write("secret", "x").string()).body, "");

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
    requests[1]->callback = nullptr;
    support::finishRequests();
    EXPECT_THAT(bodies, testing::ElementsAre("/1", "/3"));
}

/// Asks a server that takes the connection and never answers, and quits meanwhile.
[[noreturn]] void quitDuringARequest() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) || listen(listener, 1) || getsockname(listener, generic, &size)) std::exit(1);

    HttpClient::getInstance().setConnectTimeout(1000);
    Http::send("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), nullptr);
    accept(listener, nullptr, nullptr);
    alarm(60); // Kills a process that waits.
    std::exit(0);
}

TEST(HttpDeathTest, QuittingDoesNotWaitForASlowServer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitDuringARequest(), testing::ExitedWithCode(0), "");
}

} // namespace
