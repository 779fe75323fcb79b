/*
 * Fills the game-over panel with the facts of a death and hands the taps on its main buttons to
 * the owner's callbacks. `initSituation()` writes the texts and pictures, and `playAnimation()`
 * then plays the panel in or jumps to its resting frame. The buttons do nothing until
 * `addBtnEvent()` has run, at the end of "show" or right after the jump. The two sibling buttons
 * bypass the owner and go to the game manager.
 */
#include "Scene/CSGameOverScene.h"

#include <array>

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Popup/CSPopupShare.h"
#include "Ui/Ui.h"

namespace {

/// Where the layout's "show" has ended.
constexpr int kRestingFrame = 125;

// The keys must differ, because `getButtonQuon()` finds a button by its key.
enum ButtonKey { kTitle, kHint, kSite, kShare, kContinue, kFirstSibling, kSecondSibling };

struct BodyPart {
    const char* sprite;
    const char* pictureSuffix;
};

constexpr std::array kBodyParts{
    BodyPart{"hand_close_right", "_hand_1.png"},
    BodyPart{"hand_close_left", "_hand_1.png"},
    BodyPart{"hand_right", "_hand_0.png"},
    BodyPart{"hand_left", "_hand_0.png"},
    BodyPart{"body", "_body.png"},
    BodyPart{"head", "_head.png"},
};

} // namespace

void CSGameOverScene::initSituation(const Dead& dead) {
    showKiller(dead);
    engine::playAnimation(ui::require(csb, "common_noise"), "common_noise.csb", "loop", true);

    const engine::Node* contents = ui::require(csb, "node_contents");
    ui::setText(contents, "text_description", dead.description);
    ui::setText(contents, "text_count_0", dead.count0);
    ui::setText(contents, "text_count_1", dead.count1);
    ui::setText(contents, "text_place", dead.place);
    ui::setWords(contents, {{"btn_share/text_share", "btn_share"},
                            {"text_0", "over_dead"},
                            {"text_1", "over_time"},
                            {"btn_web/text_web", "over_web"},
                            {"btn_hint/text_hint", "over_hint"},
                            {"btn_title/text_title", "over_title"},
                            {"btn_continue/text_continue", "over_continue"}});
}

void CSGameOverScene::showKiller(const Dead& dead) {
    engine::Node* background = ui::require(csb, "gameover_bg");
    engine::playAnimation(background, "gameover_bg.csb", dead.animation.empty() ? "dead" : dead.animation);
    // With `csbId` 12 the head shows "12_head.png", and both closed hands share "12_hand_1.png".
    for (const auto& [sprite, suffix] : kBodyParts)
        ui::setPicture(background, sprite, std::to_string(dead.csbId) + suffix);
}

void CSGameOverScene::playAnimation(const std::string& name, bool loop, Callback onLastFrame) {
    if (gameManager->getBeforeScene() != kSceneType::Main) {
        gotoFrameAndPause(kRestingFrame);
        // No "show" will end on this path, so the buttons are bound here.
        addBtnEvent();
        return;
    }
    // A return from another screen leaves this setting as it was.
    gameManager->setIsEnableFullScreenAd(true);
    // The name and the callback move into the closure, which runs after this call has returned.
    BaseCsb::playAnimation(name, loop, [this, name, onLastFrame = std::move(onLastFrame)] {
        // Bound before the owner's callback, which can thus count on live buttons.
        if (name == "show") addBtnEvent();
        runCallback(onLastFrame);
    });
}

void CSGameOverScene::addBtnEvent() {
    initBtn();
    bindButton(kTitle, csb, "btn_title", [this] { onTapTitle(); });
    bindButton(kContinue, csb, "btn_continue", [this] { onTapContinue(); });
    bindButton(kHint, csb, "btn_hint", [this] { onTapHint(); });
    bindButton(kSite, csb, "btn_web", [this] { onTapSite(); });
    bindButton(kShare, csb, "btn_share", [this] { onTapShare(); });
    getButtonQuon(kShare)->setPushSE(CSPopupShare::kCameraSound);
    // The layout's names run against the numbers: "btn_other_1" opens sibling 1, plain "btn_other"
    // sibling 2.
    bindButton(kFirstSibling, csb, "btn_other_1", [this] { onTapVorn1(); });
    bindButton(kSecondSibling, csb, "btn_other", [this] { onTapVorn2(); });
}

void CSGameOverScene::onTapVorn1() {
    gameManager->openSiblingApp(1);
}

void CSGameOverScene::onTapVorn2() {
    gameManager->openSiblingApp(2);
}

void CSGameOverScene::updateShareNoti() {
    // Nothing in this class calls this, so the mark is as fresh as the owner's last call.
    ui::setVisible(csb, "node_contents/btn_share/noti_share", gameManager->isShareRewardOpen());
}
