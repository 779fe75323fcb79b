/*
 * Drives the start of the game from the logo to the title against served packages, and checks what
 * is requested, what is stored and when the start stays on the logo. Most tests run a first start
 * in a process of its own, so that its database remains while its memory is gone, then change a
 * package and start again. Bad packages are made from the built ones, either by editing the text
 * of the document or by changing its parsed tables. The database is read row by row before and
 * after, to show that a refused package has changed nothing.
 */
#include "Backend/Packages.h"
#include "Engine/Services/Http.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/Zip.h"
#include "Popup/PopupCommonSingle.h"
#include "Service/CommonService.h"
#include "Service/ServerAddress.h"
#include "Support/Damage.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"
#include "Support/ScriptedServer.h"
#include "Utils/Codec/Scramble.h"

#include <span>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

using namespace support::paths;

class StartUp : public support::Game {
protected:
    // Fills the database in a separate process, so that the caller can afterwards start the game
    // as if it had just been opened, with the data already stored.
    void firstStart() {
        inOwnProcess([&] { startToTitle(); });
    }
    // The second check is needed because a start that went to some other scene would also fail to
    // reach the title.
    void expectToStayLoading() {
        EXPECT_FALSE(reaches(kSceneType::Title, 1));
        EXPECT_TRUE(isOn(kSceneType::Logo));
    }
    using Fault = std::pair<const char*, std::string>;
    /// Offers each damaged package in turn: the start stops on the failure message, logs `reason` when one is given,
    /// and leaves every table but the version file as it was.
    void expectEachRefused(std::string_view package, std::span<const Fault> faults, std::string_view reason = {}) {
        // Read anew after each package, while `before` is taken once: a change let in by one
        // package also fails those after it. The game must have been launched by the caller, since
        // the loop only opens the logo again.
        const auto contents = [] { return everythingBut("version_info"); };
        const auto before = contents();
        for (const auto& [name, bytes] : faults) {
            SCOPED_TRACE(name);
            replacePackage(package, bytes);
            // Without this, the reason logged for an earlier package would satisfy the check for a
            // later one.
            log.clear();
            open(kSceneType::Logo);
            expectToStayLoading();
            EXPECT_THAT(shownTexts(), Contains(HasSubstr("could not be loaded")));
            if (!reason.empty()) {
                EXPECT_THAT(log.errors(), Contains(HasSubstr(std::string(reason))));
            }
            EXPECT_THAT(contents(), testing::ContainerEq(before));
        }
    }

    // Unpacks a built package back to its JSON text: the first zip entry is read and passed
    // through scramble(), and makePackage() takes such text to pack it again.
    static std::string documentOf(std::string_view package) {
        const auto file = support::buildFolder() / "packages" / backend::packageFileName(package);
        return scramble(engine::zip::readFirstEntry(backend::readFile(file).value()).value());
    }
    /// The built package, with the first `from` in its document replaced.
    static std::string edited(std::string_view package, std::string_view from, std::string_view to) {
        // `from` has to occur in the document. If it does not, find() gives npos and replace()
        // throws, so a pattern that no longer matches cannot pass off an undamaged package as a
        // damaged one.
        std::string document = documentOf(package);
        return backend::makePackage(document.replace(document.find(from), from.size(), to));
    }
    /// The built package, with its tables changed.
    static std::string reshaped(std::string_view package, const std::function<void(picojson::value&)>& change) {
        // Works on parsed values and serializes them again, so the result is still well-formed
        // JSON and is refused for its contents; edited() changes the raw text and can break
        // anything.
        auto document = engine::json::parse(documentOf(package));
        change(document.get("gameMaster"));
        return backend::makePackage(document.serialize());
    }
    /// The built room maps, with the map of that id, which may be a new one after the last, made unreadable.
    static std::string unreadableMap(int id) {
        return reshaped("tmx", [id](picojson::value& tables) {
            auto& rows = tables.get("tiled").get<picojson::array>();
            const auto place = static_cast<std::size_t>(id) + 1; // Below the names and the types.
            // Map 1 is at place 2 and map 19 at place 20. If the last map were 20, the table would
            // have 22 rows and id 21 would give place 22, just past the end, so the last row is
            // copied to be overwritten. An id beyond that makes at() throw.
            if (place == rows.size()) rows.push_back(rows.back());
            picojson::object& row = rows.at(place).get<picojson::object>();
            // The id is written too, since a copied row still carries the id of the row it came
            // from, and ids have to match row numbers.
            row["key_0"] = picojson::value(static_cast<double>(id));
            row["key_1"] = picojson::value("<nap/>");
        });
    }
    /// Every row of every table but one: the master data, the save slots and all else that the player has.
    static std::vector<std::string> everythingBut(const std::string& table) {
        const support::RawDatabase database;
        std::vector<std::string> rows;
        // Each row is prefixed with its table's name, as in "player_chara_album: 1|", so that
        // equal rows of two tables stay distinct and a failed comparison tells where the
        // difference lies.
        for (const std::string& name :
             database.query("select name from sqlite_master where type = 'table' and name != '" + table + "'"))
            for (const std::string& row : database.query("select * from " + name)) rows.push_back(name + ": " + row);
        return rows;
    }
    // Raises one version number in the served version file by one, which makes the next start
    // fetch that package. Row 0 maps keys to column names and row 2 holds the first values, so the
    // key is looked up by name in the one and used in the other.
    void offerNewer(const std::string& column) {
        auto document = engine::json::parse(documentOf("version-master"));
        auto& rows = document.get("gameMaster").get("version_info");
        for (const auto& [key, name] : rows.get(0).get<picojson::object>())
            if (name.to_str() == column) rows.get(2).get(key).get<double>() += 1;
        replacePackage("version-master", backend::makePackage(document.serialize()));
    }
};

