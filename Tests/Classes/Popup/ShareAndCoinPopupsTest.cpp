/*
 * Shares a captured picture and offers coins on running screens, and follows both popups through
 * taps, failures and the back key. The capture arrives only some time after open returns, so tests
 * settle before they look at the picture. The callback given to open counts the closings, which
 * tells whether the opener has been released, and exactly once.
 */
#include "Engine/Graph/Sprite.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Files.h"
#include "Popup/CSPopupShare.h"
#include "Popup/PopupCoinAlert.h"
#include "Support/Screens.h"

namespace {

class TheSharePopup : public support::Screens {
protected:
    CSPopupShare* openPopup() {
        return CSPopupShare::open(*engine::director().runningScene(), CSPopupShare::kPlace::Normal,
                                  [&] { ++closings; });
    }
    // Captures go to one and the same path, so a picture kept from an earlier showing would be
    // easy to mistake for the new one.
    static std::string capturePath() { return engine::files::writablePath() + "screenshot.jpg"; }

    int closings = 0;
};

TEST_F(TheSharePopup, OpensOneAtATimeAndShowsAFreshCaptureEachTime) {
    // Keeps the earlier texture alive, so that the new one cannot get the same address and make
    // the comparison of pointers meaningless.
    engine::Ref<engine::Texture> earlier;
    for (const int showing : {1, 2}) {
        EXPECT_TRUE(openPopup());
        // While one popup is open, a further open returns null.
        EXPECT_FALSE(openPopup());
        settle();
        engine::Texture* shown = node<engine::Sprite>("thumb").texture();
        EXPECT_NE(shown, earlier.get());
        earlier = shown;

        tap("btn_save");
        EXPECT_EQ(std::get<std::string>(activity->argumentsOf("onSaveImageToPhotos").back().at(0)), capturePath());
        tapWhenReady("btn_close");
        // The popup is already closing here, and this press must not count as a second closing.
        pressBack();
        settle();
        EXPECT_EQ(closings, showing);
    }
}

TEST_F(TheSharePopup, AFailedCaptureSaysSoAndFreesItsOpener) {
    // A directory in the place of the file makes writing the capture fail.
    std::filesystem::create_directory(capturePath());
    openPopup();
    settle();
    EXPECT_THAT(shownTexts(), testing::Contains(word("share_get_failed_desc")));
    // A failure runs the closing callback too, and the next open succeeds, so the opener is not
    // left waiting.
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(openPopup());
}

TEST_F(TheSharePopup, ACaptureForAPopupThatHasGoneIsDropped) {
    // Removed before the capture arrives, which must then find no popup to fill; removal is not a
    // closing and leaves the callback alone.
    openPopup()->removeFromParent();
    settle();
    EXPECT_EQ(closings, 0);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(TheSharePopup, PromisesNoRewardWithAWrongClockAndAsksBeforeSendingToLine) {
    state().setIsValidTime(false);
    CSPopupShare* popup = openPopup();
    settle();
    EXPECT_FALSE(isShown("text_insentive"));
    popup->onTapLine();
    tapWhenReady("alert_button_send");
    // The text goes out only after the alert's send button, here unedited.
    EXPECT_EQ(std::get<std::string>(activity->argumentsOf("onShareLine").at(0).at(0)), word("share_line"));
}

TEST_F(TheSharePopup, OpensFromTheRoom) {
    state().setIsDebugSkipCinemaAndMonologue(true);
    arrive(kSceneType::Main, kSceneType::Menu);
    // The second round shows that the room's share button works again after a closing.
    for (int showing = 0; showing < 2; ++showing) {
        tapWhenReady("btn_share");
        tapWhenReady("node_popup/btn_close");
        settle();
    }
    EXPECT_FALSE(findByClass<CSPopupShare>());
}

using TheCoinOffer = support::Screens;

TEST_F(TheCoinOffer, WritesTheAmountIntoAnyWordAndClosesOnTheBackKey) {
    auto* popup = add(engine::create<PopupCoinAlert>());
    int closings = 0;
    popup->setOnCloseCB([&] { ++closings; });
    // Only the first number placeholder is filled. In the second pattern %s and %n stay as they
    // are, %% turns into %, so %%d reads %d, then %3ld becomes 30 without padding, and the later
    // %d and the lone % at the end stay.
    for (const auto& [pattern, text] : {std::pair{"Get %d coins", "Get 30 coins"},
                                        {"%s%n 100%% %%d %3ld %d %", "%s%n 100% %d 30 %d %"},
                                        {"50% done", "50% done"}}) {
        state().wordMap["popCoin_desc"] = pattern;
        popup->show(30);
        settle();
        EXPECT_EQ(textOf("text_description"), text);
        pressBack();
    }
    EXPECT_EQ(closings, 3);
}

} // namespace
