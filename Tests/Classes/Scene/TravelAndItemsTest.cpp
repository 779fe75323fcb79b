/*
 * Tests the world map with its chooser of entrances, and the list of items with its details. Both
 * fixtures load the game data and begin a new game; a test then changes the state and opens the
 * scene, and opens it again after a further change, because the areas are marked on opening. Taps,
 * drags and the back key drive the scene, while the results are read from the nodes shown, the
 * state and the scene reached. Using an item or an entrance leads to the main scene, and closing
 * leads to the menu.
 */
#include "Engine/Runtime/Capture.h"
#include "Engine/Widgets/Button.h"
#include "Popup/PopupWorldSelect.h"
#include "Support/Game.h"
#include "Support/Pixels.h"

namespace {

using testing::ElementsAre;

class WorldMap : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        newGame();
        state().setRoomId(2);
    }
    void setEntrance(int id, int entranceState) {
        state().updatePlayerAreaEntranceEntity({.ent_id = id, .state = entranceState});
    }
    int entranceState(int id) { return state().getPlayerAreaEntranceEntity(id).state; }
    // Looks at the button and not at its visibility, since a locked area still shows its button.
    bool isEnabled(std::string_view path) { return node<engine::Button>(path).isEnabled(); }
};

TEST_F(WorldMap, AreasAreMarkedAsCurrentNextOpenOrLocked) {
    // operator[] creates the entry. An area without a place in the layout must be passed over
    // without an error, which the check of the log at the end confirms.
    state().areaMap[7].id = 7; // The layout has no place for it.
    open(kSceneType::World);
    EXPECT_EQ(entranceState(1), PlayerAreaEntranceEntity::kVisited);
    EXPECT_TRUE(isShown("node_area_0/tag_now") && isShown("node_area_0/tag_next"));
    EXPECT_TRUE(isShown("node_area_1/padlock"));
    EXPECT_FALSE(isEnabled("node_area_1/btn_area"));

    // Nodes count from 0 and areas from 1, so area 2 is node_area_1.
    state().editPlayerEntity().next_dungeon = 2;
    open(kSceneType::World);
    EXPECT_TRUE(isShown("node_area_1/tag_next") && isEnabled("node_area_1/btn_area"));
    EXPECT_FALSE(isShown("node_area_0/tag_next"));

    // With no next dungeon the area is open for another reason, its new entrance 3, and the tag
    // for the next area disappears everywhere.
    state().editPlayerEntity().next_dungeon = 0;
    setEntrance(3, PlayerAreaEntranceEntity::kNew);
    open(kSceneType::World);
    EXPECT_TRUE(isEnabled("node_area_1/btn_area"));
    EXPECT_FALSE(isShown("tag_next"));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(WorldMap, ThePartyTravelsOnceTheProgressPopupIsClosed) {
    setEntrance(3, PlayerAreaEntranceEntity::kNew);
    open(kSceneType::World);
    tap("node_area_1/btn_area");
    settle();
    EXPECT_EQ(textOf("text_name"), "Where to in Fennik Light?");
    EXPECT_TRUE(isShown("text_new"));
    EXPECT_FALSE(isShown("map_btn_1"));

    tap("area_btn");
    wait(4);
    // The visit is recorded while the progress popup is still up; the move to room 8 follows its
    // closing.
    EXPECT_EQ(entranceState(3), PlayerAreaEntranceEntity::kVisited);
    EXPECT_EQ(state().getEntrance().id, 0);
    tap("btn_close");
    ASSERT_TRUE(reaches(kSceneType::Main));
    EXPECT_EQ(state().getRoomId(), 8);
}

TEST_F(WorldMap, TheBackKeyOnlyClosesTheChooserAndTheCloseButtonCanBeWithheldOnce) {
    state().setIsNoBackBtnInWorldMap(true);
    open(kSceneType::World);
    EXPECT_FALSE(isShown("btn_close"));
    tap("node_area_0/btn_area");
    step();
    EXPECT_TRUE(isEnabled("map_btn_0/area_btn"));
    EXPECT_FALSE(isEnabled("map_btn_1/area_btn"));
    // The first press closes the chooser. The second finds just the map, and must not leave it.
    pressBack();
    settle();
    pressBack();
    settle();
    EXPECT_FALSE(isShown("node_popup"));
    EXPECT_TRUE(isOn(kSceneType::World));

    // The flag was used up by the first opening, so the close button is back.
    open(kSceneType::World);
    tap("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(WorldMap, TheChooserListsFourEntrancesAndAnAlwaysOpenOneCountsAsVisited) {
    AreaEntity area;
    // Five entrances, 11 to 15, one more than the chooser has rows.
    for (int id = 11; id <= 15; ++id) area.entrances.push_back({.id = id, .name = std::to_string(id), .is_open = true});
    setEntrance(11, PlayerAreaEntranceEntity::kNew);
    auto* chooser = add(engine::create<PopupWorldSelect>());
    int chosen = 0;
    // The callback receives the choice; the chooser itself does not travel.
    chooser->setOnEnterRoomCB([&](const AreaEntranceEntity& entrance) { chosen = entrance.id; });
    chooser->show(area);
    step(2);
    tap("map_btn_3/area_btn"); // While it is still opening.

    // Row 3 counts from 0, so it holds 11 + 3 = 14. Showing the list turns the always open
    // entrance 11 from new to visited, whereas being chosen leaves 14 closed in the state.
    EXPECT_EQ(chosen, 14);
    EXPECT_EQ(shownNodes("area_btn").size(), 4U);
    EXPECT_FALSE(isShown("text_new"));
    EXPECT_EQ(entranceState(11), PlayerAreaEntranceEntity::kVisited);
    EXPECT_EQ(entranceState(14), PlayerAreaEntranceEntity::kClosed);
}

TEST_F(WorldMap, TheChooserDrawsNothingWhereItHasNoEntranceToOffer) {
    AreaEntity area;
    area.entrances.push_back({.id = 11, .name = "11", .is_open = true});
    add(engine::create<PopupWorldSelect>())->show(area);
    settle();
    const engine::Bitmap frame = engine::drawStage();
    const auto rowOf = [&](int slot) {
        return findNode("map_btn_" + std::to_string(slot) + "/area_btn")->worldBounds();
    };
    // Halfway between the lower edge of the last row and the upper edge of the close button, where
    // the bare card shows. Its colour is the measure for the empty rows; y grows upwards, so a row
    // runs from y to top().
    const float belowTheRows = (rowOf(3).y + node("btn_close").worldBounds().top()) / 2;
    const std::uint32_t card = support::colorAt(frame, {rowOf(3).center().x, belowTheRows});

    // Row 0 holds the single entrance and is left out. In the others, each pixel that differs from
    // the card counts as drawn.
    for (int slot = 1; slot <= 3; ++slot) {
        const engine::Rect row = rowOf(slot);
        int drawn = 0;
        for (float y = row.y; y < row.top(); ++y) {
            for (float x = row.x; x < row.right(); ++x) drawn += support::colorAt(frame, {x, y}) != card;
        }
        EXPECT_EQ(drawn, 0) << "pixels drawn in the empty row " << slot;
    }
}

// Master data names areas and entrances in one language; the word table gives them in the player's.
TEST_F(WorldMap, NamesAreasAndEntrancesInThePlayersLanguageWhereAWordExists) {
    support::setLocale("ja_JP.UTF-8");
    // SetUp() has loaded the words for the earlier locale, so they are loaded again after the
    // change.
    loadGameData();
    // Entrance 9 is added by the test and has no word, unlike entrance 3.
    state().areaMap[2].entrances.push_back({.id = 9, .area_id = 2, .name = "Tide Steps", .is_open = true});
    setEntrance(3, PlayerAreaEntranceEntity::kNew);
    open(kSceneType::World);
    EXPECT_EQ(textOf("node_area_0/Text_area"), "灯台守の家");
    EXPECT_EQ(textOf("node_area_1/Text_area"), "フェニック灯台");
    tap("node_area_1/btn_area");
    settle();
    EXPECT_EQ(textOf("text_name"), "フェニック灯台のどこへ移動しますか？");
    EXPECT_EQ(textOf("map_btn_0/area_btn/text_area"), "1階");
    EXPECT_EQ(textOf("map_btn_1/area_btn/text_area"), "Tide Steps") << "a name without a word stands as it is";
}

class ItemList : public support::Game {
protected:
    static constexpr int kKey = 2;
    static constexpr int kTin = 4;

    void SetUp() override {
        loadGameData();
        newGame();
    }
    void give(int itemId, int holder = 0) { state().updateItem(itemId, PlayerItemEntity::Held, holder); }
    // Opens the details of one item. The player should hold no other, since "btn_list" is the name
    // of every row.
    void openOnlyItem(int itemId) {
        give(itemId);
        open(kSceneType::Item);
        tapWhenReady("btn_list");
        settle();
    }
};

TEST_F(ItemList, ListsWhatTheLeaderHoldsWhileTheClockRuns) {
    // Of the five items two are listed: 1 has another holder, 999 is not in the master data, and 3
    // is discarded. The order is that of receiving, 4 before 2, and not that of the ids.
    give(kTin);
    give(1, 3);
    give(999);
    give(kKey);
    state().updateItem(3, PlayerItemEntity::Discarded, 0);
    open(kSceneType::Item);
    wait(2);

    std::vector<int> listed;
    // A row's tag is the id of its item.
    for (const auto* row : shownNodes("btn_list")) listed.push_back(row->tag());
    EXPECT_THAT(listed, ElementsAre(kTin, kKey));
    EXPECT_FALSE(isShown("text_empty"));
    EXPECT_NEAR(state().getPlayTime(), 2, 0.1);
    tap("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(ItemList, ATouchThatTravelsATwentiethOfTheWidthIsNoTap) {
    give(kKey);
    open(kSceneType::Item);
    settle();
    const engine::Vec2 row = node("btn_list").worldBounds().center();
    // A twentieth of a width of 640 is 32: a touch that moves 31 up or down still opens the
    // details, and one that moves 32 does not.
    for (const auto& [travel, opens] : {std::pair{31.0F, true}, {-31.0F, true}, {32.0F, false}, {-32.0F, false}}) {
        drag(row, row + engine::Vec2{0, travel});
        settle();
        EXPECT_EQ(isShown("btn_use"), opens) << travel;
        // The details would cover the row for the next drag.
        if (opens) pressBack();
        settle();
    }
}

TEST_F(ItemList, UsingAnItemHandsItsEventToTheRoom) {
    openOnlyItem(kKey);
    // Set after the details are open, so the event is looked up at the tap and not when the list
    // is built.
    state().itemMap[kKey].use_event_id = 5001;
    tap("btn_use");
    ASSERT_TRUE(reaches(kSceneType::Main));
    EXPECT_TRUE(state().isPassedEvent(5001));
    // The room sees an arrival from the menu, not from the item list.
    EXPECT_EQ(state().getBeforeScene(), kSceneType::Menu);
}

TEST_F(ItemList, TheBackKeyClosesTheDetailsAndThenLeaves) {
    openOnlyItem(kKey);
    pressBack();
    EXPECT_TRUE(isOn(kSceneType::Item));
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(ItemList, TheBackKeyCannotDropAChangesMapEvent) {
    state().itemMap[kTin].change_map_event_id = 5001;
    openOnlyItem(kTin);
    tap("btn_change");
    // Presses back over and over until the scene changes, for at most 60 rounds, so that no moment
    // of the change is left out.
    for (int frame = 0; frame < 60 && isOn(kSceneType::Item); ++frame) pressBack();

    ASSERT_TRUE(reaches(kSceneType::Main));
    // Both events must have run: the one of the change itself and the one for the map.
    EXPECT_TRUE(state().isPassedEvent(state().itemMap[kTin].change_event_id));
    EXPECT_TRUE(state().isPassedEvent(5001));
}

TEST_F(ItemList, AChangeWithoutAMapEventStaysInTheList) {
    state().itemMap[kTin].change_map_event_id = 0;
    openOnlyItem(kTin);
    tap("btn_change");
    settle();
    // The path names the popup because the list behind it has a btn_close too.
    tapWhenReady("node_popup/btn_close");
    settle();
    EXPECT_TRUE(isOn(kSceneType::Item));
    // A single press reaches the menu, so the details did not stay open after the change.
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

} // namespace