TEST_F(StartUp, FetchesEverythingOnceAndThenOnlyWhatIsNewer) {
    inOwnProcess([&] {
        startToTitle();
        EXPECT_THAT(requests(), ElementsAre(kVersionFile, kGameFile, kRoomFile, kBannerFile, kTime));
        EXPECT_EQ(word("logo_text_loading"), "Loading…");
        EXPECT_TRUE(state().getIsValidTime());
        EXPECT_THAT(log.errors(), testing::IsEmpty());
    });
    // The data stored by the first process is enough, so no package is requested, only the version
    // file and the time.
    inOwnProcess([&] {
        startToTitle();
        EXPECT_THAT(requests(), ElementsAre(kVersionFile, kTime));
    });
    // One raised version brings one package, and the others stay as stored. requests() holds just
    // this start's requests, as the two before ran in other processes.
    offerNewer("banner_version");
    startToTitle();
    EXPECT_THAT(requests(), ElementsAre(kVersionFile, kBannerFile, kTime));
}

TEST_F(StartUp, TheLanguageDecidesThePathAndWhetherPromotionsAreFetched) {
    inOwnProcess([&] {
        support::setLocale("zh_CN.UTF-8");
        startToTitle();
        EXPECT_EQ(requests().front(), "/json/fennik3/prd/version-master.json.encrypted.zip");
    });
    support::setLocale("ja_JP.UTF-8");
    startToTitle();
    // The packages were stored by the zh_CN start above, which is why none of them appears here;
    // the third request is the one for promotions.
    EXPECT_THAT(requests(), ElementsAre(kVersionFile, kTime, "/zelvo/prd/zelvo.json.encrypted.zip"));
}

TEST_F(StartUp, WithoutAServerStartsOnStoredDataButNotAtFirstNorAfterAnUpdate) {
    // Uses launch() and not startToTitle(), because the title is not supposed to be reached.
    const auto staysOffline = [&] {
        goOffline();
        launch();
        expectToStayLoading();
        EXPECT_EQ(activity->count("showMsg"), 1);
    };
    // Nothing is stored yet at this point, so there is nothing to fall back on; the same steps are
    // repeated below once data exists.
    inOwnProcess(staysOffline);
    firstStart();
    inOwnProcess([&] {
        // Stored data does not do for an app whose version has changed since. The answer is set
        // inside this process only, so the start at the end of the test has the usual version
        // again and goes through.
        activity->answers["getVerString"] = std::string("99.0.0");
        staysOffline();
    });

    goOffline();
    startToTitle();
    EXPECT_TRUE(state().getCommonSvc()->getAirPlaneModeFlg());
    EXPECT_EQ(word("logo_text_loading"), "Loading…");
}

