/*
 * Sends touches to buttons, panels, check boxes, sliders and lists and checks who hears them.
 * Buttons and the scene write into one string, so its order shows both the phases and whether a
 * touch got past the widgets. Digits are phases: 0 began, 1 moved, 2 ended on the button, 3
 * cancelled. The list tests build on the same fixture and add rows of buttons that scroll.
 */
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Panel.h"
#include "Engine/Widgets/Slider.h"
#include "Support/Stage.h"

namespace engine {
namespace {

// These are centres: a button of 100 x 100 here covers 50 to 150 both ways, and the other point
// lies well outside it.
constexpr Vec2 kOn{100, 100};
constexpr Vec2 kOff{400, 400};

/// Notes the phases that a button hears as digits, and an 's' for each touch that gets through to the scene.
class Widgets : public support::Stage {
protected:
    Widgets() {
        // Returning false leaves the touch unclaimed, so the scene notes that it began and hears
        // no more of it.
        input().listenToTouches(scene, {.began = [this](const Touch&) {
                                    heard += 's';
                                    return false;
                                }});
    }

    Button* addButton(Node* parent, Vec2 position) {
        auto* button = add<Button>(parent, position, {100, 100});
        button->setTouchHandler(
            [this](Button*, TouchPhase phase) { heard += std::to_string(static_cast<int>(phase)); });
        return button;
    }

    template <class T>
    static T* add(Node* parent, Vec2 position, Size size) {
        auto* widget = create<T>();
        widget->setPosition(position);
        widget->setContentSize(size);
        parent->addChild(widget);
        return widget;
    }

    std::string takeHeard() { return std::exchange(heard, {}); }

    Scene* scene = showScene();
    std::string heard;
};

TEST_F(Widgets, AButtonEndsOnItselfAndCancelsElsewhere) {
    const Button* button = addButton(scene, kOn);
    // Forty pixels up is still on the button, so the touch ends there. The same touch carried to
    // the other point is cancelled, and one that begins outside is not taken up on the way in.
    drag(kOn, kOn + Vec2{0, 40});
    EXPECT_EQ(takeHeard(), "0112");
    EXPECT_EQ(button->touchEndPosition() - button->touchStartPosition(), (Vec2{0, 40}));
    drag(kOn, kOff);
    EXPECT_EQ(takeHeard(), "0113");
    drag(kOff, kOn);
    EXPECT_EQ(takeHeard(), "s");
}

TEST_F(Widgets, ButtonsSwallowUnlessToldNotToAndPanelsOnlyWhenTold) {
    addButton(scene, kOn)->setSwallowTouches(false);
    // The panel is added later and covers the button. Until it is told to take touches, they pass
    // through to what lies below.
    auto* panel = add<Panel>(scene, {}, {640, 1136});
    tapAt(kOn);
    EXPECT_EQ(takeHeard(), "0s2");
    panel->setTouchEnabled(true);
    tapAt(kOn);
    EXPECT_EQ(takeHeard(), "");
}

TEST_F(Widgets, WhatRefusesNewTouchesStillLetsABegunOneEnd) {
    const std::vector<std::function<void(Button*)>> locks{
        [](Button* button) { button->setEnabled(false); },
        [](Button* button) { button->setTouchEnabled(false); },
        [](Button* button) { button->parent()->setVisible(false); },
    };
    for (const auto& lock : locks) {
        // Each round has a parent of its own, so hiding it does not touch the other rounds.
        // Buttons from earlier rounds stay locked at the same place and let the last tap through
        // to the scene.
        Button* button = addButton(add<Node>(scene, {}, {}), kOn);
        // Looking dim is not being disabled: the button still takes the press.
        button->setBright(false);
        press(kOn);
        lock(button);
        release(kOn);
        tapAt(kOn);
        EXPECT_EQ(takeHeard(), "02s");
    }
}

TEST_F(Widgets, ATapOnTheEdgeCountsThoughThePressMovesTheButtonAway) {
    Button* button = addButton(scene, kOn);
    press({100, 148});
    // The button now reaches only to 145, below the finger at 148. The touch must still count as a
    // tap, as the finger itself did not move.
    button->setPositionY(kOn.y - 5);
    release(Vec2{100, 148});
    EXPECT_EQ(heard, "02");
}

TEST_F(Widgets, AButtonMovedToAnotherParentStillAnswersOnce) {
    Button* button = addButton(scene, kOn);
    button->removeFromParent();
    add<Node>(scene, {}, {})->addChild(button);
    // A button listed twice after the move would note each phase twice.
    tapAt(kOn);
    EXPECT_EQ(heard, "02");
}

TEST_F(Widgets, AHandlerMayReplaceItselfAndRemoveItsButton) {
    Button* button = addButton(scene, kOn);
    // Forty characters are more than a std::string usually stores inside itself, so the text lies
    // on the heap. It is read after the handler has replaced itself, so the button must keep the
    // running handler alive until it returns.
    button->setTouchHandler([this, note = std::string(40, 'x')](Button* sender, TouchPhase) {
        sender->setTouchHandler(nullptr);
        sender->removeFromParent();
        heard += note.back();
    });
    tapAt(kOn);
    EXPECT_EQ(heard, "x");
}

TEST_F(Widgets, CheckBoxAndSliderReportTheFingerButNotTheCode) {
    auto* box = add<CheckBox>(scene, kOn, {64, 64});
    box->setListener([this](bool selected) { heard += selected ? "on " : "off "; });
    auto* slider = add<Slider>(scene, kOff, {200, 80});
    slider->setListener([this](int percent) { heard += std::to_string(percent) + ' '; });
    box->setSelected(true);
    // Values above 100 are cut to 100, and the listener hears nothing of it.
    slider->setPercent(250);
    EXPECT_EQ(slider->percent(), 100);

    tap(box);
    // The touch begins on the check box and ends on the slider. It neither toggles the one nor
    // moves the other, and leaves no text.
    drag(kOn, kOff);
    // The slider spans x from 300 to 500, so a press at 350 is 50 / 200 = 25 percent. The finger
    // then leaves it to the left, which counts as 0 and is reported once.
    drag({350, 400}, {0, 0});
    EXPECT_EQ(heard, "off 25 0 ");
}

/// Ten rows of 100 in a list that shows three, between y = 200 and 500.
class ListViews : public Widgets {
protected:
    ListViews() {
        // Each button is centred in its row and fills it, so a touch anywhere on a row meets its
        // button. Ten rows in a window of 300 leave 700 to scroll.
        for (int i = 0; i < 10; ++i) rows.push_back(addButton(list->addRow(create<Node>(), {100, 100}), {50, 50}));
    }

