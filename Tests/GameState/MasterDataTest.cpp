/*
 * Checks how rows of the master tables become records, how tables are joined and what a look-up
 * gives for an odd key. Each test writes its rows with master(), or with fill() where thousands
 * are needed, has them read and then asks the state. There are two ways to read them: restart()
 * makes a new GameManager, so a game is started after it, while init() on the same manager keeps
 * the game under way.
 */
#include "GameState/GameStateTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace {

using MasterData = GameStateTest;

// Keeps the order of the records, so that one matcher checks both which records are there and how
// they are sorted.
template <class Record>
std::vector<int> idsOf(const std::vector<Record>& records) {
    std::vector<int> ids;
    for (const Record& record : records) ids.push_back(record.id);
    return ids;
}

TEST_F(MasterData, WordsAreReadInTheDevicesLanguage) {
    master("word", "keyword, text, textEn, textHans, textHant, textKo",
           "('link_android', 'ja', 'en', 'hans', 'hant', 'ko')");
    // French has no column of its own and gets `text`, the Japanese one.
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"en_GB", false, "en"}, {"zh_CN", true, "hans"}, {"zh_TW", false, "hant"},
        {"ko_KR", false, "ko"}, {"fr_FR", false, "ja"},
    };
    for (const auto& [locale, isSimplified, text] : cases) {
        setenv("LC_ALL", locale, 1);
        activity->answers["isHans"] = isSimplified;
        // The same manager takes up the new locale through init(); no restart() is needed.
        state().init();
        EXPECT_EQ(state().getWordByOS("link"), text);
    }
    // The word is stored as link_android. getWordByOS() reached it from "link", but getWord()
    // takes the key as it stands and gives a text that names the missing key.
    EXPECT_EQ(state().getWord("link"), "key :link is none!");
    // Keywords are told apart by case: the fixture stores startRoom, so STARTROOM is unknown and
    // gives 0.
    EXPECT_EQ(state().getParam("STARTROOM"), 0);
}

TEST_F(MasterData, ASecondInitRereadsTheMasterDataAndKeepsTheGame) {
    startGame();
    state().saveEvent(4);
    state().nativeAdTexts["nativeTitle"] = "Buy";
    // Two rows share the id 1, and room 7 is gone from the table. The later row of an id wins, and
    // init() adds to the rooms held instead of emptying them first: room 7 is still the Cellar,
    // where an unknown room would give the first one.
    master("room", "id, name", "(1, 'Earlier'), (1, 'Later')");
    state().init();

    EXPECT_EQ(state().getRoom(1).name, "Later");
    EXPECT_EQ(state().getRoom(7).name, "Cellar");
    EXPECT_TRUE(state().isPassedEvent(4));
    // The advertisement's text is no part of the game: init() puts its placeholder back over
    // "Buy".
    EXPECT_EQ(state().nativeAdTexts["nativeTitle"], "Loading...");
}

TEST_F(MasterData, StepsGetTheirChoicesAndPieces) {
    // `content_id` is matched with choiceId or puzzle_id, not with the id of the row. Step 1 names
    // choice 5 and so gets the rows 3 and 1, in the order of the table. Step 3 names 5 too, but
    // with the type 'Choice', and holds none.
    master("event_info", "id, event_id, type, content_id",
           "(1, 9, 'choice', 5), (2, 8, 'choice', 6), (3, 9, 'Choice', 5)");
    master("choice", "id, choiceId", "(3, 5), (2, 6), (1, 5)");
    master("event_question", "id, event_id, type, content_id", "(1, 4, 'puzzle', 2), (2, 5, 'choice', 6)");
    master("puzzle", "id, puzzle_id", "(1, 1), (2, 2)");
    restart();
    startGame();

    const auto steps = state().getRoomEvents(9);
    ASSERT_THAT(idsOf(steps), ElementsAre(1, 3));
    EXPECT_THAT(idsOf(steps[0].choices), ElementsAre(3, 1));
    EXPECT_THAT(steps[1].choices, IsEmpty());
    EXPECT_THAT(idsOf(state().eventQuestionList[0].puzzles), ElementsAre(2));
    EXPECT_THAT(state().eventQuestionList[1].puzzles, IsEmpty());
    ASSERT_THAT(idsOf(state().getQuestionEvents(5)), ElementsAre(2));
    EXPECT_THAT(idsOf(state().getQuestionEvents(5)[0].choices), ElementsAre(2));
    EXPECT_THAT(idsOf(state().getPuzzleInfo(1)), ElementsAre(1));
}

/// Replaces a master table by one of `count` rows of these values, in which i counts from 1.
void fill(const std::string& table, const std::string& columns, const std::string& values, int count) {
    // SQLite counts the rows itself, so `values` may use i and the statement stays short for
    // 100,000 rows. The count starts with a row of its own, so a `count` below 1 still gives one
    // row.
    support::RawDatabase().run("drop table if exists " + table + "; create table " + table + " (" + columns +
                               "); with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                               std::to_string(count) + ") insert into " + table + " select " + values + " from n");
}

