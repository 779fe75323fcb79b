/*
 * Pins down how master and player records are read from rows, stored in SQLite and read back. The
 * master tests convert rows given as maps of column to text, without a database. Most player tests
 * work through the DAO of a record type on a test database with a fixed clock. Which table belongs
 * to which type has to be taken from the cases here and not from the names: PlayerPartyEntity, for
 * instance, is stored in player_purchase_log.
 */
#include "DataModel/AppEntities.h"
#include "DataModel/DAO/PlayerDAO_special.h"
#include "DataModel/EventEntities.h"
#include "DataModel/WorldEntities.h"
#include "Engine/Services/Device.h"
#include "Support/DatabaseTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// The record starts with its initial values, so a member that the conversion skips would show up
// with its initial value.
template <class Record>
Record converted(const DatabaseRow& row) {
    Record record;
    SqliteDAOTmpl<Record>::convertToEntity(row, record);
    return record;
}

// ---- Master records ----

TEST(MasterRecords, AMissingOrBadColumnReplacesTheInitialValueByNothing) {
    EXPECT_EQ(converted<ItemEntity>({}).id, 0);
    EXPECT_EQ(converted<RoomEntity>({}).name, "");
    EXPECT_EQ(converted<LongTapEntity>({{"rate", "fast"}}).rate, 0);
    // The number does not fit an int and is read as 0, not as the largest int.
    EXPECT_EQ(converted<RoomEntity>({{"darkness", "99999999999"}}).darkness, 0);
    EXPECT_FALSE(converted<SoundEntity>({{"isBgm", "2"}}).isBgm);
    EXPECT_TRUE(converted<SoundEntity>({{"isBgm", "1"}}).isBgm);
}

TEST(MasterRecords, AnAnswerIsCutToItsLeadingInteger) {
    // Leading zeros and trailing text go, and text without a leading number stays as it is. The
    // last number is too large for an int and is therefore kept unchanged, zero included.
    const std::pair<std::string, std::string> cases[] = {
        {"007", "7"}, {"12abc", "12"}, {"-05", "-5"}, {"lamp", "lamp"}, {"", ""}, {"099999999999", "099999999999"},
    };
    for (const auto& [stored, read] : cases) EXPECT_EQ(converted<AnswerEntity>({{"answer", stored}}).answer, read);
}

TEST(MasterRecords, SomeMembersAreBuiltRatherThanCopied) {
    // The member move is filled from the column param, not from move. The hint and the chara_id
    // given here are ignored and come out as "0" and 0.
    const auto step =
        converted<EventQuestionActionEntity>({{"param", "p"}, {"move", "m"}, {"hint", "3"}, {"chara_id", "4"}});
    EXPECT_EQ(std::tie(step.move, step.hint, step.chara_id), std::tuple("p", "0", 0));

    // The speeds are keyed by 1, 3, 5 and 7. speedThree goes to 3 and speedBeginner to 7, and the
    // absent columns still get an entry of 0. The life of 12.5 loses its fraction.
    const auto chara =
        converted<CharaEntity>({{"charaName", "Wick"}, {"speedThree", "6"}, {"speedBeginner", "20"}, {"life", "12.5"}});
    EXPECT_EQ(chara.defaultCharaName, "Wick");
    EXPECT_THAT(chara.speeds, ElementsAre(Pair(1, 0), Pair(3, 6), Pair(5, 0), Pair(7, 20)));
    EXPECT_EQ(chara.life, 12);

    // There are five keywords in a fixed order, with the English one second and an empty text for
    // each absent column.
    EXPECT_THAT(converted<StoryEntity>({{"keywordEn", "tide"}}).keywords, ElementsAre("", "tide", "", "", ""));
    // The member is one more than the stored number. For 2147483647 the sum would overflow an int,
    // and the result is 0.
    EXPECT_EQ(converted<TileEntity>({{"tileId", "41"}}).tileId, 42);
    EXPECT_EQ(converted<TileEntity>({{"tileId", "2147483647"}}).tileId, 0);
}

