/*
 * Puts a frame around an advertisement: `show` requests the rectangle and schedules the frame,
 * whose "in" animation leads to a looping "wait" and a live close button. `hide` undoes both.
 */
#include "Popup/PopupInterstitial.h"

#include "Engine/Graph/Action.h"
#include "Native/AdNativeBridge.h"
#include "Scene/SceneQuon.h"

namespace {

constexpr float kFrameDelaySeconds = 1;

} // namespace

PopupInterstitial* PopupInterstitial::showOn(engine::Node& scene, const std::string& adId) {
    auto* popup = addPopup<PopupInterstitial>(&scene);
    popup->show(adId);
    SceneQuon::initSceneScaleAndPosition(popup);
    return popup;
}

bool PopupInterstitial::init() {
    loadScreenLayout("popup_interstitial.csb");
    setWord("Goal_popup_BG/btn_close_node/btn_close/text_close", "popInsti_close");
    return true;
}

void PopupInterstitial::show(const std::string& adId) {
    if (!beginShow()) return;
    // Ends an "out" still playing, which would otherwise run `onHidden` during the delay.
    Csb->stopAllActions();
    runAction(engine::callAfter(adId.empty() ? 0 : kFrameDelaySeconds, [this] { showFrame(); }));
    Norra2dExt::AdNativeBridge::showRectangle();
}

void PopupInterstitial::showFrame() {
    play("in", false, [this] {
        play("wait", true);
        bindButtons({{"btn_close", [this] { hide(); }}});
    });
}

void PopupInterstitial::hide() {
    // A repeated call must not restart "out" or hide the rectangle again.
    if (!getIsShown()) return;
    stopAllActions(); // The frame may still be on its way.
    PopupBase::hide();
    Norra2dExt::AdNativeBridge::hideRectangle();
}
