// The local server's ranking database, damaged. The server keeps it beside, byte for byte, starts a fresh one and says
// so in its log, and the rankings work again. Where no ranking can be had at all, the ranking screen says so in the
// player's language rather than showing an empty list.

#include "Backend/Packages.h"
#include "Engine/Widgets/Text.h"
#include "Support/Game.h"

namespace {

namespace fs = std::filesystem;

class DamagedRankings : public support::Game {
protected:
    fs::path rankings() const { return folder.path() / "rankings.db"; }
    fs::path kept() const { return folder.path() / "rankings.db.unreadable-1"; }

    /// The names of the entries that the ranking screen shows.
    std::vector<std::string> shownEntries() const {
        std::vector<std::string> names;
        for (engine::Node* rank : shownNodes("text_rank"))
            names.push_back(rank->parent()->find<engine::Text>("text_name")->text());
        return names;
    }
};

TEST_F(DamagedRankings, AreKeptBesideAndAFreshOneRanksTheNextScore) {
    inOwnProcess([&] {
        loadGameData();
        addRival("Old rival", 999'000);
    });
    const std::string good = backend::readFile(rankings()).value();
    for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, std::string>>{
             {"first page damaged", std::string(100, 'Z') + good.substr(100)},
             {"another file in its place", "\x89PNG\r\n\x1a\n" + std::string(5000, 'p')},
         }) {
        SCOPED_TRACE(name);
        fs::remove(kept());
        fs::remove(folder.path() / "fennik3.db"); // A player whom the server has never seen.
        backend::writeFile(rankings(), bytes);
        inOwnProcess([&] {
            loadGameData();
            state().setBeforeScene(kSceneType::Title);
            newGame();
            state().setDeadCount(1);
            state().sendScore();
            wait(1);
            EXPECT_TRUE(log.contains("The ranking database " + rankings().string() + " is damaged"));
            EXPECT_TRUE(log.contains("it is kept as " + kept().string() + ", and a fresh one is started"));
            open(kSceneType::Ranking);
            settle();
            EXPECT_THAT(shownEntries(), testing::ElementsAre("Wren"));
        });
        EXPECT_EQ(backend::readFile(kept()), bytes);
    }
}

TEST_F(DamagedRankings, ThatCannotBeReplacedLeaveTheScreenSayingThatNoRankingIsToBeHad) {
    struct Case {
        const char* name;
        bool isOffline;
        const char* locale;
        const char* message;
    };
    // A folder in the file's place cannot be opened, nor kept aside as a file: every ranking request fails.
    fs::create_directory(rankings());
    for (const auto& [name, isOffline, locale, message] : {
             Case{"the server fails", false, "en_US.UTF-8", "The ranking could not be loaded. Please try again later."},
             Case{"there is no server", true, "ja_JP.UTF-8",
                  "ランキングを読み込めませんでした。時間をおいてもう一度お試しください。"},
         }) {
        SCOPED_TRACE(name);
        inOwnProcess([&] {
            support::setLocale(locale);
            if (isOffline) goOffline();
            loadGameData();
            state().setBeforeScene(kSceneType::Title);
            open(kSceneType::Ranking);
            settle();
            EXPECT_THAT(shownEntries(), testing::IsEmpty());
            ASSERT_TRUE(isShown("text_none"));
            EXPECT_EQ(textOf("text_none"), message);
            // The other views ask again, and say the same.
            tapWhenReady("btn_tab_3x");
            settle();
            EXPECT_TRUE(isShown("btn_tab_3x/chosen") && isShown("text_none"));
        });
    }
}

} // namespace
