/*
 * Checks when a popup's animation, button and frame-count callbacks run. The fixture prepares the
 * application before it creates the popup, and callbacks add marks to one shared string, so that
 * their order and number can be compared as text. Time moves on through step() and settle().
 */
#include "Service/CommonService.h"
#include "Support/Game.h"
#include "Ui/PopupCsb.h"

namespace {

struct LayoutNodes : support::Game {
    LayoutNodes() {
        application.prepare();
        popup = add(engine::create<PopupCsb>("popup_common.csb"));
        popup->setMainActionBtnName("btn_yes");
        popup->setCloseBtnName("btn_no");
        popup->setPosition({320, 568});
    }

    std::function<void()> noting(char mark) {
        return [this, mark] { story += mark; };
    }

    PopupCsb* popup = nullptr;
    std::string story;
};

TEST_F(LayoutNodes, AnAnimationStartsLaterAndOnlyTheLastCallbackRuns) {
    popup->playAnimation("hide", false, noting('h'));
    popup->playAnimation("show", false, noting('s'));
    // Both requests still wait for the next frame; the second has replaced the first, whose
    // callback is lost.
    EXPECT_FALSE(popup->isPlayingAnimation());
    step();
    EXPECT_TRUE(popup->isPlayingAnimation());
    settle();
    EXPECT_EQ(story, "s");
}

TEST_F(LayoutNodes, TheButtonsLiveFromTheEndOfShowUntilTheCloseButton) {
    auto* service = engine::create<CommonService>();
    state().setCommonSvc(service);
    service->setEnableToInterruptFlg(false);
    popup->setMainActionCB(noting('m'));
    popup->setCloseCB([this] { popup->playAnimation("hide", false, noting('h')); });

    popup->playAnimation("show", false, nullptr);
    step(3);
    // Three frames into the show the first tap is ignored. The second gives 'm', btn_no starts the
    // hide that gives 'h', and the last comes too late.
    for (const char* button : {"btn_yes", "btn_yes", "btn_no", "btn_yes"}) {
        tap(findNode(button));
        settle();
    }
    EXPECT_EQ(story, "mh");
    EXPECT_TRUE(service->getEnableToInterruptFlg());
}

TEST_F(LayoutNodes, ARequestIsDroppedWithItsNode) {
    auto doomed = engine::make<BaseCsb>("popup_common.csb");
    ASSERT_TRUE(doomed->init());
    doomed->playAnimation("show", false, noting('s'));
    doomed = nullptr;
    settle();
    EXPECT_EQ(story, "");
    EXPECT_EQ(engine::create<BaseCsb>("missing.csb"), nullptr);
}

TEST_F(LayoutNodes, AFrameCountFiresOnceAndMayStartTheNext) {
    popup->fireAfterFrameCount(3, [this] {
        story += '1';
        popup->fireAfterFrameCount(2, noting('2'));
    });
    // Two steps leave the count of 3 unfinished. The third runs the callback, which sets a new
    // count from inside the old one.
    step(2);
    EXPECT_EQ(story, "");
    step();
    EXPECT_EQ(story, "1");
    settle();
    EXPECT_EQ(story, "12");
}

} // namespace
