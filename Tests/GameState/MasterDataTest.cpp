#include "GameState/GameStateTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace {

using MasterData = GameStateTest;

template <class Record>
std::vector<int> idsOf(const std::vector<Record>& records) {
    std::vector<int> ids;
    for (const Record& record : records) ids.push_back(record.id);
    return ids;
}

TEST_F(MasterData, WordsAreReadInTheDevicesLanguage) {
    master("word", "keyword, text, textEn, textHans, textHant, textKo",
           "('link_android', 'ja', 'en', 'hans', 'hant', 'ko')");
    const std::tuple<const char*, bool, const char*> cases[] = {
        {"en_GB", false, "en"}, {"zh_CN", true, "hans"}, {"zh_TW", false, "hant"},
        {"ko_KR", false, "ko"}, {"fr_FR", false, "ja"},
    };
    for (const auto& [locale, isSimplified, text] : cases) {
        setenv("LC_ALL", locale, 1);
        activity->answers["isHans"] = isSimplified;
        state().init();
        EXPECT_EQ(state().getWordByOS("link"), text);
    }
    EXPECT_EQ(state().getWord("link"), "key :link is none!");
    EXPECT_EQ(state().getParam("STARTROOM"), 0);
}

TEST_F(MasterData, ASecondInitRereadsTheMasterDataAndKeepsTheGame) {
    startGame();
    state().saveEvent(4);
    state().nativeAdTexts["nativeTitle"] = "Buy";
    master("room", "id, name", "(1, 'Earlier'), (1, 'Later')");
    state().init();

    EXPECT_EQ(state().getRoom(1).name, "Later");
    EXPECT_EQ(state().getRoom(7).name, "Cellar");
    EXPECT_TRUE(state().isPassedEvent(4));
    EXPECT_EQ(state().nativeAdTexts["nativeTitle"], "Loading...");
}

TEST_F(MasterData, StepsGetTheirChoicesAndPieces) {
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

TEST_F(MasterData, AStepHoldsTheFirstSixteenChoicesAndTwoHundredAndFiftySixPieces) {
    const auto rowsOfKey5 = [](int count) {
        std::string rows;
        for (int id = 1; id <= count; ++id) rows += (id > 1 ? ", (" : "(") + std::to_string(id) + ", 5)";
        return rows;
    };
    master("event_info", "id, event_id, type, content_id", "(1, 9, 'choice', 5), (2, 9, 'choice', 5)");
    master("choice", "id, choiceId", rowsOfKey5(17));
    master("event_question", "id, event_id, type, content_id", "(1, 4, 'puzzle', 5), (2, 4, 'puzzle', 5)");
    master("puzzle", "id, puzzle_id", rowsOfKey5(257));
    restart();
    startGame();

    for (const EventInfoEntity& step : state().getRoomEvents(9)) {
        ASSERT_THAT(step.choices, testing::SizeIs(16));
        EXPECT_EQ(step.choices.back().id, 16);
    }
    for (const EventQuestionActionEntity& step : state().eventQuestionList) {
        ASSERT_THAT(step.puzzles, testing::SizeIs(256));
        EXPECT_EQ(step.puzzles.back().id, 256);
    }
    EXPECT_THAT(state().getPuzzleInfo(5), testing::SizeIs(257));
}

TEST_F(MasterData, LongPressesGetTheirMilestonesAndBannersTheirLinks) {
    master("long_tap", "id, rate", "(1, 2)");
    master("long_tap_event", "id, long_tap_id, event_id, progress",
           "(1, 1, 10, 0.99), (2, 1, 11, 1), (3, 1, 12, 1.5), (4, 6, 13, 1)");
    master("banner_image", "id", "(8), (9)");
    master("url", "id, url, desc", "(9, 'first', 'caption')");
    restart();

    EXPECT_THAT(idsOf(state().longTapMap.at(1).longTapEvents), ElementsAre(1));
    EXPECT_EQ(state().longTapMap.at(1).completeEventId, 12);
    EXPECT_EQ(state().longTapMap.at(6).rate, 1);
    EXPECT_THAT(state().bannerList, ElementsAre(Field(&BannerEntity::url, "first"), Field(&BannerEntity::url, "")));
}

TEST_F(MasterData, TheFirstEntranceWithARecordDecidesWhetherAnAreaIsOpen) {
    master("area", "id", "(1)");
    master("area_entrance", "id, area_id, is_open", "(1, 1, 1), (2, 1, 0), (3, 1, 0), (4, 2, 0)");
    restart();
    EXPECT_FALSE(state().isAreaOpen(1));

    state().updatePlayerAreaEntranceEntity({.ent_id = 3, .state = PlayerAreaEntranceEntity::kVisited});
    state().updatePlayerAreaEntranceEntity({.ent_id = 4, .state = PlayerAreaEntranceEntity::kVisited});
    EXPECT_TRUE(state().isAreaOpen(1));
    EXPECT_FALSE(state().isAreaOpen(2));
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

    EXPECT_EQ(state().getRoom(0).name, "Cellar");
    EXPECT_EQ(state().getRoom(99).name, "Hall");
    EXPECT_EQ(state().getAnswer(0), "early");
    EXPECT_EQ(state().getAnswer(3), "");
    EXPECT_EQ(state().getTileByName("bed").id, 2);
    EXPECT_EQ(state().getTileByName("Bed").id, 0);
    for (const auto& [mask, chara] : {std::pair{0, 5}, {2, 2}, {3, 1}, {99, 5}})
        EXPECT_EQ(state().getCharaByMaskId(mask).id, chara);
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, 1);
    EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(MasterData, AMissingFirstRecordOrLeaderIsLoggedAndGivesADefault) {
    run("delete from room; delete from story");
    restart();
    state().initPlayer(4, "Ada");
    state().addParty(99);

    EXPECT_EQ(state().getPlayerStory().id, 1);
    EXPECT_EQ(state().getRoom(7).id, 0);
    EXPECT_EQ(state().getLeader().id, 0);
    EXPECT_EQ(log.errors().size(), 3u);
}

} // namespace
