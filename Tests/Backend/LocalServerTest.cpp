/*
 * Drives the local backend over HTTP and checks the packages and the ranking that it serves. The
 * fixture gives each test its own folder, database, server and client, and its helpers build
 * requests and decrypt the token in a reply. Tokens form a chain: enrolling gives the first and an
 * accepted score gives the next, which is why the tests nest these calls.
 */
#include "Backend/LocalServer.h"

#include "Engine/Services/Json.h"
#include "Support/Folders.h"
#include "Utils/Codec/CryptoQuon.h"

#include <gmock/gmock.h>
#include <httplib.h>

namespace {

class LocalServer : public testing::Test {
protected:
    httplib::Result post(const std::string& operation, const std::string& uid, httplib::Params form) {
        form.insert({{"vtid", "2"}, {"evid", "1"}, {"uid", uid}});
        return client.Post("/api/ranking/" + operation, form);
    }
    static std::string tokenOf(const httplib::Result& reply) {
        return CryptoQuon::decryptFromBackend(engine::json::parse(reply->body).get("vttn").to_str()).value();
    }
    std::string enrol(const std::string& uid, const std::string& name) {
        return tokenOf(post("regist", uid, {{"name", name}}));
    }
    httplib::Result send(const std::string& uid, const std::string& token, const std::string& proof) {
        return post("send-score", uid, {{"vttn", token}, {"vts", CryptoQuon::encryptForBackend(proof)}});
    }
    // The proof is the token, a comma and the points: token "abc" with 500 points is proved by
    // "abc,500". Returns the token that replaces the spent one.
    std::string score(const std::string& uid, const std::string& token, int points) {
        return tokenOf(send(uid, token, token + ',' + std::to_string(points)));
    }
    std::string list(const std::string& range = "min=1&max=50") {
        return engine::json::parse(client.Get("/api/ranking/get-ranking-list?vtid=2&evid=1&" + range)->body)
            .get("ranking")
            .serialize();
    }

    // The order matters: the server needs the folder's path and the client the server's address.
    // They are destroyed in reverse, so the folder outlasts the server.
    support::TemporaryFolder folder;
    backend::LocalServer server{{.packages = folder.path(), .rankingDatabase = folder.path() / "rankings.db"}};
    httplib::Client client{server.url()};
};

TEST_F(LocalServer, ServesOnlyTheKnownPackages) {
    folder.write("game.json.encrypted.zip", "game");
    folder.write("other.json.encrypted.zip", "other");
    EXPECT_EQ(client.Get("/prd/game.json.encrypted.zip")->body, "game");
    EXPECT_EQ(client.Get("/json/fennik3/prd/game.json.encrypted.zip")->body, "game");
    // The file other.json.encrypted.zip exists and is still not served, while the tmx package was
    // not written. The path with dots leads to the database next to the packages.
    for (const char* path :
         {"/prd/other.json.encrypted.zip", "/prd/tmx.json.encrypted.zip", "/prd/../rankings.db", "/"})
        EXPECT_EQ(client.Get(path)->status, 404) << path;
}

TEST_F(LocalServer, ClosesEachConnectionAfterItsAnswer) {
    // The client asks to keep the connection, so the header shows the server's own decision. No
    // package is written here, so the second path covers a request for an absent file.
    client.set_keep_alive(true);
    for (const char* path : {"/api/nst", "/prd/game.json.encrypted.zip"})
        EXPECT_EQ(client.Get(path)->get_header_value("Connection"), "close") << path;
}

TEST_F(LocalServer, KeepsTheHighestScoreAndRanksTheEarlierOfTwoFirst) {
    // Read from the inside out: Ann enrols, scores 500 and then 100, and the list below still says
    // 500.
    score("a", score("a", enrol("a", "Ann"), 500), 100);
    score("b", enrol("b", "Bo'); DROP TABLE player; --"), 500);
    enrol("c", "no score yet");
    // Enrolling the same uid again changes the name, keeps the score and gives a new token.
    const auto token = enrol("a", "Anna");
    EXPECT_THAT(token, testing::MatchesRegex("[A-Za-z0-9]+"));
    EXPECT_EQ(list(), R"([{"name":"Anna","rank":1,"score":"500"},)"
                      R"({"name":"Bo'); DROP TABLE player; --","rank":2,"score":"500"}])");

    const auto own = client.Get("/api/ranking/get-ranking?vtid=2&evid=1&uid=a");
    EXPECT_EQ(tokenOf(own), token);
    EXPECT_EQ(engine::json::parse(own->body).get("rank").to_str(), "1");
    score("b", enrol("b", "Bo"), 501);
    // Reading the rank above did not spend the token, as the rename still accepts it.
    EXPECT_EQ(post("rename", "a", {{"vttn", token}, {"name", "A"}})->status, 200);
    EXPECT_EQ(list("min=2&max=2"), R"([{"name":"A","rank":2,"score":"500"}])");
}

TEST_F(LocalServer, RefusesSpentTokensWrongProofsAndMalformedRequestsAndChangesNothing) {
    const auto spent = enrol("a", "Ann");
    const auto token = score("a", spent, 5);
    const auto before = list();

    EXPECT_EQ(send("a", spent, spent + ",9")->status, 403);
    // The token is the current one, but the proof was made with the spent one.
    EXPECT_EQ(send("a", token, spent + ",9")->status, 403);
    EXPECT_EQ(send("a", token, token + ",-9")->status, 400);
    EXPECT_EQ(send("nobody", token, token + ",9")->status, 404);
    EXPECT_EQ(post("rename", "a", {{"vttn", spent}, {"name", "x"}})->status, 403);
    EXPECT_EQ(post("regist", "a", {})->status, 400);
    // Enrolling is known as a POST only, so the same request as a GET is not found.
    EXPECT_EQ(client.Get("/api/ranking/regist?vtid=2&evid=1&uid=a&name=x")->status, 404);
    EXPECT_EQ(client.Get("/api/ranking/get-ranking-list?vtid=2&evid=9&min=1&max=2")->status, 400);

    EXPECT_EQ(list(), before);
    // The refused requests did not use up the current token either.
    EXPECT_NE(score("a", token, 9), token);
}

} // namespace
