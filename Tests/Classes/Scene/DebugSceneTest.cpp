/*
 * Drives the debug screen by taps, typed numbers and the back key, and reads the outcome from the
 * shown nodes and the game state. A page is chosen through openPage, then rows are addressed by
 * their position from the top, so one index serves both the captions and the taps. Lists of
 * records run from the highest id down, which is why row 0 stands for the last entry of a map.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Support/Game.h"

namespace {

using testing::ElementsAre;

class DebugScreen : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        newGame();
    }
    // The mode goes into the state before the scene opens. A failed ASSERT_TRUE ends this helper
    // alone; the calling test runs on.
    void openPage(DebugMode page) {
        state().setDebugMode(page);
        open(kSceneType::Item).moveScene(kSceneType::Debug);
        ASSERT_TRUE(reaches(kSceneType::Debug));
    }
    std::vector<std::string> captions() {
        std::vector<std::string> texts;
        // The cast to a reference throws if a node of that name is not a Text, so a wrong node
        // fails the test instead of dropping out of the list.
        for (auto* caption : shownNodes("text_name")) texts.push_back(dynamic_cast<engine::Text&>(*caption).text());
        return texts;
    }
    void tapRow(std::size_t index) {
        settle();
        tap(shownNodes("btn_list").at(index));
    }
    void enter(const char* number) {
        tap(findByClass<engine::EditBox>());
        type(number);
        // Return goes to the box that the tap has given the focus, and this hands the number over.
        engine::EditBox::focused()->press(engine::EditKey::Return);
    }
};

TEST_F(DebugScreen, ThePagesGoRoundAndOnlyTheCloseButtonLeaves) {
    openPage(DebugMode::Settings);
    // Five taps go once round the pages, so the last title is that of the page the test began on.
    for (const char* title : {"アイテム管理画面です。", "部屋移動画面です。", "イベント管理画面です。",
                              "ワールドマップ管理画面です。", "設定管理画面です。"}) {
        tapWhenReady("btn_ad");
        ASSERT_TRUE(reaches(kSceneType::Debug));
        EXPECT_EQ(textOf("text_PR"), title);
    }
    pressBack();
    EXPECT_TRUE(isOn(kSceneType::Debug));
    tapWhenReady("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Menu));
    // The screen was entered from the item screen, yet the menu must find Main as the scene before
    // it.
    EXPECT_EQ(state().getBeforeScene(), kSceneType::Main);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(DebugScreen, EachSettingChangesAtATap) {
    // The start values make the captions below predictable: money goes from 0 to 100, the
    // destination from 2 to 1, and the partner 777, who is no character, is shown as 0.
    state().editPlayerEntity().mo_zeni = 0;
    state().editPlayerEntity().next_dungeon = 2;
    state().updateSpeedRate(SpeedRate::Beginner);
    state().setPartnerId(777);
    openPage(DebugMode::Settings);
    // Row 11 is left out because it asks for a number, and row 12 is only read. Row 8 starts the
    // video that is counted at the end.
    for (std::size_t row = 0; row <= 10; ++row) tapRow(row);

    EXPECT_THAT(captions(), ElementsAre("紫銭を増やす : 100", "イベントログ表示 : 1", "部屋名表示 : 1",
                                        "壁を可視化 : 1", "シネマ等スキップ : 1", "無敵になる : 1", "動画スキップ : 1",
                                        "インステの常時発火 : 1", "動画視聴", "次の目的地 : 1. Fennik House", "倍速 x3",
                                        "パートナー : 0. なし", testing::StartsWith("シェア敵 : 5.")));
    EXPECT_EQ(activity->count("showMovieAd"), 1);
}

TEST_F(DebugScreen, OnlyTheNumberOfACharacterSetsThePartner) {
    openPage(DebugMode::Settings);
    // The first number is taken, and the other three must leave it in place. The empty text and
    // the number too large for an int pass without a message; only 777 is answered with one.
    for (const char* number : {"2", "", "99999999999", "777"}) {
        tapRow(11);
        enter(number);
        EXPECT_EQ(state().getPartnerId(), 2) << number;
    }
    EXPECT_THAT(activity->argumentsOf("showMsg"),
                ElementsAre(ElementsAre(engine::java::Value(std::string("id : 777のキャラはいません")))));
    EXPECT_EQ(captions().at(11), "パートナー : 2." + state().charaMap[2].charaName);
}

TEST_F(DebugScreen, ItemsAndEventsToggleAfterAYes) {
    openPage(DebugMode::Items);
    const int lastItem = state().itemMap.rbegin()->first;
    // No changes nothing, the first yes gives the item, and the second yes takes it away again.
    for (const auto& [answer, held] : {std::pair{"btn_no", false}, {"btn_yes", true}, {"btn_yes", false}}) {
        tapRow(0);
        tapWhenReady(answer);
        EXPECT_EQ(state().isGotItem(lastItem, 0), held);
    }

    // Three entries give two rows, since the one left blank is not listed. Event 7 is passed, so
    // it carries the mark for done, and its note is not shown.
    state().eventInfoList.assign(3, {});
    state().eventInfoList[0].event_id = 7;
    state().eventInfoList[0].note = "未使用";
    state().eventInfoList[1].event_id = 40;
    state().eventInfoList[1].note = "door";
    state().saveEvent(7);
    openPage(DebugMode::Events);
    EXPECT_THAT(captions(), ElementsAre("40.  door", "7. 完了 "));
    tapRow(1);
    tapWhenReady("btn_yes");
    EXPECT_FALSE(state().isPassedEvent(7));
}

TEST_F(DebugScreen, OnlyRoomsWithAMapCanBeJumpedTo) {
    state().tmxList.resize(3);
    // The third entry holds a number instead of a map name and gets no row. Of the two rows left,
    // the first leads to room 2.
    state().tmxList[2].tmx = "0.000000";
    openPage(DebugMode::Rooms);
    ASSERT_EQ(captions().size(), 2U);
    tapRow(0);
    tapWhenReady("btn_yes");
    EXPECT_TRUE(reaches(kSceneType::Main));
    EXPECT_EQ(state().getRoomId(), 2);
}

TEST_F(DebugScreen, EachSettingsRowHasAKeyOfItsOwnWhileRecordRowsTakeOneOver) {
    openPage(DebugMode::Settings);
    const std::vector<engine::Node*> settings = shownNodes("btn_list");
    ASSERT_EQ(settings.size(), 13U);
    // A row's key is its index plus 2: row 0 has key 2, row 12 has key 14, and 15 stays free.
    for (int key = 2; key < 15; ++key) EXPECT_EQ(screen()->getButton(key), settings.at(key - 2)) << key;
    EXPECT_FALSE(screen()->hasButton(15));

    openPage(DebugMode::Items);
    EXPECT_FALSE(screen()->hasButton(3));
    // Record rows share key 2, and each new row replaces the one before. The key therefore ends up
    // with the bottom row, which has the lowest id.
    const engine::Node* lastRow = screen()->getButton(2);
    EXPECT_EQ(lastRow->tag(), state().itemMap.begin()->first);
    engine::Node* firstRow = shownNodes("btn_list").at(0);
    const auto opacity = firstRow->opacity();
    // The press lands on the top row while the key belongs to the bottom one, so the pressed look
    // and the answer must follow the touched node, not the key.
    press(firstRow->worldBounds().center());
    EXPECT_LT(firstRow->opacity(), opacity) << "the row under the finger looks pressed";
    EXPECT_EQ(lastRow->opacity(), opacity);
    release();
    tapWhenReady("btn_yes");
    EXPECT_TRUE(state().isGotItem(state().itemMap.rbegin()->first, 0));
}

TEST_F(DebugScreen, AnEntranceStepsThroughItsStates) {
    openPage(DebugMode::WorldMap);
    // State 2 is followed by 0, which closes the round.
    for (const char* caption : {"2 B2 : 1", "2 B2 : 2", "2 B2 : 0"}) {
        tapRow(1);
        EXPECT_EQ(captions().at(1), caption);
    }
}

} // namespace
