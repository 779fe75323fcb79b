/*
 * Opens the menu and the save slots as a player would, and checks their texts, pixels, clock and
 * stored records. Slot tests prepare state(), save it to slots or write rows straight into the
 * table, then open the list in one of its modes and answer its question. Since state() holds the
 * running game, tests change it or start a new game between saving and loading, so that a loaded
 * value differs from one that was merely left over.
 */
#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Widgets/Text.h"
#include "GameState/StartUpTexts.h"
#include "MapObject/Character.h"
#include "Scene/Main/MainScene.h"
#include "Support/Pixels.h"
#include "Support/Screens.h"

namespace {

using enum kSceneType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

using TheMenu = support::Screens;

TEST_F(TheMenu, ShowsThePresentPartyAndKeepsTheClockRunning) {
    // Character 999 does not exist and 3 leaves again, so 1, 2 and 4 remain, in the order in which
    // they joined.
    for (const int charaId : {1, 2, 999, 3, 4}) state().addParty(charaId);
    state().leaveParty(3);
    // One second short of a minute, so the single second of waiting must carry over into 00:01:00.
    state().setPlayTime(59);
    arrive(Menu, Main);
    wait(1);
    EXPECT_THAT(textsOf("text_name"), ElementsAre("Wren", "Elka", "Pim"));
    EXPECT_EQ(textOf("text_time"), "00:01:00");
}

/// Where the first line of a text begins and ends on the screen.
std::pair<float, float> lineEnds(engine::Text& text) {
    const engine::Rect box = text.worldBounds();
    const float scale = box.width / text.contentSize().width;
    const float width = text.layout().lines.at(0).width * scale;
    // The room left beside the line is split by the alignment's share. For a box at 10 that is 100
    // wide, a line of 60 and a share of 0.5, the line starts at 10 + 40 * 0.5 = 30 and ends at 90.
    const float start = box.x + (box.width - width) * engine::shareBefore(text.style().horizontal);
    return {start, start + width};
}

TEST_F(TheMenu, WritesTheLevelOneSpaceAfterItsLabel) {
    arrive(Menu, Main);
    wait(1);
    auto* level = dynamic_cast<engine::Text*>(shownNodes("text_Lv").at(0));
    ASSERT_NE(level, nullptr);
    engine::Text* label = nullptr;
    // The label is known only by its text, so it is looked for among the level's siblings.
    for (const auto& child : level->parent()->children()) {
        if (auto* text = dynamic_cast<engine::Text*>(child.get()); text && text->text() == "Lv") label = text;
    }
    ASSERT_NE(label, nullptr);

    const auto widthOf = [&](std::string text) {
        return engine::create<engine::Text>(std::move(text), level->layout().font)->layout().lines.at(0).width;
    };
    // The space is what "Lv 1" measures beyond its two parts: with widths of 40, 22 and 10 it
    // would be 8. All three are laid out in the level's own font, and the scale then turns the
    // result into screen units.
    const float space = widthOf("Lv 1") - widthOf("Lv") - widthOf("1");
    const float scale = level->worldBounds().width / level->contentSize().width;
    EXPECT_NEAR(lineEnds(*level).first - lineEnds(*label).second, space * scale, 1);
    EXPECT_EQ(level->text(), "1 [Novice]");
}

TEST_F(TheMenu, ShowsNothingOfTheBackdropsRedBetweenItsButtons) {
    arrive(Menu, Main);
    wait(1);
    const engine::Bitmap frame = engine::drawStage();
    std::vector<engine::Rect> buttons;
    for (const auto& button : node("btn").children()) buttons.push_back(button->worldBounds());
    ASSERT_FALSE(buttons.empty());
    engine::Rect block = buttons.front();
    for (const engine::Rect& button : buttons) {
        // Right and top are worked out before x and y move, because they depend on the old origin.
        // A block from 10 to 50 joined with a button from 60 to 100 gets right = 100 and so a
        // width of 90.
        const float right = std::max(block.right(), button.right()), top = std::max(block.top(), button.top());
        block.x = std::min(block.x, button.x);
        block.y = std::min(block.y, button.y);
        block.width = right - block.x;
        block.height = top - block.y;
    }
    for (float y = block.y; y < block.top(); y += 2) {
        for (float x = block.x; x < block.right(); x += 2) {
            // Points on a button do not count; only the gaps inside the common rectangle are
            // looked at, at every second unit each way.
            if (std::ranges::any_of(buttons, [&](const engine::Rect& button) { return button.contains({x, y}); })) {
                continue;
            }
            const std::uint32_t colour = support::colorAt(frame, {x, y});
            // Red is the part above bit 16 and blue the lowest byte: 0x402010 gives red 64 and
            // blue 16 and would fail. Equal amounts, as in any grey, pass.
            const int red = static_cast<int>(colour >> 16), blue = static_cast<int>(colour & 0xFFU);
            ASSERT_LE(red, blue) << "a reddish " << std::hex << colour << std::dec << " at " << x << ", " << y;
        }
    }
}

TEST_F(TheMenu, TheBackKeyClosesTheQuestionFirstAndALockedMapLeadsNowhere) {
    state().setIsEnableMap(false);
    arrive(Menu, Main);
    // With the map locked this tap changes nothing, and the menu goes on to take the next one.
    tap("btn_worldMap");
    tapWhenReady("btn_setting");
    settle();
    pressBack();
    settle();
    EXPECT_TRUE(isOn(Menu));
    pressBack();
    EXPECT_TRUE(reaches(Main));
}

TEST_F(TheMenu, TheTutorialDisablesItsButtonsForOneVisit) {
    state().saveEvent(890);
    // The event is saved only once, yet the first visit opens no link and the second does, so the
    // lock ends by itself.
    for (const int linksOpened : {0, 1}) {
        arrive(Menu, Main);
        tap("btn_web");
        EXPECT_EQ(std::ssize(openedUrls), linksOpened);
    }
}

TEST_F(TheMenu, ComesTwoSecondsAfterAnInterstitial) {
    state().setIsAlwaysInsti(true);
    arrive(Menu, Main);
    EXPECT_EQ(activity->count("showRectangle"), 1);
    EXPECT_FALSE(isShown("Goal_popup_BG"));
    wait(1);
    EXPECT_FALSE(isShown("btn_item"));

    // The interstitial goes as soon as the finger is down, before the release. The menu's buttons
    // were still missing after the first second and must be there after the next.
    press(node("btn_close_node/btn_close").worldBounds().center());
    EXPECT_EQ(activity->count("hideRectangle"), 1);
    release();
    wait(1);
    EXPECT_TRUE(isShown("btn_item") && !isShown("Goal_popup_BG"));
}

class TheSlots : public support::Screens {
protected:
    /// Answers the question that is asked, if any.
    std::string tapSlot(int slotId) {
        // Counts places in the list from 1, not slot numbers: where only slot 2 is listed,
        // tapSlot(1) taps slot 2. The answer is empty when no question comes up.
        tap(shownNodes("btn_save").at(slotId - 1));
        settle();
        return isShown("btn_yes") ? textOf("node_popup/text_description") : "";
    }

