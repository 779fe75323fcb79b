/*
 * Drives the special notice, the chain of campaigns and the share alert by taps and the back key,
 * and checks what reaches their callbacks and the platform. The counters add up over a whole test,
 * so an expected number is a running total and not the effect of the last step alone.
 */
#include "Engine/Widgets/EditBox.h"
#include "Popup/CSPopupShare.h"
#include "Popup/KTPopupZelvo.h"
#include "Popup/PopupSpecial.h"
#include "Support/Game.h"

namespace {

class Notices : public support::Game {
protected:
    void SetUp() override { loadGameData(); }
};

TEST_F(Notices, TheSpecialNoticeConfirmsOnceATouchAndClosesOnTheBackKey) {
    auto* notice = add(engine::create<PopupSpecial>());
    int confirmations = 0;
    int hidings = 0;
    notice->setOnOKCB([&] { ++confirmations; });
    notice->setOnHideCB([&] { ++hidings; });
    notice->show();
    tapWhenReady("btn_ok");
    settle();
    // Neither callback is set again. The hide callback runs for both showings, while the back key
    // does not confirm, which leaves one confirmation and two hidings.
    notice->show();
    pressBack();
    settle();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(hidings, 2);
}

TEST_F(Notices, EachCampaignIsAnsweredOnceAndTheLastEndsTheChain) {
    auto* scene = showScene();
    int finishes = 0;
    // With no campaign to show, the answer is false and the finish callback stays unused; a call
    // here would make the later total 2.
    EXPECT_FALSE(KTPopupZelvo::showIfNeeded(scene, [&] { ++finishes; }));

    // The list is shown from its end, so "first" comes up before "second" and "third".
    ZelvoManager::getInstance()->setInfoList(
        {{.text = "third", .buttonText = "Go"}, {.text = "second"}, {.text = "first"}});
    EXPECT_TRUE(KTPopupZelvo::showIfNeeded(scene, [&] { ++finishes; }));
    for (const char* next : {"second", "third"}) {
        // "first" and "second" have no button text and give way to the back key; "third" has one
        // and is answered by a tap.
        pressBack();
        settle();
        EXPECT_EQ(textOf("text_description"), next);
    }
    tap("btn_yes");
    EXPECT_EQ(finishes, 1);

    ZelvoManager::getInstance()->setInfoList({{.text = "fourth", .buttonText = "Go"}});
    EXPECT_TRUE(KTPopupZelvo::showIfNeeded(scene, [&] { ++finishes; }));
    settle();
    pressBack(); // The hidden ones hear it too, and the question holds it.
    settle();
    EXPECT_EQ(finishes, 1);
    tap("btn_no");
    EXPECT_EQ(finishes, 2);
}

TEST_F(Notices, TheShareAlertSendsTheEditedTextUntilItIsCancelled) {
    auto* share = CSPopupShare::open(*showScene(), CSPopupShare::kPlace::Normal, nullptr);
    ASSERT_TRUE(waitUntil([&] { return isShown("btn_save"); }));

    share->onTapLine();
    tapWhenReady("alert_text");
    // Puts the cursor at the end, wherever the tap has set it, so that the typed "!!" follows the
    // given text.
    engine::EditBox::focused()->press(engine::EditKey::End);
    type("!!");
    tap("alert_button_send");
    // Sending leaves the alert open, and it takes the cancel button to remove it.
    EXPECT_EQ(textOf("alert_title"), "LINE");
    EXPECT_EQ(std::get<std::string>(activity->argumentsOf("onShareLine").at(0).at(0)), word("share_line") + "!!");
    tapWhenReady("alert_button_cancel");
    settle();
    // The alert has to be gone before the next one opens, or alert_button_send could be found in
    // the old one.
    EXPECT_EQ(findNode("alert_panel"), nullptr);

    share->onTapFacebook();
    tapWhenReady("alert_button_send");
    const auto sent = activity->argumentsOf("onShareFacebook").at(0);
    // Facebook gets an empty text and the path of the picture; nothing of the text edited for LINE
    // carries over.
    EXPECT_EQ(std::get<std::string>(sent.at(0)), "");
    EXPECT_THAT(std::get<std::string>(sent.at(1)), testing::EndsWith("screenshot.jpg"));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