TEST(MasterRecords, AnItemsPictureShowsItsFirstFormUnlessTheRoomGivesOne) {
    EXPECT_EQ(ItemEntity{.thumb_id = 4}.getThumb(), "thumb_item_4.jpg");
    // An item with a change event has more than one form, and "_a" names the first. A thumb of its
    // own, as in the next line, wins over both numbers.
    EXPECT_EQ((ItemEntity{.thumb_id = 4, .change_event_id = 9}.getThumb()), "thumb_item_4_a.jpg");
    EXPECT_EQ((ItemEntity{.change_event_id = 9, .thumb = "own.png"}.getThumb()), "own.png");
}

// ---- Player records ----

constexpr std::int64_t kAfter2038 = 4'102'444'800;

// Adds a row with nothing but an id, so that the other columns show their defaults. As a plain
// function template it can be stored as a pointer in the list of tables below.
template <class Record>
void addFirstRow() {
    PlayerDAO<Record>::getInstance()->addRecord(1);
}

class PlayerTables : public support::DatabaseTest {
protected:
    PlayerTables() {
        // The fixed time is larger than 2,147,483,647, so a time squeezed into 32 bits anywhere on
        // the way would come back changed.
        engine::device::setClock([] { return kAfter2038; });
    }

    static PlayerDAO<PlayerEntity>& players() { return *PlayerDAO<PlayerEntity>::getInstance(); }
    static PlayerEntity storedPlayer() {
        PlayerEntity player;
        players().getEntityDataById(1, player);
        return player;
    }

    /// The record is stored in this table under these columns with these values, and comes back the same.
    template <class Record>
    static void expectStoredAs(const Record& record, const std::string& table, const std::string& columns,
                               const std::string& values) {
        SCOPED_TRACE(table);
        PlayerDAO<Record>& dao = *PlayerDAO<Record>::getInstance();
        ASSERT_EQ(dao.insertMultipleRecords({record.convertToMap()}, true), 0);
        // The first query fixes the order of the columns and shows that there are no more of them;
        // the second ties each value to its column by name. Both must give the same single row.
        EXPECT_THAT(query("select * from " + table), ElementsAre(values));
        EXPECT_THAT(query("select " + columns + " from " + table), ElementsAre(values));

        std::vector<Record> read;
        ASSERT_TRUE(dao.getAllEntityDataList(read));
        // Compares the stored forms and not the records, so a member without a column does not
        // count.
        EXPECT_EQ(read.at(0).convertToMap(), record.convertToMap());
    }
};