TEST_F(MasterData, TheChoicesAndPiecesThatStepsHoldGrowWithTheRowsAndNotWithTheirProduct) {
    // One choice and one puzzle of that many rows, and a step naming each of them for every 10,000 rows. The work of
    // the join is counted in the records that it hands to the steps, each a copy of its own.
    const auto heldBySteps = [this](int rows) {
        fill("choice", "id, choiceId", "i, 5", rows);
        fill("puzzle", "id, puzzle_id", "i, 5", rows);
        fill("event_info", "id, event_id, type, content_id", "i, 9, 'choice', 5", rows / 10'000);
        fill("event_question", "id, event_id, type, content_id", "i, 4, 'puzzle', 5", rows / 10'000);
        restart();
        std::size_t held = 0;
        for (const EventInfoEntity& step : state().eventInfoList) held += step.choices.size();
        for (const EventQuestionActionEntity& step : state().eventQuestionList) held += step.puzzles.size();
        // A double, so that the ratio below is not cut to a whole number.
        return static_cast<double>(held);
    };
    // 10,000 rows give one step of each kind, 100,000 rows give ten. With whole groups in every
    // step that would be 20,000 records against 2,000,000. If no step held any, 0 / 0 would be no
    // number and the comparison would fail, so an empty join does not pass.
    const double few = heldBySteps(10'000);
    const double many = heldBySteps(100'000);
    // Ten times the rows and the steps: about ten times the work, and a hundred times for whole groups in every step.
    EXPECT_LT(many / few, 20) << few << " records against " << many;
    // The work must not be saved by dropping records: all ten steps and the whole puzzle are still
    // found.
    EXPECT_THAT(state().getRoomEvents(9), testing::SizeIs(10));
    EXPECT_THAT(state().getPuzzleInfo(5), testing::SizeIs(100'000));
}

TEST_F(MasterData, LongPressesGetTheirMilestonesAndBannersTheirLinks) {
    master("long_tap", "id, rate", "(1, 2)");
    // A progress below 1 is a milestone, and from 1 up it is the end. So 0.99 stays in the list,
    // and of the two ends, 1 and 1.5, the later row gives the event 12. Long press 6 has no row in
    // long_tap, yet its event makes an entry, with the rate 1.
    master("long_tap_event", "id, long_tap_id, event_id, progress",
           "(1, 1, 10, 0.99), (2, 1, 11, 1), (3, 1, 12, 1.5), (4, 6, 13, 1)");
    master("banner_image", "id", "(8), (9)");
    master("url", "id, url, desc", "(9, 'first', 'caption')");
    restart();

    EXPECT_THAT(idsOf(state().longTapMap.at(1).longTapEvents), ElementsAre(1));
    EXPECT_EQ(state().longTapMap.at(1).completeEventId, 12);
    EXPECT_EQ(state().longTapMap.at(6).rate, 1);
    // Banner 9 comes before banner 8, which has no row in url and so an empty link.
    EXPECT_THAT(state().bannerList, ElementsAre(Field(&BannerEntity::url, "first"), Field(&BannerEntity::url, "")));
}

TEST_F(MasterData, TheFirstEntranceWithARecordDecidesWhetherAnAreaIsOpen) {
    master("area", "id", "(1)");
    master("area_entrance", "id, area_id, is_open", "(1, 1, 1), (2, 1, 0), (3, 1, 0), (4, 2, 0)");
    restart();
    // Entrance 1 has is_open 1 in the master table, but without a record of the player's that
    // opens nothing.
    EXPECT_FALSE(state().isAreaOpen(1));

    state().updatePlayerAreaEntranceEntity({.ent_id = 3, .state = PlayerAreaEntranceEntity::kVisited});
    state().updatePlayerAreaEntranceEntity({.ent_id = 4, .state = PlayerAreaEntranceEntity::kVisited});
    EXPECT_TRUE(state().isAreaOpen(1));
    // Entrance 4 is visited, but its area 2 has no row in the area table.
    EXPECT_FALSE(state().isAreaOpen(2));
    // Entrance 2 stands before 3, so its record now decides, though 3 is still visited.
    state().updatePlayerAreaEntranceEntity({.ent_id = 2, .state = PlayerAreaEntranceEntity::kClosed});
    EXPECT_FALSE(state().isAreaOpen(1));
}

TEST_F(MasterData, LookUpsTakeZeroForTheCurrentRecordAndFallBackToTheFirst) {
    master("answer", "id, answer_id, answer", "(9, 2, 'late'), (4, 2, 'early')");
    master("mask", "id, mask_chara_id", "(1, 5), (2, 2), (3, 99)");
    master("tile", "id, map_name", "(2, 'bed'), (1, 'bed')");
    restart();
    startGame();
    state().setQuestionId(2);
    state().editPlayerEntity().current_mask_id = 0;

    // Story 1 starts in room 7, so 0 means the Cellar; the unknown 99 gives room 1.
    EXPECT_EQ(state().getRoom(0).name, "Cellar");
    EXPECT_EQ(state().getRoom(99).name, "Hall");
    EXPECT_EQ(state().getAnswer(0), "early");
    EXPECT_EQ(state().getAnswer(3), "");
    EXPECT_EQ(state().getTileByName("bed").id, 2);
    EXPECT_EQ(state().getTileByName("Bed").id, 0);
    // Mask 0 and the unknown mask 99 both lead to mask 1 and its character 5. Mask 3 names the
    // character 99, who does not exist, and so gives character 1.
    for (const auto& [mask, chara] : {std::pair{0, 5}, {2, 2}, {3, 1}, {99, 5}})
        EXPECT_EQ(state().getCharaByMaskId(mask).id, chara);
    // The look-ups also write: the player's mask 0 has become 1.
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, 1);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(MasterData, AMissingFirstRecordOrLeaderIsLoggedAndGivesADefault) {
    run("delete from room; delete from story");
    restart();
    state().initPlayer(4, "Ada");
    state().addParty(99);

    // The default story has the id 1, unlike the default room and character, whose id is 0.
    EXPECT_EQ(state().getPlayerStory().id, 1);
    EXPECT_EQ(state().getRoom(7).id, 0);
    EXPECT_EQ(state().getLeader().id, 0);
    EXPECT_EQ(log.errors().size(), 3u);
}

} // namespace
