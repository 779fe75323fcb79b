// A database file with four flipped bytes in one page of the player's tables. The start keeps the file beside, byte for
// byte, carries into a fresh one every saved game that lost no row of its own, tells the player what was left out and
// what was lost, and saving works again at once.

#include "Backend/Packages.h"
#include "GameState/StartUpTexts.h"
#include "Support/Damage.h"
#include "Support/DamagedFiles.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

namespace {

namespace fs = std::filesystem;

/// So many rows of each kind a game, which spreads each game's rows of a table over several pages.
constexpr int kRowsAGame = 1000;

/// What a game leaves behind, so that each saved game can be told from the others.
struct Trace {
    int firstId;
    int playTime;
};
constexpr std::array kGames{Trace{10'001, 111}, Trace{20'001, 222}, Trace{30'001, 333}};

/// A table of slots' rows, with the column that tells whose trace a row is.
struct SlotPart {
    const char* table;
    const char* traceColumn;
};
constexpr std::array kSlotParts{
    SlotPart{"player_purchase_log", "chara_id"}, SlotPart{"player_save_data", "item_id"},
    SlotPart{"player_party", "event_id"},        SlotPart{"player_item", "object_id"},
    SlotPart{"player_coin", "long_tap_id"},      SlotPart{"player_long_tap", "ent_id"},
};

class DamagedSaves : public support::DamagedFiles {
protected:
    /// Three saved games, whose rows each table holds in this order.
    void saveThreeGames() {
        inOwnProcess([&] {
            startToTitle();
            for (int slot = 1; const Trace& game : kGames) ASSERT_TRUE(saveGame(game, slot++));
        });
    }

    bool saveGame(const Trace& trace, int slot) {
        newGame();
        GameManager& game = state();
        game.setPlayTime(static_cast<float>(trace.playTime));
        for (int id = trace.firstId; id < trace.firstId + kRowsAGame; ++id) {
            game.addParty(id);
            game.updateItem(id, PlayerItemEntity::Held, 1);
            game.saveEvent(id);
            game.updateKeyObject(id, "1", {1, 1}, {1, 1}, "key_object.csb");
            game.updatePlayerLongTapEntity({.long_tap_id = id, .progress = 0.5F});
            game.updatePlayerAreaEntranceEntity({.ent_id = id, .state = PlayerAreaEntranceEntity::kVisited});
        }
        return game.savePlayerSaveData({.id = slot}) && game.savePlayerData(slot);
    }

    /// The good file again, with nothing kept beside it.
    void putBack(const std::string& good) const {
        fs::remove(kept());
        backend::writeFile(database(), good);
    }

    /// Starts to the title in that language, which tells the player once, in its words, what the check found.
    void startToldOnce(const char* locale, const DatabaseCheck& check) {
        support::setLocale(locale);
        startToTitle();
        ASSERT_EQ(activity->count("showMsg"), 1);
        EXPECT_EQ(std::get<std::string>(activity->argumentsOf("showMsg").front().front()), salvageText(check));
    }

    /// Flips four bytes of the page that holds this row: the leaf of the table on the way to it, which holds no row of
    /// the table's first or last, or its only page.
    void damagePageOf(const std::string& table, const std::string& rowId) const {
        const support::RawDatabase raw;
        const int pageSize = std::stoi(raw.query("pragma page_size").at(0));
        const int pages = std::stoi(raw.query("pragma page_count").at(0));
        const auto probe = [&](const std::string& id) { return "select * from " + table + " where id = " + id; };
        const std::string first = raw.query("select min(id) from " + table).at(0);
        const std::string last = raw.query("select max(id) from " + table).at(0);
        std::optional<int> leaf;
        for (int page = 2; page <= pages && !leaf; ++page) {
            flipFourBytes(page, pageSize);
            const support::RawDatabase damaged;
            if (damaged.reads("select * from sqlite_master") && !damaged.reads(probe(rowId)) &&
                (damaged.reads(probe(first)) || first == rowId) && (damaged.reads(probe(last)) || last == rowId))
                leaf = page;
            flipFourBytes(page, pageSize);
        }
        const int root = std::stoi(raw.query("select rootpage from sqlite_master where name = '" + table + "'").at(0));
        flipFourBytes(leaf.value_or(root), pageSize);
        ASSERT_FALSE(support::RawDatabase().reads(probe(rowId)));
    }

    void flipFourBytes(int page, int pageSize) const {
        ASSERT_TRUE(support::flipFourBytesOfPage(database(), page, pageSize));
    }

    /// The play time of each slot's game, and whether its rows are all there, in every table.
    static std::vector<std::string> slotsHeld() {
        const support::RawDatabase raw;
        std::vector<std::string> slots;
        for (const std::string& slot : raw.query("select id || '|' || play_time from player_chara_album order by id")) {
            const std::string id = slot.substr(0, slot.find('|'));
            std::string held = slot;
            for (const auto& [table, column] : kSlotParts)
                held += "|" + raw.query(std::string("select count(*) || ':' || min(") + column + ") from " + table +
                                        " where save_id = " + id)
                                  .at(0);
            slots.push_back(held);
        }
        return slots;
    }

    /// What `slotsHeld` says of a slot that holds that game whole.
    static std::string holding(int slot, const Trace& game) {
        std::string held = std::to_string(slot) + "|" + std::to_string(game.playTime);
        for (std::size_t part = 0; part < kSlotParts.size(); ++part)
            held += "|" + std::to_string(kRowsAGame) + ":" + std::to_string(game.firstId);
        return held;
    }
};

TEST_F(DamagedSaves, AreKeptBesideAndEverySavedGameThatReadsInFullIsCarriedIntoAFreshFile) {
    saveThreeGames();
    const std::string good = backend::readFile(database()).value();
    struct Damage {
        std::string table;
        /// The row whose page is damaged.
        std::string rowId;
        std::vector<Trace> carried;
        const char* locale;
        /// The tables that lost rows of no game left out.
        std::vector<std::string> unread = {};
    };
    const std::string middleOfTheSecondGame =
        " where save_id = 2 order by id limit 1 offset " + std::to_string(kRowsAGame / 2);
    std::vector<Damage> damages{{"player_chara_album", "2", {}, "en_US.UTF-8"},
                                {"player", "1", {kGames[0], kGames[1], kGames[2]}, "ja_JP.UTF-8", {"player"}}};
    for (int part = 0; const auto& [table, column] : kSlotParts)
        damages.push_back(
            {table,
             support::RawDatabase().query("select id from " + std::string(table) + middleOfTheSecondGame).at(0),
             {kGames[0], kGames[2]},
             part++ % 2 ? "zh_CN.UTF-8" : "ko_KR.UTF-8"});

    for (const auto& [table, rowId, carried, locale, unread] : damages) {
        SCOPED_TRACE(table);
        putBack(good);
        damagePageOf(table, rowId);
        const std::string damaged = backend::readFile(database()).value();
        const int lost = static_cast<int>(kGames.size() - carried.size());
        inOwnProcess([&] {
            ASSERT_NO_FATAL_FAILURE(
                startToldOnce(locale, DatabaseCheck{DatabaseCheck::Finding::SavesDamaged,
                                                    static_cast<int>(carried.size()), lost, unread}));
            EXPECT_TRUE(log.contains(kept().string()));
            EXPECT_EQ(state().getPlayerSaves().size(), carried.size());
            // The next save goes into the first free slot, as a new game would.
            EXPECT_TRUE(saveGame({40'001, 444}, static_cast<int>(carried.size()) + 1));
        });
        EXPECT_EQ(backend::readFile(kept()), damaged);
        std::vector<std::string> expected;
        for (int slot = 1; const Trace& game : carried) expected.push_back(holding(slot++, game));
        expected.push_back(holding(static_cast<int>(carried.size()) + 1, {40'001, 444}));
        EXPECT_EQ(slotsHeld(), expected);
    }
}

TEST_F(DamagedSaves, NameTheGamesThatMayHaveLostRowsOfATableThatLostThemBetweenTwoGamesOrAtAnEnd) {
    saveThreeGames();
    const std::string good = backend::readFile(database()).value();
    /// The row of the table that the clause picks.
    const auto rowOf = [](const std::string& table, const std::string& clause) {
        return support::RawDatabase().query("select id from " + table + clause).at(0);
    };
    struct Damage {
        const char* name;
        /// Each table, with the row whose page is damaged.
        std::vector<std::pair<std::string, std::string>> pages;
        std::vector<Trace> carried;
        std::map<std::string, std::vector<int>> mayHaveLost;
        const char* locale;
    };
    const Damage damages[] = {
        {"between the first game and the second",
         {{"player_party", rowOf("player_party", " where save_id = 2 order by id limit 1")}},
         {kGames[0], kGames[1], kGames[2]},
         {{"player_party", {1, 2}}},
         "en_US.UTF-8"},
        {"before the first game",
         {{"player_save_data", rowOf("player_save_data", " order by id limit 1")}},
         {kGames[0], kGames[1], kGames[2]},
         {{"player_save_data", {1}}},
         "ja_JP.UTF-8"},
        // The third game is the second once the first, which lost rows of its own, is left out.
        {"after the last game, and inside the first",
         {{"player_purchase_log", rowOf("player_purchase_log", " order by id desc limit 1")},
          {"player_long_tap", rowOf("player_long_tap", " where save_id = 1 order by id limit 1 offset " +
                                                           std::to_string(kRowsAGame / 2))}},
         {kGames[1], kGames[2]},
         {{"player_purchase_log", {2}}},
         "ko_KR.UTF-8"},
    };
    for (const auto& [name, pages, carried, mayHaveLost, locale] : damages) {
        SCOPED_TRACE(name);
        putBack(good);
        for (const auto& [table, rowId] : pages) damagePageOf(table, rowId);
        const int lost = static_cast<int>(kGames.size() - carried.size());
        inOwnProcess([&] {
            ASSERT_NO_FATAL_FAILURE(startToldOnce(
                locale,
                DatabaseCheck{
                    DatabaseCheck::Finding::SavesDamaged, static_cast<int>(carried.size()), lost, {}, mayHaveLost}));
            ASSERT_EQ(state().getPlayerSaves().size(), carried.size());
            for (std::size_t slot = 0; slot < carried.size(); ++slot)
                EXPECT_EQ(state().getPlayerSaves().at(slot).play_time, carried[slot].playTime);
        });
    }
}

TEST_F(DamagedSaves, AreToldOnceAndTheSavedGamesThatAreCarriedLoad) {
    saveThreeGames();
    damagePageOf("player_party", support::RawDatabase()
                                     .query("select id from player_party where save_id = 1 order by id limit 1 "
                                            "offset " +
                                            std::to_string(kRowsAGame / 2))
                                     .at(0));
    inOwnProcess([&] {
        startToTitle();
        EXPECT_EQ(activity->count("showMsg"), 1);
    });
    startToTitle();
    EXPECT_EQ(activity->count("showMsg"), 0);
    ASSERT_EQ(state().getPlayerSaves().size(), 2U);
    for (int slot = 1; const Trace& game : {kGames[1], kGames[2]}) {
        newGame();
        ASSERT_TRUE(state().loadEvent(slot) && state().loadItem(slot));
        EXPECT_EQ(state().getPlayerSaves().at(slot - 1).play_time, game.playTime);
        EXPECT_TRUE(state().isPassedEvent(game.firstId + kRowsAGame - 1) && state().isGotItem(game.firstId, 1));
        ++slot;
    }
}

} // namespace

/// Three small games, and masks and coins that the player keeps across them; no key object was moved.
class DamagedTablesOfNoGame : public DamagedSaves {
protected:
    void saveThreeSmallGames() {
        saveGamesPassing({kGames[0].firstId, kGames[1].firstId, kGames[2].firstId});
        support::RawDatabase raw;
        raw.run("insert into player_event (id, state) values (1, 1), (2, 1)");
        raw.run("insert into player_key_object (id, state, last_get) values (3, 2, 0)");
        ASSERT_EQ(raw.query("select count(*) from player_item"), std::vector<std::string>{"0"});
    }

    void damageRootOf(const std::string& table) const {
        const int pageSize = std::stoi(support::RawDatabase().query("pragma page_size").at(0));
        flipFourBytes(
            std::stoi(
                support::RawDatabase().query("select rootpage from sqlite_master where name = '" + table + "'").at(0)),
            pageSize);
        ASSERT_FALSE(support::RawDatabase().reads("select * from " + table));
    }
};

TEST_F(DamagedTablesOfNoGame, CarryEverySavedGameAndSayWhatCouldNotBeRead) {
    saveThreeSmallGames();
    const std::string good = backend::readFile(database()).value();
    struct Damage {
        const char* table;
        const char* locale;
    };
    for (const auto& [table, locale] : {Damage{"player_item", "en_US.UTF-8"}, Damage{"player_event", "ja_JP.UTF-8"},
                                        Damage{"player_key_object", "ko_KR.UTF-8"}}) {
        SCOPED_TRACE(table);
        putBack(good);
        damageRootOf(table);
        inOwnProcess([&] {
            ASSERT_NO_FATAL_FAILURE(
                startToldOnce(locale, DatabaseCheck{DatabaseCheck::Finding::SavesDamaged, 3, 0, {table}}));
            ASSERT_EQ(state().getPlayerSaves().size(), 3U);
            for (int slot = 1; slot <= 3; ++slot) {
                newGame();
                EXPECT_TRUE(state().loadEvent(slot) && state().isPassedEvent(kGames.at(slot - 1).firstId));
            }
            EXPECT_TRUE(saveGame({40'001, 444}, 4));
        });
        EXPECT_TRUE(support::RawDatabase().reads(std::string("select * from ") + table));
    }
}
