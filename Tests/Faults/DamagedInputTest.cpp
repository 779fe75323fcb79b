// Thousands of damaged packages, server replies, rooms and layouts, from fixed seeds. Each one is refused with a log
// line, or read as far as it makes sense; none crashes, hangs or changes a save.

#include "Backend/LocalServer.h"
#include "Backend/Packages.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Services/Files.h"
#include "Engine/Services/Zip.h"
#include "Service/ParseCenter.h"
#include "Service/RankAPIClient.h"
#include "Service/ServerAddress.h"
#include "Support/Damage.h"
#include "Support/DatabaseTest.h"
#include "Support/Exploration.h"
#include "Support/ScriptedServer.h"
#include "Utils/Codec/CryptoQuon.h"
#include "Utils/Codec/Scramble.h"
#include "Utils/KTServerTimeUtil.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace {

using support::damage;

std::string readWhole(const std::filesystem::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

/// Everything of the player's tables, in order.
std::vector<std::string> savedGames() {
    std::vector<std::string> rows;
    const support::RawDatabase database;
    for (const std::string& table : database.query("select name from sqlite_master where type = 'table' and name "
                                                   "like 'player%' order by name")) {
        for (std::string& row : database.query("select * from " + table + " order by 1"))
            rows.push_back(table + ": " + std::move(row));
    }
    return rows;
}

using DamagedPackages = support::Game;

TEST_F(DamagedPackages, AreRefusedWithALogLineAndLeaveTheSavesAsTheyWere) {
    loadGameData();
    newGame();
    state().saveEvent(77);
    ASSERT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    const std::vector<std::string> before = savedGames();

    std::mt19937 random(20261229);
    int refused = 0;
    for (const kMasterType kind : {kMasterType::Version, kMasterType::Game, kMasterType::Tmx, kMasterType::Banner}) {
        const std::string package =
            readWhole(support::buildFolder() / "packages" / backend::packageFileName(masterFileName(kind)));
        const std::string document = scramble(engine::zip::readFirstEntry(package).value());
        // Most damage to the archive is caught by its checksum; damage to the document inside it has to be read.
        for (int i = 0; i < 500; ++i) {
            const bool inside = i % 10 == 0;
            const std::string bytes = inside ? backend::makePackage(damage(document, random)) : damage(package, random);
            log.clear();
            ParseCenter center(kind);
            if (!center.unpack(bytes)) {
                ++refused;
                EXPECT_FALSE(log.errors().empty()) << "a package was refused without a word";
            } else if (kind != kMasterType::Version) {
                EXPECT_TRUE(center.install());
            }
        }
    }
    EXPECT_GT(refused, 1000);
    EXPECT_EQ(savedGames(), before);
}

/// The ranking's and the clock's server, answering damaged replies.
class DamagedReplies : public support::Stage {
protected:
    DamagedReplies() { EXPECT_TRUE(ServerAddress::set(server.url())); }

    /// Asks the server once by each of the client's calls, and answers whether every call was answered.
    bool askEverything() {
        int answered = 0;
        const auto count = [&](auto&&...) { ++answered; };
        const engine::Ref<RankAPIClient> client(engine::create<RankAPIClient>());
        const std::string token = CryptoQuon::encryptForBackend("abc123");
        client->registerRanking(1, "0", "Ada", count);
        client->sendScore(1, "u1", token, 120, count);
        client->getRanking(1, "u1", count);
        client->getRankingListTop(1, "u1", 10, count);
        client->rename(1, "u1", token, "Bo", count);
        KTServerTimeUtil::getInstance()->getDiffFromServerTime(count, 5);
        support::finishRequests();
        return answered == kCalls;
    }

    static constexpr int kCalls = 6;
    support::ScriptedServer server;
};

TEST_F(DamagedReplies, AnswerEveryCallAndNeverCrash) {
    const std::string token = CryptoQuon::encryptForBackend("xyz789");
    const std::map<std::string, std::string> replies{
        {"/api/ranking/regist", R"({"sc":0,"name":"Ada","vttn":")" + token + R"("})"},
        {"/api/ranking/send-score", R"({"sc":0,"score":120,"vttn":")" + token + R"("})"},
        {"/api/ranking/get-ranking", R"({"sc":0,"rank":3,"name":"Ada","score":120,"vttn":")" + token + R"("})"},
        {"/api/ranking/get-ranking-list",
         R"({"sc":0,"ranking":[{"rank":1,"name":"Cy","score":"300"},{"rank":2,"name":"Ada","score":"120"}]})"},
        {"/api/ranking/rename", R"({"sc":0,"name":"Bo","vttn":")" + token + R"("})"},
    };
    std::string time;
    {
        const support::TemporaryFolder backendFolder;
        const backend::LocalServer real({.packages = backendFolder.path(),
                                         .rankingDatabase = backendFolder.path() / "rankings.db",
                                         .clock = [] { return std::int64_t{1'780'315'200}; }});
        time = httplib::Client(real.url()).Get("/api/nst")->body;
    }
    ASSERT_FALSE(time.empty());

    std::mt19937 random(1229);
    for (int round = 0; round < 200; ++round) {
        for (const auto& [path, reply] : replies) server.answer(path, damage(reply, random));
        server.answer("/api/nst", damage(time, random));
        ASSERT_TRUE(askEverything()) << "a call was never answered in round " << round;
    }
    EXPECT_EQ(server.count("/api/ranking/regist"), 200);
    EXPECT_EQ(server.count("/api/nst"), 200);
}

class DamagedRooms : public support::Exploration {};

TEST_F(DamagedRooms, AreBuiltAsFarAsTheyMakeSenseOrLeftEmpty) {
    std::vector<std::string> rooms;
    for (const auto& entry : std::filesystem::directory_iterator(support::sourceFolder() / "Content/Rooms"))
        rooms.push_back(readWhole(entry.path()));
    std::ranges::sort(rooms);

    std::mt19937 random(291226);
    addRoom(1, {});
    state().setRoomId(1);
    for (int i = 0; i < 300; ++i) {
        state().tmxList.at(0).tmx = damage(rooms[i % rooms.size()], random);
        resume();
        step(20);
        drag({320, 600}, {320, 500}, 20);
        release();
        examine();
        step(20);
    }
}

using DamagedLayouts = support::Stage;

TEST_F(DamagedLayouts, GiveNothingAndSayWhereOrGiveWhatCanBeRead) {
    std::vector<std::filesystem::path> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(support::sourceFolder() / "Content/Assets"))
        if (entry.path().extension() == ".xml") layouts.push_back(entry.path());
    std::ranges::sort(layouts);
    ASSERT_GT(layouts.size(), 50U);

    std::mt19937 random(122926);
    for (int i = 0; i < 1500; ++i) {
        const std::filesystem::path& file = layouts[i % layouts.size()];
        const std::string name = writeLayout("damaged_" + std::to_string(i), damage(readWhole(file), random));
        log.clear();
        if (engine::Node* layout = engine::loadLayout(name)) {
            add(layout);
            step(2);
            layout->removeFromParent();
        } else {
            EXPECT_THAT(log.lines(), testing::Contains(testing::HasSubstr("damaged_" + std::to_string(i))))
                << "a layout made of " << file.filename() << " was refused without saying which";
        }
    }
}

} // namespace