TEST_F(PlayerTables, TheFirstStartSeedsOnePlayerWithTheDefaults) {
    createPlayerTables();
    // The second start must neither fail nor add a table or another player.
    createPlayerTables();
    // The player table and the twelve tables listed in a test further down.
    EXPECT_THAT(query("select count(*) from sqlite_master"), ElementsAre("13"));
    EXPECT_THAT(
        query("select * from player"),
        ElementsAre("1|0.0.0|0.0.0|4102444800|0|0|0|0|0|0|0|0|0|1|1|1|1|0|ぽてり|-9999999|-9999999|-9999999|-9999999|"
                    "-9999999|-9999999|0|1|0|0|0.0.0|0|1|0|0|0|1|1|0|100|100|0|1"));
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(PlayerTables, AnOlderTableKeepsItsValuesAndGainsTheNewColumns) {
    // A table from before the other columns existed, with one player in it.
    run("create table player (id INTEGER PRIMARY KEY NOT NULL, app_ver TEXT); insert into player values (1, '1.2.3')");
    EXPECT_EQ(players().createTable(), 0);

    const PlayerEntity player = storedPlayer();
    EXPECT_EQ(player.app_ver, "1.2.3");
    EXPECT_EQ(player.ranking_name, "ぽてり");
    EXPECT_EQ(player.next_dungeon, 1);
    // The full table has 42 columns and the old one had two, so 40 are added, with a log line for
    // each.
    EXPECT_EQ(log.count("番目のカラム追加成功"), 40);
}

TEST_F(PlayerTables, ThePlayerIsWrittenToRowOneAndComesBack) {
    createPlayerTables();
    players().addRecord(2);
    // No member of the record carries this column. It is set in both rows to show that saving the
    // player leaves it alone.
    run("update player set score_1x = 77");
    PlayerEntity player = storedPlayer();
    player.ranking_name = "O'Hara' --";
    player.last_played_at = kAfter2038 + 1;
    // Halves are exact in a float, so the comparison below may ask for equality.
    player.bgm_volume = 72.5;
    player.unlock_speed_3 = true;
    player.first_game = false;
    ASSERT_TRUE(players().updateData(player));

    const PlayerEntity read = storedPlayer();
    EXPECT_EQ(std::tie(read.ranking_name, read.last_played_at, read.bgm_volume, read.unlock_speed_3, read.first_game),
              std::tuple("O'Hara' --", kAfter2038 + 1, 72.5f, true, false));

    player.id = 2;
    // Only row one may be written. A record with another id is refused, and row 2 keeps its
    // default name although it exists.
    EXPECT_FALSE(players().updateData(player));
    EXPECT_THAT(query("select ranking_name, score_1x from player"), ElementsAre("O'Hara' --|77", "ぽてり|77"));

    // While the lock is held the save cannot go through, and it must say so in its result.
    const support::DatabaseLock lock;
    EXPECT_FALSE(players().updateData(read));
}

TEST_F(PlayerTables, EveryMemberOfThePlayerComesBack) {
    createPlayerTables();
    // The numbers run on from member to member, so that two swapped columns would show. A new
    // member needs a value here as well: left out, it would be compared at its default only.
    const PlayerEntity player{.app_ver = "1.4.0",
                              .old_app_ver = "1.3.9",
                              .last_played_at = kAfter2038 + 1,
                              .tutorial_phase = 2,
                              .expired_last_tid = "t-3",
                              .is_daily_shared = true,
                              .game_version = 4,
                              .talk_version = 5,
                              .story_version = 6,
                              .event_version = 7,
                              .tmx_version = 8,
                              .banner_version = 9,
                              .enable_bgm = 10,
                              .enable_se = 11,
                              .enable_push = 12,
                              .enable_gamepad = 13,
                              .fixed_gamepad = 14,
                              .ranking_name = "O'Hara 灯",
                              .already_download_masterdata = 15,
                              .enable_review_popup = true,
                              .review_popup_show_count = 16,
                              .review_popup_cancel_count = 17,
                              .review_app_version = "1.2.0",
                              .new_data_number = 18,
                              .current_mask_id = 19,
                              .mo_zeni = 20,
                              .next_dungeon = 21,
                              .unlock_speed_3 = true,
                              .unlock_speed_5 = true,
                              .first_game = false,
                              .first_coin = false,
                              .is_get_other_notify = 1,
                              .bgm_volume = 72.5,
                              .se_volume = 0.25,
                              .vantle_uid = "u-22"};
    ASSERT_TRUE(players().updateData(player));
    EXPECT_EQ(storedPlayer(), player);
}

TEST_F(PlayerTables, EachTableHasItsTextColumnsAndDefaults) {
    createPlayerTables();
    using AddRow = void (*)();
    // Pairs a table with the record type whose DAO writes to it. The names often suggest another
    // pairing, and the rows below are what counts.
    const struct {
        const char* table;
        AddRow addRow;
        const char* textColumns;
        const char* defaults;
    } tables[] = {
        {"player_chara_album", addFirstRow<PlayerSaveDataEntity>, "player_name,last_place,thumb",
         "1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|0"},
        {"player_purchase_log", addFirstRow<PlayerPartyEntity>, "", "1|0|0|0"},
        {"player_save_data", addFirstRow<PlayerItemEntity>, "", "1|0|0|0|0"},
        {"player_party", addFirstRow<PlayerEventEntity>, "", "1|0|0|0"},
        {"player_item", addFirstRow<PlayerKeyObjectEntity>, "csbName", "1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"},
        {"player_event", addFirstRow<PlayerMaskEntity>, "", "1|0"},
        {"player_key_object", addFirstRow<PlayerCoinEntity>, "", "1|0|0"},
        {"player_mask", addFirstRow<PlayerRankingEntity>, "", "1|0|0|0|0|0"},
        {"player_coin", addFirstRow<PlayerLongTapEntity>, "", "1|0|0|0"},
        {"player_ranking", addFirstRow<PlayerAreaEntity>, "", "1|0|0|0"},
        {"player_long_tap", addFirstRow<PlayerAreaEntranceEntity>, "", "1|0|0|0"},
        {"player_area", addFirstRow<PlayerUnlockStoryEntity>, "", "1|0|0"},
    };
    const auto textColumnsOf = [](const std::string& table) {
        std::string names;
        for (const std::string& column : query("PRAGMA table_info(" + table + ")")) {
            // Each row is "position|name|type|not null|default|key".
            if (column.find("|TEXT|") == std::string::npos) continue;
            const std::size_t name = column.find('|') + 1;
            // From "1|thumb|TEXT|0||0" this takes what stands between the first two bars: it
            // starts at 2 and is 7 - 2 = 5 characters long, "thumb".
            names += (names.empty() ? "" : ",") + column.substr(name, column.find('|', name) - name);
        }
        return names;
    };
    for (const auto& [table, addRow, textColumns, defaults] : tables) {
        SCOPED_TRACE(table);
        // The start seeds the player alone. The row added here is the only one in its table, so
        // the query must return exactly that row.
        addRow();
        EXPECT_THAT(query(std::string("select * from ") + table), ElementsAre(defaults));
        EXPECT_EQ(textColumnsOf(table), textColumns);
    }
    EXPECT_EQ(textColumnsOf("player"),
              "app_ver,old_app_ver,expired_last_tid,ranking_name,review_app_version,vantle_uid");
}

TEST_F(PlayerTables, ASaveWritesThePlayerAndItsTablesTogetherOrNotAtAll) {
    createPlayerTables();
    // The record type comes from the vector's element type, so that an empty vector still tells
    // which table it stands for.
    const auto content = [](auto records) {
        using Record = typename decltype(records)::value_type;
        std::vector<TypedRow> rows;
        for (const Record& record : records) rows.push_back(record.convertToMap());
        return SqliteDAO::TableContent{PlayerDAO<Record>::getInstance(), rows};
    };
    ASSERT_TRUE(players().updateData(storedPlayer(), {content(std::vector{PlayerPartyEntity{1, 1, 2, 1}}),
                                                      content(std::vector{PlayerCoinEntity{3, 1, 0}}),
                                                      content(std::vector{PlayerMaskEntity{7, 1}})}));
    PlayerEntity player = storedPlayer();
    player.mo_zeni = 30;
    const std::string before = fileBytes();

    // The repeated id 8 breaks the primary key in the last table. By then the party has been given
    // and the coins are to be emptied, yet nothing of it may reach the file, nor the player's 30
    // mo_zeni.
    EXPECT_FALSE(players().updateData(player, {content(std::vector{PlayerPartyEntity{1, 1, 5, 1}}),
                                               content(std::vector<PlayerCoinEntity>()),
                                               content(std::vector{PlayerMaskEntity{8, 1}, PlayerMaskEntity{8, 1}})}));
    EXPECT_EQ(fileBytes(), before);

    // The same save without the faulty table goes through. An empty list empties its table, while
    // a table that is not named, here that of the masks, keeps its rows.
    ASSERT_TRUE(players().updateData(
        player, {content(std::vector{PlayerPartyEntity{1, 1, 5, 1}}), content(std::vector<PlayerCoinEntity>())}));
    EXPECT_EQ(storedPlayer().mo_zeni, 30);
    EXPECT_THAT(query("select chara_id from player_purchase_log"), ElementsAre("5"));
    EXPECT_THAT(query("select * from player_key_object"), IsEmpty());
    EXPECT_THAT(query("select * from player_event"), ElementsAre("7|1"));
}

TEST_F(PlayerTables, AStartOnAFileOfAnotherKeyWritesNothing) {
    createPlayerTables();
    run("PRAGMA rekey = 'another pass phrase'");
    // Taken after the change of key, which rewrites the file itself.
    const std::string before = fileBytes();

    // The start cannot read the file now. It must not take it for an empty one and seed a new
    // player over it.
    createPlayerTables();
    EXPECT_FALSE(players().updateData(PlayerEntity{}));
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(PlayerTables, FlagsDifferInWhatCountsAsSet) {
    // A 2 counts as set for is_daily_shared but not for unlock_speed_3, and is_get_other_notify
    // turns it into 0. The word "true" is enough for is_enable_map.
    const auto player =
        converted<PlayerEntity>({{"is_daily_shared", "2"}, {"unlock_speed_3", "2"}, {"is_get_other_notify", "2"}});
    EXPECT_TRUE(player.is_daily_shared);
    EXPECT_FALSE(player.unlock_speed_3);
    EXPECT_EQ(player.is_get_other_notify, 0);
    EXPECT_TRUE(converted<PlayerSaveDataEntity>({{"is_enable_map", "true"}}).is_enable_map);
}

TEST_F(PlayerTables, EveryRecordKeepsItsStoredForm) {
    createPlayerTables();
    // Nearly all values differ, so a value in the wrong column would show. The flag takes the
    // place of a 19 and is stored as 0.
    expectStoredAs(
        PlayerSaveDataEntity{1,  "Ada", 3,  4,  kAfter2038, 6,  7,      8,       9,     10,
                             11, 12,    13, 14, 15,         16, "Hall", "a.png", false, 20},
        "player_chara_album",
        "id, player_name, story_id, play_time, last_play, walk_count, save_count, dead_count, play_mode, grid_x, "
        "grid_y, room_id, last_vorn_time, new_data_number, clear_count, hint_id, last_place, thumb, "
        "is_enable_map, partner_id",
        "1|Ada|3|4|4102444800|6|7|8|9|10|11|12|13|14|15|16|Hall|a.png|0|20");
    expectStoredAs(PlayerPartyEntity{1, 2, 3, 4}, "player_purchase_log", "id, save_id, chara_id, state", "1|2|3|4");
    // The members stand in another order than the columns: the third value is the state and the
    // last one the save_id. The event record below likewise has its state before its save_id.
    expectStoredAs(PlayerItemEntity{3, 12, 1, 2, 4}, "player_save_data", "id, item_id, save_id, chara_id, state",
                   "3|12|4|2|1");
    expectStoredAs(PlayerEventEntity{1, 2, 3, 4}, "player_party", "id, event_id, save_id, state", "1|2|4|3");
    // The 99 belongs to a member that has no column and is missing from the stored row. The state
    // "open" goes into a column that is not TEXT, where SQLite keeps text that is no number
    // unchanged.
    expectStoredAs(
        PlayerKeyObjectEntity{1, 2, 3, 4, 5, 6, 7, "open", "box.csb", 10, 11, 12, 13, 14, 99, 15, 16}, "player_item",
        "id, save_id, object_id, grid_x, grid_y, grid_width, grid_height, state, csbName, pin_room_id, pin_grid_x, "
        "pin_grid_y, pin_mode, pin_heavy, pin_is_save, pin_is_freeze",
        "1|2|3|4|5|6|7|open|box.csb|10|11|12|13|14|15|16");
    expectStoredAs(PlayerMaskEntity{7, 1}, "player_event", "id, state", "7|1");
    expectStoredAs(PlayerCoinEntity{1, 2, kAfter2038}, "player_key_object", "id, state, last_get", "1|2|4102444800");
    expectStoredAs(PlayerRankingEntity{1, 2, 3, 4, 5, "t0ken"}, "player_mask",
                   "id, score, last_score, best_score, rank, vantle_tn", "1|2|3|4|5|t0ken");
    expectStoredAs(PlayerLongTapEntity{1, 2, 3, 0.25}, "player_coin", "id, long_tap_id, save_id, progress",
                   "1|2|3|0.25");
    expectStoredAs(PlayerAreaEntranceEntity{1, 2, 3, 4}, "player_long_tap", "id, ent_id, save_id, state", "1|2|3|4");
    expectStoredAs(PlayerUnlockStoryEntity{1, 2, 3}, "player_area", "id, story_id, state", "1|2|3");

    // The row is written by hand because the DAO would not store a fraction in state. SQLite keeps
    // the 4.7, and reading it into the record cuts it to 4.
    run("insert into player_ranking (id, area_id, save_id, state) values (1, 2, 3, 4.7)");
    PlayerAreaEntity area;
    PlayerDAO<PlayerAreaEntity>::getInstance()->getEntityDataById(1, area);
    EXPECT_EQ(std::tie(area.area_id, area.save_id, area.state), std::tuple(2, 3, 4));
}

} // namespace