TEST_F(StartUp, TheMessageBeforeTheWordsSpeaksThePlayersLanguage) {
    // The message has to come from the program itself, since no words have been fetched. The
    // English pattern runs from space to tilde, which is printable ASCII, so an empty message or
    // one in another script does not match.
    const std::vector<std::pair<const char*, testing::Matcher<std::string>>> cases{
        {"ja_JP", testing::Eq("通信状態の良い環境でアプリを再起動してください")},
        {"en_GB", testing::ContainsRegex("^[ -~]+$")},
        {"zh_CN", HasSubstr("网络")},
        {"zh_TW", HasSubstr("網路")},
        {"ko_KR", HasSubstr("다시 시작")},
    };
    for (const auto& [locale, matcher] : cases) {
        // A process for each language keeps the count of messages at one and the locale apart from
        // the next case.
        inOwnProcess([&] {
            support::setLocale((std::string(locale) + ".UTF-8").c_str());
            activity->answers["isHans"] = std::string_view(locale) == "zh_CN";
            goOffline();
            launch();
            expectToStayLoading();
            // Asserted, as front() below must not be called on an empty list.
            ASSERT_EQ(activity->count("showMsg"), 1);
            EXPECT_THAT(std::get<std::string>(activity->argumentsOf("showMsg").front().front()), matcher) << locale;
        });
    }
}

TEST_F(StartUp, AServerThatTricklesOrSaysNothingLeavesTheStartToTheStoredData) {
    using namespace std::chrono_literals;
    // 200 bytes at 50 ms take 10 s in all, so the trickling answer runs far beyond the short stall
    // limit set below although bytes keep arriving. The single byte with a gap of 5 s covers an
    // answer that goes quiet.
    struct Case {
        const char* name;
        std::string body;
        std::chrono::milliseconds gap;
    };
    // A byte every 50 ms is far more than a byte a second, and far less than any line carries.
    const Case cases[] = {{"trickles", std::string(200, 'x'), 50ms}, {"says nothing", "x", 5s}};
    firstStart();
    for (const auto& [name, body, gap] : cases) {
        SCOPED_TRACE(name);
        inOwnProcess([&] {
            goOffline();
            support::ScriptedServer server;
            // Set after goOffline(), so that the requests go to this scripted server.
            ASSERT_TRUE(ServerAddress::set(server.url()));
            server.trickle(kVersionFile, body, gap);
            // A short limit of the same kind: the game's own would keep the test waiting.
            engine::HttpClient::getInstance().setStallTime(1);
            startToTitle();
            EXPECT_TRUE(state().getCommonSvc()->getAirPlaneModeFlg());
        });
    }
}

/// With the game's own limits, in real seconds.
using StartUpTimed = StartUp;

TEST_F(StartUpTimed, ASilentServerLeavesTheStartToTheStoredDataWithinHalfAMinute) {
    firstStart();
    goOffline();
    const support::SilentServer server;
    ASSERT_TRUE(ServerAddress::set(server.url()));

    // Taken after the first start and the server's set-up, so that the half minute covers just the
    // start being tested. The steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    startToTitle();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(state().getCommonSvc()->getAirPlaneModeFlg());
}

TEST_F(StartUp, AnAppThatIsTooOldIsSentToTheStore) {
    activity->answers["getVerString"] = std::string("0.9.0");
    launch();
    expectToStayLoading();
    tapWhenReady("btn_close");
    // Closing the message opens the store's page but does not let the start continue.
    expectToStayLoading();
    EXPECT_THAT(openedUrls, ElementsAre(word("review_android_url")));
}

TEST_F(StartUp, ABadPackageStopsTheStartAndLeavesTheDatabaseAsItWas) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        // Gives the player's tables rows to lose: the saved slot 1 is what the assertion before
        // the comparison looks for, and without it the comparison could be one of empty tables.
        EXPECT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    // The good banner package is already stored, so without a higher version the damaged ones
    // would never be requested.
    offerNewer("banner_version");
    const std::string good = backend::makePackage(documentOf("banner"));
    // The faults go from the file inwards: first the zip, then the JSON, the shape of the tables,
    // and last the names, values and column clauses that go into SQL. Those built by makePackage()
    // are whole packages, so it is their document that has to be refused.
    const Fault faults[] = {
        {"empty", ""},
        {"no zip", "no zip"},
        {"cut off", good.substr(0, good.size() / 2)},
        {"no JSON", backend::makePackage("{\"gameMaster\":")},
        {"no object", backend::makePackage("[]")},
        {"last table missing", edited("banner", "\"url\":[", "\"other\":[")},
        {"table no array", reshaped("banner", [](auto& tables) { tables.get("url") = picojson::value("rows"); })},
        {"row no object", reshaped("banner", [](auto& tables) { tables.get("url").get(2) = picojson::value(5.0); })},
        {"no count", edited("banner", "\"num\"", "\"sum\"")},
        {"fewer types than names",
         reshaped("banner", [](auto& tables) { tables.get("url").get(1).get("num").template get<double>() -= 1; })},
        {"null value", edited("banner", "\"key_0\":1", "\"key_0\":null")},
        {"SQL in a name", edited("banner", "\"id\"", "\"id); DROP TABLE player; --\"")},
        {"SQL in a clause", edited("banner", "TEXT NOT NULL", "INTEGER); DROP TABLE player; --")},
    };
    launch();
    // The version file that offers the bad package is sound, and is installed.
    ASSERT_THAT(everythingBut("version_info"), Contains(testing::StartsWith("player_chara_album: 1|")));
    expectEachRefused("banner", faults);
}

