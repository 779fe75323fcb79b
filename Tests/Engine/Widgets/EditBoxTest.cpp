/*
 * Plays a user typing into an edit box and checks the text that results and the events its
 * delegate hears. The fixture is the delegate itself and writes each event into one string, so a
 * single comparison covers which events came, how often and in what order. Taps, typed text and
 * key presses stand for the player, while setText() stands for the code. Tests that run in several
 * stages empty the string between them.
 */
#include "Engine/Widgets/EditBox.h"

#include "Engine/Widgets/Button.h"
#include "Support/Stage.h"

namespace engine {
namespace {

class EditBoxes : public support::Stage, public EditBoxDelegate {
protected:
    EditBoxes() {
        box->setPosition({320, 500});
        box->setDelegate(this);
        scene->addChild(box);
    }
    // The box can outlive this part of the fixture, because the scene holds it too. Clearing the
    // delegate keeps it from calling an object that is already gone.
    ~EditBoxes() override { box->setDelegate(nullptr); }

    void editBoxEditingDidBegin(EditBox*) override { heard += "began "; }
    // The space after each event also marks an empty text: two spaces in a row mean that the box
    // became empty.
    void editBoxTextChanged(EditBox*, const std::string& text) override { heard += text + ' '; }
    void editBoxEditingDidEnd(EditBox*) override { heard += "ended "; }
    void editBoxReturn(EditBox*) override { heard += "return "; }
    void editBoxRefused(EditBox*, EditRefusal reason) override {
        heard += reason == EditRefusal::Full ? "full " : "undrawable ";
    }

    Scene* scene = showScene();
    Ref<EditBox> box = create<EditBox>(Size{400, 72}, "editbox.png");
    std::string heard;
};

TEST_F(EditBoxes, TheDelegateHearsThePlayerButNotTheCode) {
    // Text set by the code must leave no trace in what the delegate heard.
    box->setText("灯");
    tap(box);
    box->setComposition("だい");
    // A composition is not yet part of the text and raises no event; only the typed letter that
    // follows does.
    EXPECT_EQ(box->text(), "灯");
    type("台");
    box->press(EditKey::Return);
    EXPECT_EQ(heard, "began 灯台 ended return ");
    EXPECT_EQ(EditBox::focused(), nullptr);
}

TEST_F(EditBoxes, LengthAndCaretCountCharactersNotBytes) {
    box->setMaxLength(4);
    tap(box);
    // The newline is dropped and the next four characters fill the box, though they take 12 bytes
    // in UTF-8. The last one no longer fits.
    type("é灯\n𠮷등대");
    EXPECT_EQ(box->text(), "é灯𠮷등");
    // Delete does nothing at the end. Left and Backspace remove the character before the last, and
    // Backspace at the start does nothing. Three characters remain with the caret in front, so of
    // "ab" only the "a" finds room.
    for (const EditKey key : {EditKey::Delete, EditKey::Left, EditKey::Backspace, EditKey::Home, EditKey::Backspace})
        box->press(key);
    type("ab");
    EXPECT_EQ(box->text(), "aé灯등");
}

// Typing and pasting both come this way.
TEST_F(EditBoxes, WhatNoFontCanDrawIsLeftOut) {
    ASSERT_TRUE(Font::isAvailable()) << "the typeface of the package list is missing";
    box->setMaxLength(4);
    tap(box);
    type("A😀\U0001F6A2");
    // Letters left out do not use up the limit: "A" and these three make exactly four.
    type("\U0001F9ED灯🙂台島");
    EXPECT_EQ(box->text(), "A灯台島");
}

TEST_F(EditBoxes, TheDelegateHearsOnceWhyLettersWereLeftOut) {
    ASSERT_TRUE(Font::isAvailable()) << "the typeface of the package list is missing";
    box->setMaxLength(4);
    tap(box);
    type("灯台");
    // Two letters are refused and one is taken in a single call. The delegate hears the new text
    // once, then the reason once.
    type("😀守🙂");
    EXPECT_EQ(std::exchange(heard, {}), "began 灯台 灯台守 undrawable ");
    type("の見習い");
    EXPECT_EQ(box->text(), "灯台守の");
    EXPECT_EQ(std::exchange(heard, {}), "灯台守の full ");
    box->press(EditKey::Backspace);
    // There is room again after the Backspace, so the silence here is not for want of space.
    type("\n");
    EXPECT_EQ(heard, "灯台守 ") << "a control character is no letter that the player meant";
}

TEST_F(EditBoxes, SelectingAllLetsTheNextKeyCopyCutReplaceOrKeepTheText) {
    box->setText("Wren");
    tap(box);
    box->press(EditKey::SelectAll);
    EXPECT_EQ(box->selection(), "Wren");
    type("Ode");
    EXPECT_EQ(box->text(), "Ode");
    EXPECT_EQ(box->selection(), "");

    box->press(EditKey::SelectAll);
    EXPECT_EQ(box->cut(), "Ode");
    EXPECT_EQ(box->text(), "");
    type("灯台守");
    box->press(EditKey::SelectAll);
    box->press(EditKey::Backspace);
    EXPECT_EQ(box->text(), "");

    type("灯台");
    box->press(EditKey::SelectAll);
    box->press(EditKey::Home);
    type("新");
    EXPECT_EQ(box->text(), "新灯台") << "a key that moves the caret ends the selection";
    // With nothing selected, cut() returns an empty string and leaves the text alone.
    EXPECT_EQ(box->cut(), "");
    // The two double spaces stand for the empty texts after the cut and after the Backspace.
    EXPECT_EQ(heard, "began Ode  灯台守  灯台 新灯台 ");
}

TEST_F(EditBoxes, NumericModeTakesDigitsOfEitherWidthAndALeadingMinus) {
    box->setMode(EditBox::Mode::Numeric);
    tap(box);
    // The letter, the space, the second minus and the point are dropped, and the wide digit is
    // stored as a plain 2.
    type("-1a ２-.3");
    box->press(EditKey::Home);
    // At the start, a digit would stand before the minus and a second minus would follow it, so
    // both are refused.
    type("4-");
    EXPECT_EQ(box->text(), "-123");
}

TEST_F(EditBoxes, EditingEndsWithATouchElsewhereOrWhenTheBoxGoes) {
    auto* button = create<Button>();
    button->setContentSize({100, 100});
    button->setPosition({100, 100});
    scene->addChild(button);
    // Removing the box comes last, because nothing puts it back into the scene; the round before
    // it is undone by setVisible(true).
    const std::vector<std::function<void()>> ways{
        [this] {
            tapAt({600, 1000});
        },
        [&] { tap(button); },
        [&] { box->setVisible(false); },
        [&] { box->removeFromParent(); },
    };
    for (const auto& leave : ways) {
        box->setVisible(true);
        tap(box);
        // The second tap lands on a box that is already being edited and must not begin again.
        tap(box);
        leave();
        step();
        EXPECT_EQ(std::exchange(heard, {}), "began ended ");
    }
}

} // namespace
} // namespace engine