    /// Says yes, and waits for the completion text.
    void confirm(int slotId) {
        // Leaves the popup with the outcome open, so that a test can read it before
        // closeProgress().
        tapSlot(slotId);
        tap("btn_yes");
        wait(1);
    }

    void closeProgress() {
        tap("node_popup/btn_close");
        settle();
    }
};

TEST_F(TheSlots, OfferTheUsedOnesAndTheFirstEmptyOne) {
    state().paramMap["max_save"] = 4;
    saveTo(1);
    // Gives slot 2 a mode to show, while slot 1 was saved before the change and shows none.
    state().changeSpeed(7);
    saveTo(2);
    openSlots(SaveSceneMode::Save, Menu);
    EXPECT_THAT(textsOf("text_file"), ElementsAre("Slot 1", "Slot 2", "Slot 3", "Slot 4"));
    EXPECT_THAT(textsOf("text_mode"), ElementsAre("", "Beginner", "", ""));
    EXPECT_THAT(textsOf("text_none"), ElementsAre("Empty", "Use slot 3 first.")) << "a locked slot says why";

    const engine::Vec2 first = shownNodes("btn_save").at(0)->worldBounds().center();
    // Moving 32 units makes this a drag of the list and not a tap on the slot.
    drag(first, first - engine::Vec2{0, 32});
    settle();
    EXPECT_EQ(tapSlot(4), "") << "neither a drag nor a locked slot asks anything";
    EXPECT_EQ(tapSlot(2), "Slot 2" + word("save_overwrite"));
    pressBack();
    settle();
    EXPECT_EQ(tapSlot(3), "Slot 3" + word("save_newwrite"));
    tap("btn_yes");
    wait(1);
    closeProgress();
    // Slot 4 was locked until slot 3 was written; now it asks like any empty slot.
    EXPECT_EQ(tapSlot(4), "Slot 4" + word("save_newwrite"));
}

TEST_F(TheSlots, ADamagedSlotCountOffersAHundredAtTheMost) {
    // The list stops at 100 slots and logs an error that names the parameter, instead of building
    // a thousand million of them.
    state().paramMap["max_save"] = 1e9F;
    saveTo(1);
    openSlots(SaveSceneMode::Save, Menu);
    const auto files = textsOf("text_file");
    ASSERT_THAT(files, SizeIs(100));
    EXPECT_EQ(files.back(), "Slot 100");
    EXPECT_THAT(log.errors(), Contains(HasSubstr("max_save")));
}

TEST_F(TheSlots, ShowNothingOfTheBackdropsRedBetweenThem) {
    state().paramMap["max_save"] = 6;
    openSlots(SaveSceneMode::Save, Menu);
    wait(1);
    const engine::Bitmap frame = engine::drawStage();
    constexpr float kShownFrom = 100, kShownTo = 1016;
    const std::vector<engine::Node*> slots = shownNodes("btn_save");
    // Each slot is compared with the one above it. As y grows upwards, the gap runs from the lower
    // slot's top to the upper slot's y: for 300 and 310 the rows 301 to 309 are read. A gap
    // outside the shown part gives an empty range.
    for (size_t i = 1; i < slots.size(); ++i) {
        const engine::Rect upper = slots[i - 1]->worldBounds(), lower = slots[i]->worldBounds();
        // Only what the list shows, above the bottom strip.
        for (float y = std::max(lower.top() + 1, kShownFrom); y < std::min(upper.y, kShownTo); ++y) {
            for (float x = upper.x; x < upper.right(); x += 2) {
                const std::uint32_t colour = support::colorAt(frame, {x, y});
                const int red = static_cast<int>(colour >> 16), blue = static_cast<int>(colour & 0xFFU);
                ASSERT_LE(red, blue) << "a reddish " << std::hex << colour << std::dec << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(TheSlots, OnlyASaveThatWasWrittenIsCompleteAndAsksForAReview) {
    state().paramMap["reviewNeedEvent"] = 5000;
    state().saveEvent(5000);
    player().enable_review_popup = true;
    openSlots(SaveSceneMode::Save, Menu);
    // The failing save comes first, so that the count of 0 and the missing review question are
    // checked before the good save raises both to 1.
    for (const bool fails : {true, false}) {
        if (fails) breakDatabase(true);
        confirm(1);
        // Mended before the checks, so that only the save itself meets the broken database.
        if (fails) breakDatabase(false);
        EXPECT_THAT(shownTexts(), Contains(word(fails ? "save_failed" : "save_comp")));
        closeProgress();
        EXPECT_EQ(std::ranges::count(shownTexts(), word("review_text")), fails ? 0 : 1);
        EXPECT_EQ(state().getSaveCount(), fails ? 0 : 1);
    }
}

TEST_F(TheSlots, ALoadWaitsForThePlayerAndTheBackKeyNeverCallsItOff) {
    state().changeSpeed(5);
    state().setNewDataNum(3);
    state().saveEvent(5000);
    saveTo(1);
    // A new game with another data number makes slot 1 belong to a different playthrough, which
    // the question has to mention.
    newGame(1, "Other");
    state().setNewDataNum(4);
    openSlots(SaveSceneMode::Load, Title);
    EXPECT_THAT(tapSlot(1), HasSubstr(word("anotherDataNoti")));
    tap("btn_yes");
    // A back press after the yes must not cancel the load, and two seconds later the old event is
    // still not in state(): nothing is taken over until the player goes on.
    pressBack();
    wait(2);
    EXPECT_FALSE(state().isPassedEvent(5000));

    pressBack();
    pressBack();
    ASSERT_TRUE(reaches(Main));
    EXPECT_TRUE(state().isPassedEvent(5000));
    EXPECT_EQ(state().getLeader().charaName, "Wren");
    EXPECT_EQ(state().getSpeedRate(), SpeedRate::Quintuple);
    EXPECT_EQ(state().getNewDataNum(), 3);
}

TEST_F(TheSlots, ASlotIsFoundByItsNumberAndListedEvenWithoutItsStory) {
    saveTo(1);
    // Marks slot 2, so that the end of the test can tell which slot was loaded.
    state().setDeadCount(2);
    saveTo(2);
    PlayerSaveDataEntity second = state().getPlayerSaves().at(1);
    second.thumb = "0";
    second.story_id = 99;
    // The rows given here replace the whole table: slot 1 is gone afterwards, and the list holds
    // slot 2 alone. A result of 0 means success.
    ASSERT_EQ(PlayerDAO<PlayerSaveDataEntity>::getInstance()->insertMultipleRecords({second.convertToMap()}, true), 0);

    newGame();
    openSlots(SaveSceneMode::Load, Title);
    EXPECT_THAT(textsOf("text_file"), ElementsAre("Slot 2"));
    // Taps the first place in the list, which is slot 2. The dead count of 2 proves that the slot
    // was loaded by its number and not by its place.
    confirm(1);
    closeProgress();
    ASSERT_TRUE(reaches(Main));
    EXPECT_EQ(state().getDeadCount(), 2);
}

TEST_F(TheSlots, NameTheRoomOfASlotSavedInAnotherLanguageInThePlayersOwn) {
    state().setRoomId(2);
    saveTo(1);
    PlayerSaveDataEntity unknown = state().getPlayerSaves().at(0);
    unknown.id = 2;
    unknown.room_id = 99;
    // Slot 1 is passed again along with the new row, because the insert clears the table first.
    const std::vector<TypedRow> rows{state().getPlayerSaves().at(0).convertToMap(), unknown.convertToMap()};
    ASSERT_EQ(PlayerDAO<PlayerSaveDataEntity>::getInstance()->insertMultipleRecords(rows, true), 0);

    // The game data is loaded again under the new locale, so room 2 gets its Japanese name. Room
    // 99 is not in that data and can only show the name stored with the slot.
    support::setLocale("ja_JP.UTF-8");
    loadGameData();
    openSlots(SaveSceneMode::Load, Title);
    EXPECT_THAT(textsOf("text_place"), ElementsAre("広間", "Hall")) << "a room that is gone keeps the stored name";
}

TEST_F(TheSlots, ATableOfMoreSlotsListsAHundred) {
    saveTo(1);
    PlayerSaveDataEntity slot = state().getPlayerSaves().at(0);
    std::vector<TypedRow> rows;
    for (slot.id = 1; slot.id <= 150; ++slot.id) rows.push_back(slot.convertToMap());
    ASSERT_EQ(PlayerDAO<PlayerSaveDataEntity>::getInstance()->insertMultipleRecords(rows, true), 0);

    openSlots(SaveSceneMode::Load, Title);
    const auto files = textsOf("text_file");
    ASSERT_THAT(files, SizeIs(100));
    EXPECT_EQ(files.back(), "Slot 100");
}

TEST_F(TheSlots, ASlotThatCannotBeReadIsToldOnceAndStartsNoGame) {
    saveTo(1);
    // Saved after the slot was written, so this event marks the running game and is not part of
    // slot 1.
    state().saveEvent(5000);
    openSlots(SaveSceneMode::Load, Title);
    // Broken only after the list has been read; the slot is offered, and the failure comes with
    // the load.
    breakDatabase(true);
    confirm(1);
    breakDatabase(false);
    EXPECT_THAT(shownTexts(), Contains(word("save_load_failed")));
    EXPECT_THAT(shownTexts(), Not(Contains(word("save_load_comp"))));

    closeProgress();
    settle();
    EXPECT_TRUE(isOn(Save));
    EXPECT_THAT(shownTexts(), Not(Contains(word("save_load_failed"))));
    EXPECT_TRUE(state().isPassedEvent(5000)) << "the game that was played stays";
}

TEST_F(TheSlots, ASlotWhoseRoomHasNoMapSaysThatTheDataCouldNotBeLoadedAndKeepsTheMenu) {
    saveTo(1);
    PlayerSaveDataEntity slot = state().getPlayerSaves().at(0);
    // The slot itself loads without trouble; that its room has no map comes out only in the main
    // scene. The menu must stay within reach there, as the player's way on.
    slot.room_id = 999;
    ASSERT_EQ(PlayerDAO<PlayerSaveDataEntity>::getInstance()->insertMultipleRecords({slot.convertToMap()}, true), 0);

    newGame();
    openSlots(SaveSceneMode::Load, Title);
    confirm(1);
    closeProgress();
    ASSERT_TRUE(reaches(Main));
    settle();
    EXPECT_THAT(shownTexts(), Contains(startUpText(StartUpText::LoadFailure)));
    tapWhenReady("btn_close");
    tapWhenReady("btn_menu");
    EXPECT_TRUE(reaches(Menu));
}

TEST_F(TheSlots, TheSaveAfterAClearStartsAtTheStorysFirstDoorWithTheCountsCarried) {
    // Looks the scene up at each call, because the load later in the test brings a new one.
    const auto heroCell = [&] { return findByClass<MainScene>()->getMyChara()->getCurGrid(); };
    newGame(2, "Pim");
    arrive(Main, Story);
    // The cell where a new game of story 2 begins, kept to compare with the hero's place after the
    // load.
    const Grid firstCell = heroCell();

    // Room 3 and the event must be gone from the loaded game, while the three counts below must
    // survive.
    state().setRoomId(3);
    state().saveEvent(5000);
    state().setClearCount(1);
    state().setDeadCount(6);
    state().setNewDataNum(4);
    openSlots(SaveSceneMode::SaveAfterClear, Clear);
    confirm(1);
    // Going through the title drops the running game, so the values checked at the end come from
    // the slot.
    arrive(Title, Clear);
    openSlots(SaveSceneMode::Load, Title);
    confirm(1);
    closeProgress();

    ASSERT_TRUE(reaches(Main));
    EXPECT_EQ(state().getRoomId(), state().storyMap.at(2).startRoom);
    EXPECT_TRUE(isSameCell(heroCell(), firstCell));
    EXPECT_FALSE(state().isPassedEvent(5000));
    EXPECT_EQ(state().getDeadCount(), 6);
    EXPECT_EQ(state().getClearCount(), 1);
    EXPECT_EQ(state().getNewDataNum(), 4) << "the fresh start belongs to the same playthrough";
}

TEST_F(TheSlots, TheGamesClockRunsOnlyWhileSavingFromTheMenu) {
    // Save comes last: the play time it adds would still be in state() for a mode tried after it.
    for (const auto mode : {SaveSceneMode::Load, SaveSceneMode::SaveAfterClear, SaveSceneMode::Save}) {
        openSlots(mode, Menu);
        EXPECT_EQ(state().getPlayTime() > 0, mode == SaveSceneMode::Save);
        EXPECT_EQ(isShown("text_nodata_title"), mode == SaveSceneMode::Load);
    }
}

} // namespace