TEST_F(StartUp, ARoomMapThatCannotBeReadStopsTheStartAndLeavesTheDatabaseAsItWas) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        EXPECT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    offerNewer("tmx_version");
    // The patterns carry JSON's escapes because edited() works on the serialized text, where a
    // closing tag is written with an escaped slash. Only the first match is changed, and that lies
    // in the first map, hence the reason naming map 1.
    const Fault faults[] = {
        {"no map", edited("tmx", "<map ", "<nap ")},
        {"cut off", edited("tmx", "<\\/map>", "")},
        {"a layer short of tiles", edited("tmx", "<data encoding=\\\"csv\\\">", "<data encoding=\\\"csv\\\">1,")},
    };
    launch();
    expectEachRefused("tmx", faults, "room map 1 cannot be read");

    constexpr int kScrollMap = 19; // Only a row of the scroll room names it.
    const Fault scrollFaults[] = {{"a scroll room's map", unreadableMap(kScrollMap)}};
    expectEachRefused("tmx", scrollFaults, "room map 19 cannot be read");
}

TEST_F(StartUp, ARoomMapThatNoRoomUsesIsLoggedByItsIdAndLetIn) {
    firstStart();
    offerNewer("tmx_version");
    constexpr int kUnused = 21;
    replacePackage("tmx", unreadableMap(kUnused));
    startToTitle();
    EXPECT_TRUE(log.contains("room map 21 cannot be read, and no room uses it"));
    // The unreadable map still takes its place in the list, which keeps positions and ids in step.
    EXPECT_EQ(std::ssize(state().tmxList), kUnused);
}

TEST_F(StartUp, RoomMapsThatAreNotNumberedByTheirRowStopTheStartAndNameTheRow) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        EXPECT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    offerNewer("tmx_version");
    // The built room maps, with the ids of these rows changed; rows count from 1.
    const auto withIds = [](std::vector<std::pair<int, int>> ids, const char* tmx = nullptr) {
        // Row 1 is at index 2, below names and types. With `tmx` left null the map's text is kept
        // and just the id changes.
        return reshaped("tmx", [=](picojson::value& tables) {
            auto& rows = tables.get("tiled").get<picojson::array>();
            for (const auto& [row, id] : ids) {
                picojson::object& cells = rows.at(static_cast<std::size_t>(row) + 1).get<picojson::object>();
                cells["key_0"] = picojson::value(static_cast<double>(id));
                if (tmx) cells["key_1"] = picojson::value(tmx);
            }
        });
    };
    struct Case {
        const char* name;
        std::string package;
        const char* reason;
    };
    // The expected reason names the first row that is out of step: with the ids of rows 2 and 3
    // swapped, it is row 2 with the id 3, though row 3 is wrong as well.
    const Case cases[] = {
        // Room 1 is built from the first row, which no check would read as its map.
        {"an unreadable first map under an id that no room has", withIds({{1, 99}}, "<nap/>"),
         "room map in row 1 has the id 99"},
        {"a gap", withIds({{3, 4}}), "room map in row 3 has the id 4"},
        {"two swapped", withIds({{2, 3}, {3, 2}}), "room map in row 2 has the id 3"},
        {"an id taken twice", withIds({{4, 3}}), "room map in row 4 has the id 3"},
    };
    launch();
    for (const auto& [name, package, reason] : cases) {
        SCOPED_TRACE(name);
        // Passed one at a time, because expectEachRefused() looks for a single reason in all the
        // packages it is given, and here each case has its own.
        const Fault faults[] = {{name, package}};
        expectEachRefused("tmx", faults, reason);
    }
}