    ListView* list = add<ListView>(scene, {50, 200}, {100, 300});
    std::vector<Button*> rows;
};

TEST_F(ListViews, DraggingARowScrollsAndCancelsItsTapFromThirtyTwoPixelsOn) {
    for (const bool swallows : {true, false}) {
        // The round before ended at an offset of 36; the positions below count on row 1 lying
        // between 300 and 400.
        list->setScrollOffset(0);
        rows[1]->setSwallowTouches(swallows);
        drag({100, 350}, {100, 381});
        EXPECT_EQ(takeHeard(), "0112");
        // The list has followed the finger by 31 already, though the row still got its tap.
        EXPECT_EQ(list->scrollOffset(), 31);

        press({100, 380});
        slide({100, 412});
        // The finger returns to within 5 pixels of its start, but a cancelled tap does not come
        // back. The list follows it, which makes 31 + 5 = 36.
        slide({100, 385});
        release(Vec2{100, 385});
        EXPECT_EQ(takeHeard(), "03");
        EXPECT_EQ(list->scrollOffset(), 36);
    }
}

TEST_F(ListViews, ScrollingStopsAtBothEnds) {
    // The list is at its start, so pulling it down moves nothing and the first row keeps its top
    // at 500. The upward drag of 850 goes past the 700 there are and stops with the last row on
    // the lower edge.
    drag({100, 450}, {100, 0});
    EXPECT_EQ(rows.front()->worldBounds().top(), 500);
    drag({100, 250}, {100, 1100});
    EXPECT_EQ(rows.back()->worldBounds().y, 200);
}

TEST_F(ListViews, ARowOutOfViewTakesNoTouch) {
    // Row 3 lies between 100 and 200, just under the list, where a touch belongs to the scene. The
    // tap() below takes the row itself and does reach it.
    tapAt(rows[3]->worldBounds().center());
    EXPECT_EQ(takeHeard(), "s");
    tap(rows[3]);
    EXPECT_EQ(takeHeard(), "02");
}

TEST_F(ListViews, ARowMayEmptyAndRefillItsList) {
    rows[9]->setTouchHandler([this](Button*, TouchPhase phase) {
        if (phase != TouchPhase::Ended) return;
        // This removes the row whose button is still running this handler, and the list is filled
        // again before it returns.
        list->removeAllItems();
        addButton(list->addRow(create<Node>(), {100, 100}), {50, 50});
    });
    tap(rows[9]);
    // The list had been scrolled to its end. With one row left it must go back to its start, or
    // the new row would not lie under y = 450.
    tapAt({100, 450});
    EXPECT_EQ(list->items().size(), 1U);
    // The replaced handler notes nothing, so both digits come from the new button.
    EXPECT_EQ(heard, "02");
}

} // namespace
} // namespace engine
