/*
 * Pins down the life that popups share: show, a moment until the buttons come alive, an answer,
 * the hiding and at last the hide callback. Callbacks write single letters into story, so one
 * string tells which of them ran, how often and in what order. A few steps land in the middle of
 * an animation, while settle lets it finish, and the choice between the two is what many of these
 * checks rest on.
 */
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupCommonSingle.h"
#include "Support/Stage.h"

namespace {

/// A popup that departs from the protocol in every way, and writes a label that its layout lacks.
struct OddPopup : PopupBase {
    // The traits make it act on the press already, keep its hide callback after a run, and count
    // as shown until the hiding is complete.
    OddPopup() : PopupBase({.actsOnEveryPhase = true, .keepsHideCallback = true, .shownWhileVisible = true}) {}
    bool init() override {
        loadCentredLayout("popup_common_single.csb");
        return true;
    }
    void show() {
        // False means that this show is refused, and then neither texts nor buttons may be
        // touched.
        if (!beginShow()) return;
        // The lacking label is logged and the show goes on; two showings give the two entries that
        // a test counts.
        setText("node_popup/text_missing", "");
        playShow({{"btn_close", [this] { hide(); }}});
    }
};

struct PopupProtocol : support::Stage {
    // The mark is copied, but story is reached through the fixture, so the callback must not run
    // after the fixture is gone.
    std::function<void()> noting(char mark) {
        return [this, mark] { story += mark; };
    }

    // Declared before question, whose initializer uses it: members are built in the order of their
    // declaration.
    engine::Scene* scene = showScene();
    PopupCommon* question = addPopup<PopupCommon>(scene);
    std::string story;
};

TEST_F(PopupProtocol, ButtonsComeAliveAfterShowAndKeepTheirCallbacks) {
    question->show("Return to the title? What you have not saved will be lost.", "No", "Yes");
    // A show during a show is dropped, texts included.
    question->show("dropped", "", "");
    question->setOnOKCB(noting('y'));
    question->setOnCloseCB(noting('n'));
    question->setOnHideCB(noting('h'));
    // Three steps are too few for the buttons to come alive, so the tap that follows has no
    // effect.
    step(3);
    tap("btn_yes");
    settle();
    EXPECT_EQ(story, "");
    EXPECT_NE(textOf("text_description"), "dropped");
    screenshot("popup_common");

    tap("btn_yes");
    EXPECT_FALSE(question->getIsShown());
    // The popup is still on its way out here, and an answer already given shuts out a second one.
    tap("btn_no");
    EXPECT_EQ(story, "y");
    settle();
    EXPECT_EQ(story, "yh");
    EXPECT_FALSE(question->getCsb()->isVisible());

    // The button callbacks outlast a showing, while the hide callback is used up by its first run:
    // closing again adds 'n' but no second 'h'.
    question->show("", "", "");
    settle();
    tap("btn_no");
    settle();
    EXPECT_EQ(story, "yhn");
}

TEST_F(PopupProtocol, TheHideCallbackWaitsForAHidingThatCompletes) {
    question->setOnHideCB(noting('h'));
    // Hiding a popup that is not shown must neither run the hide callback nor use it up.
    question->hide();
    question->show("", "", "");
    question->hide();
    step(2);
    // Overtakes a hiding that is two steps old. The callback stays in waiting and runs once the
    // later hiding completes.
    question->show("again", "", "");
    settle();
    EXPECT_EQ(story, "");
    EXPECT_EQ(textOf("text_description"), "again");

    question->hide();
    settle();
    EXPECT_EQ(story, "h");
}

TEST_F(PopupProtocol, AHideCallbackMaySetItsSuccessorOrRemoveThePopup) {
    const engine::WeakRef popup(question);
    question->setOnHideCB([this] {
        question->show("", "", "");
        // Set from inside the running callback, so the popup must not clear its callback after the
        // call, or this successor would be lost. The second hiding then removes the popup while
        // its own code is running.
        question->setOnHideCB([this] { question->removeFromParent(); });
    });
    question->show("", "", "");
    for (int i = 0; i < 2; ++i) {
        settle();
        tap("btn_no");
    }
    settle();
    EXPECT_FALSE(popup);
}

TEST_F(PopupProtocol, TheBackKeyClosesOnlyAShownPopupThatStillListens) {
    auto* message = addPopup<PopupCommonSingle>(scene);
    message->setOnCloseCB(noting('c'));
    question->show("", "", "");
    pressBack();
    EXPECT_TRUE(question->getIsShown()) << "only a button answers a question";

    message->show("", "");
    pressBack();
    // This press meets a popup that is already hiding and must not close it twice: story holds a
    // single 'c' at the end.
    pressBack();
    EXPECT_FALSE(message->getIsShown());

    message->removeOnKeyBackDelegate();
    // Removing the delegate a second time has to do no harm.
    message->removeOnKeyBackDelegate();
    message->show("", "");
    pressBack();
    EXPECT_TRUE(message->getIsShown());
    EXPECT_EQ(story, "c");
}

TEST_F(PopupProtocol, TraitsChangeWhenItActsAndWhatItKeeps) {
    auto* popup = addPopup<OddPopup>(scene);
    popup->setOnHideCB(noting('h'));
    for (int i = 0; i < 2; ++i) {
        popup->show();
        settle();
        const auto point = findNode("btn_close")->worldBounds().center();
        press(point);
        // The press alone has started the hiding, but with shownWhileVisible the popup counts as
        // shown until that ends.
        EXPECT_TRUE(popup->getIsShown());
        settle();
        EXPECT_FALSE(popup->getIsShown());
        // Lifts the finger only after the hiding, so that the next round starts with a fresh
        // press.
        release();
    }
    EXPECT_EQ(story, "hh");
    EXPECT_EQ(log.count("text_missing"), 2);
}

TEST_F(PopupProtocol, APopupWithoutItsLayoutIsLoggedAndStillRunsItsCourse) {
    // Its init succeeds although the layout cannot be loaded, so the popup exists without the
    // nodes that show and hide work on.
    struct Unlaid : OddPopup {
        bool init() override {
            loadCentredLayout("no_such_popup.csb");
            return true;
        }
    };
    auto* popup = addPopup<Unlaid>(scene);
    popup->setOnHideCB(noting('h'));
    popup->show();
    popup->hide();
    settle();
    EXPECT_EQ(story, "h");
    EXPECT_TRUE(log.contains("no_such_popup"));
}

TEST_F(PopupProtocol, EachMessageBoxIsANewPopupThatShieldsWhatLiesBelow) {
    using Norra2dExt::CommonNativeBridge;
    CommonNativeBridge::showMsgBox("first", "OK", scene, noting('1'));
    CommonNativeBridge::showMsgBox("データの読み込みに失敗しました\nアプリを再起動してください", "閉じる", scene,
                                   noting('2'));
    settle();
    screenshot("popup_common_single");
    // Both boxes have a btn_close, and the tap has to reach the newer one on top; the text found
    // afterwards is that of the older.
    tap("btn_close");
    settle();
    EXPECT_EQ(textOf("text_description"), "first");
    EXPECT_EQ(story, "");

    // The tap did not run the callback; this call does. The second box's callback has taken the
    // place of the first's and is used up by one run, so the result is "2".
    CommonNativeBridge::cbShowMsgBox();
    CommonNativeBridge::cbShowMsgBox();
    EXPECT_EQ(story, "2");
}

} // namespace