TEST_F(StartUp, APackageRefusedAfterADamagedMasterTableWasMendedEndsOnTheLoadFailureAlone) {
    inOwnProcess([&] {
        startToTitle();
        newGame();
        EXPECT_TRUE(state().savePlayerSaveData({.id = 1}) && state().savePlayerData(1));
    });
    const auto database = folder.path() / "fennik3.db";
    {
        // The block closes this connection before the game opens the damaged file.
        const support::RawDatabase raw;
        // SQLite itself tells the page size and the page where the table's tree begins; together
        // they give the place in the file to damage.
        const int pageSize = std::stoi(raw.query("pragma page_size").at(0));
        const int root = std::stoi(raw.query("select rootpage from sqlite_master where name = 'tiled'").at(0));
        ASSERT_TRUE(support::flipFourBytesOfPage(database, root, pageSize));
    }
    // The table that cannot be dropped is taken out of the schema, and its pages are left to nothing.
    inOwnProcess([&] { startToTitle(); });
    // Proves that the mending did leave pages that belong to nothing. Without them the rest of the
    // test would run on a sound database and show little.
    ASSERT_THAT(support::RawDatabase().query("pragma quick_check"), Contains(HasSubstr("never used")));
    // Taken after the mending, so that the mended table is part of what must not change.
    const auto before = everythingBut("version_info");
    offerNewer("tmx_version");
    replacePackage("tmx", reshaped("tmx", [](picojson::value& tables) {
                       auto& rows = tables.get("tiled").get<picojson::array>();
                       // Indexes 3 and 4 are rows 2 and 3, so their ids no longer match their
                       // places and the package is refused.
                       std::swap(rows.at(3), rows.at(4));
                   }));
    inOwnProcess([&] {
        launch();
        expectToStayLoading();
        // An exact list: the failure text and its button, with no second message about the
        // database beside them.
        EXPECT_THAT(shownTexts(), ElementsAre(HasSubstr("could not be loaded"), "Close"));
        for (const auto& told : activity->argumentsOf("showMsg"))
            EXPECT_THAT(std::get<std::string>(told.front()), HasSubstr("could not be loaded"));
    });
    // A refused package must not be taken for an unreadable database, even with the unused pages
    // in it.
    EXPECT_FALSE(std::filesystem::exists(database.string() + ".unreadable-1"));
    EXPECT_EQ(everythingBut("version_info"), before);
}

TEST_F(StartUp, AnImportThatFailsHalfWayIsNeverPlayedAndIsFetchedAgain) {
    firstStart();
    offerNewer("banner_version");
    // Two rows with one id pass every check but the database's.
    auto document = engine::json::parse(documentOf("banner"));
    auto& rows = document.get("gameMaster").get("url").get<picojson::array>();
    // The doubled row is well formed, so the failure comes while rows are being written and not in
    // the checks before.
    rows.push_back(rows.back());
    replacePackage("banner", backend::makePackage(document.serialize()));
    inOwnProcess([&] {
        launch();
        expectToStayLoading();
        EXPECT_TRUE(findByClass<PopupCommonSingle>());
    });
    // Stored data would normally carry an offline start, but after the failed import it must not
    // be used.
    inOwnProcess([&] {
        goOffline();
        launch();
        expectToStayLoading();
    });

    // The built packages are served again. The start then requests the banner but neither the game
    // nor the room package, so just the failed import is repeated.
    for (const char* package : {"version-master", "banner"})
        replacePackage(package, backend::makePackage(documentOf(package)));
    startToTitle();
    EXPECT_THAT(requests(), ElementsAre(kVersionFile, kBannerFile, kTime));
}

TEST_F(StartUp, AVideoIdThatIsNoNumberIsPassedOnAsZero) {
    // With the key renamed, the game finds no number under the name it looks for. The start must
    // still finish and pass on "0", as a string.
    replacePackage("game", edited("game", "\"video_id_android\"", "\"video_id_elsewhere\""));
    startToTitle();
    ASSERT_EQ(activity->count("initVideoAd"), 1);
    EXPECT_EQ(activity->argumentsOf("initVideoAd").front(), std::vector<engine::java::Value>{std::string("0")});
}

} // namespace
