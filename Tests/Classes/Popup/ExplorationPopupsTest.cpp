/*
 * Shows the item, change, monologue and hint popups over the exploration fixture, with the game's
 * tables filled in by hand, and checks their pictures, texts and callbacks. The waits are part of
 * what is tested: some callbacks are due at the tap and others only after the popup has gone.
 */
#include "Support/Exploration.h"

#include "Engine/Graph/Sprite.h"
#include "Popup/PopupChangeItem.h"
#include "Popup/PopupHint.h"
#include "Popup/PopupItem.h"
#include "Popup/PopupMonologue.h"

namespace {

class ExplorationPopups : public support::Exploration {
protected:
    static constexpr int kPuzzleBox = 4;

    ExplorationPopups() {
        // The picture's name is built from thumb_id: 4 gives thumb_item_4_a.jpg before the change
        // and thumb_item_4_b.jpg after it.
        state().itemMap[kPuzzleBox] = {
            .id = kPuzzleBox, .name = "Box", .thumb_id = 4, .description = "Something rattles.", .change_event_id = 12};
    }

    std::string pictureOf(std::string_view path) { return node<engine::Sprite>(path).picture(); }
};

TEST_F(ExplorationPopups, AnItemIsUsedAtOnceAndChangedOnceItsPopupIsGone) {
    auto* popup = add(engine::create<PopupItem>());
    std::vector<std::string> calls;
    popup->setOnUseCB([&] { calls.push_back("use"); });
    popup->setOnChangeCB([&](int id) { calls.push_back("change " + std::to_string(id)); });

    // A show that comes to nothing must leave the popup hidden and ready for the next one.
    popup->show(77);
    EXPECT_FALSE(popup->getIsShown());
    popup->show(kKey);
    EXPECT_EQ(pictureOf("item"), "thumb_item_2.jpg");
    tapWhenReady("btn_use");
    EXPECT_THAT(calls, testing::ElementsAre("use"));

    // Gives the popup time to finish hiding before it is shown again with another item.
    wait(0.3F);
    popup->show(kPuzzleBox);
    EXPECT_EQ(pictureOf("item"), "thumb_item_4_a.jpg");
    wait(0.3F);
    screenshot("popup_item");
    tapWhenReady("btn_change");
    // The tap on btn_change has begun the hiding, but its callback is still held back; it follows
    // within the next 0.3 seconds.
    EXPECT_EQ(calls.size(), 1U);
    wait(0.3F);
    EXPECT_THAT(calls, testing::ElementsAre("use", "change 4"));

    add(engine::create<PopupChangeItem>())->show(kPuzzleBox);
    EXPECT_EQ(pictureOf("item"), "thumb_item_4_b.jpg");
    wait(0.3F);
    screenshot("popup_item_change");
}

TEST_F(ExplorationPopups, AMonologueShowsItsFirstFourLinesOnce) {
    for (const char* text :
         {"The ferry is gone.", "The lamp is out.", "Somebody is home.", "Or something.", "Fifth."}) {
        // Lines of monologue 2 are mixed in between, so the popup has to pick by id and keep the
        // order of the list.
        state().monologueList.push_back({.monologue_id = 2, .text = "Another's."});
        state().monologueList.push_back({.monologue_id = 1, .text = text});
    }
    auto* popup = add(engine::create<PopupMonologue>());
    int done = 0;
    popup->show(1, [&] { ++done; });
    // Comes while monologue 1 is running and is dropped whole: neither its lines nor its callback
    // appear, so done ends at 1 and not 2.
    popup->show(2, [&] { ++done; });
    wait(6);
    screenshot("popup_monologue");
    EXPECT_THAT(shownTexts(),
                testing::ElementsAre("The ferry is gone.", "The lamp is out.", "Somebody is home.", "Or something."));
    wait(3);
    EXPECT_EQ(done, 1);

    state().setIsDebugSkipCinemaAndMonologue(true);
    add(engine::create<PopupMonologue>())->show(1, [&] { ++done; });
    // With the skipping switched on, the callback comes within a few steps instead of after
    // seconds of reading.
    step(11);
    EXPECT_EQ(done, 2);
}

TEST_F(ExplorationPopups, TheBackKeyLeavesAHintUnreadAndWatchingBringsTheNext) {
    auto* popup = add(engine::create<PopupHint>());
    popup->show("test");
    EXPECT_EQ(textOf("text_hint"), word("defHintText"));
    pressBack();

    // The 3 in both entries is the number that updateHints is given below.
    state().hintMap = {{1, {1, 3, "First."}}, {2, {2, 3, "Second."}}};
    popup->updateHints(3);
    popup->show("test");
    pressBack();
    // Closing by the back key did not count as reading, so the same hint returns; only btn_watch
    // moves on to the second.
    popup->show("test");
    EXPECT_EQ(textOf("text_hint"), "First.");
    tapWhenReady("btn_watch");
    wait(1.1F);
    EXPECT_TRUE(popup->getIsShown());
    EXPECT_EQ(textOf("text_hint"), "Second.");
}

} // namespace
