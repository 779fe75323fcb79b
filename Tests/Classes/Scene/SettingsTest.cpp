/*
 * Operates the settings screen and compares what it shows with what has been written to storage.
 * Switches are written with each tap, while the volumes wait until the screen is left. The
 * remaining tests look at the drawn backdrop and at the links and the banner, whose picture, text
 * and address come from the state's banner list.
 */
#include "Engine/Runtime/Capture.h"
#include "Engine/Widgets/CheckBox.h"
#include "Engine/Widgets/Slider.h"
#include "Support/Game.h"
#include "Support/Pixels.h"

namespace {

using testing::ElementsAre;

class Settings : public support::Game {
protected:
    void SetUp() override { loadGameData(); }
    // A new manager knows only what has been written, whereas state() would also show changes that
    // are still in memory.
    static PlayerEntity stored() { return GameManager().getPlayerEntity(); }
};

TEST_F(Settings, EachSwitchIsWrittenAtOnce) {
    open(kSceneType::Config);
    for (const auto& [box, setting] : {std::pair{"check_push", &PlayerEntity::enable_push},
                                       {"check_controller", &PlayerEntity::enable_gamepad},
                                       {"check_lock", &PlayerEntity::fixed_gamepad}}) {
        // Read before the tap, since the tap must turn 0 into 1 or 1 into 0, whichever was stored.
        const int before = state().getPlayerEntity().*setting;
        EXPECT_EQ(node<engine::CheckBox>(box).isSelected(), before != 0) << box;
        tap(box);
        EXPECT_EQ(stored().*setting, 1 - before) << box;
    }
    EXPECT_THAT(activity->argumentsOf("onSetSubscription").back(), ElementsAre(stored().enable_push == 1));
}

TEST_F(Settings, ShowNothingOfTheBackdropsLampBetweenTheButtonsAndTheBanner) {
    open(kSceneType::Config);
    wait(1);
    const engine::Bitmap frame = engine::drawStage();
    const engine::Rect rule = node("btn_rule").worldBounds(), license = node("btn_license").worldBounds();
    // Inside the corners of the banner's card, which are lamp amber.
    constexpr float kCorner = 40;
    // Scans the strip from the top of the banner up to the lower edge of the buttons, point by
    // point.
    for (float y = node("banner").worldBounds().top(); y < rule.y; ++y) {
        for (float x = rule.x + kCorner; x < license.right() - kCorner; ++x) {
            const std::uint32_t colour = support::colorAt(frame, {x, y});
            const int red = static_cast<int>(colour >> 16), blue = static_cast<int>(colour & 0xFFU);
            // A warm colour has more red than blue, so a single lamp-coloured point fails the
            // test.
            ASSERT_LE(red, blue) << "a warm " << std::hex << colour << std::dec << " at " << x << ", " << y;
        }
    }
}

TEST_F(Settings, TheVolumesAreWrittenOnLeaving) {
    // The slider works in whole percent and drops the fraction, so 37.9 shows as 37.
    state().editPlayerEntity().bgm_volume = 37.9F;
    state().setBeforeScene(kSceneType::Title);
    open(kSceneType::Config);
    EXPECT_EQ(node<engine::Slider>("slider_bgm").percent(), 37);

    // Pulling the knob to the left edge sets 0, and a tap in the middle of the other slider sets
    // 50.
    drag(node("slider_bgm").position(), {0, 0});
    tap("slider_se");
    // The music volume is already 0 on the screen, but storage must keep the old one until the
    // back key is pressed.
    EXPECT_NE(stored().bgm_volume, 0);
    pressBack();
    EXPECT_EQ(stored().bgm_volume, 0);
    EXPECT_EQ(stored().se_volume, 50);
    EXPECT_TRUE(reaches(kSceneType::Title));
    EXPECT_EQ(state().getBeforeScene(), kSceneType::Title);
}

TEST_F(Settings, TheLinksOpenAndTheBannerKeepsItsWidth) {
    open(kSceneType::Config);
    EXPECT_EQ(textOf("text_description"), state().bannerList.at(0).desc);
    EXPECT_NEAR(node("banner").bounds().width, 532, 0.1);
    for (const char* button : {"btn_rule", "btn_license", "btn_info"}) tapWhenReady(button);
    EXPECT_THAT(openedUrls, ElementsAre(word("rule_url"), word("license_url"), state().bannerList.at(0).url));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Settings, ABrokenOrMissingBannerLeavesTheLayoutsOwn) {
    // This is no readable picture, so loading it fails with a log entry and the screen still
    // opens.
    state().bannerList.at(0).image = "bm8gcGljdHVyZQ==";
    open(kSceneType::Config);
    EXPECT_TRUE(log.contains("initWithImageData is failed"));

    // With no banner in the list the button has no address to open, yet the screen can still be
    // closed.
    state().bannerList.clear();
    open(kSceneType::Config);
    tapWhenReady("btn_info");
    EXPECT_THAT(openedUrls, testing::IsEmpty());
    tapWhenReady("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Title));
}

} // namespace
