/*
 * Presents a won mask with close, use and share buttons. The first two are bound by `playShow`;
 * share is added afterwards, as it reacts to the start of a touch and has a sound of its own.
 */
#include "Popup/PopupGacha.h"

#include "GameState/GameManager.h"
#include "Popup/CSPopupShare.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"

namespace {

// Follows keys 0 and 1, which `playShow` gives to close and use.
constexpr int kShareKey = 2;

} // namespace

bool PopupGacha::init() {
    loadCentredLayout("popup_gacha.csb");
    setWord("node_popup/text_title", "popGacha_title");
    setWord("node_popup/text_description", "popGacha_description");
    setWord("node_popup/btn_share/text_share", "popGacha_share");
    setWord("node_popup/btn_use/text_use", "popGacha_use");
    setWord("node_popup/btn_close/text_close", "popGacha_close");
    closeOnBackKey();
    return true;
}

void PopupGacha::show(int maskId) {
    if (!beginShowing(maskId, "node_popup/face")) return;
    // Share waits for `onShown`, since `bindButtons` first clears all handlers.
    playShow({{"btn_close", [this] { onTapClose(); }}, {"btn_use", [this] { chooseMask(); }}},
             [this] { bindShareButton(); });
    updateShareNoti();
}

void PopupGacha::bindShareButton() {
    bindButtonBegan(kShareKey, Csb, "btn_share", [this] { onTapShare(); });
    getButtonQuon(kShareKey)->setPushSE(CSPopupShare::kCameraSound);
}

void PopupGacha::hide() {
    const GameManager& game = *GameManager::getInstance();
    // Asked before the base class clears the flag, so a repeated call leaves the volume alone.
    if (getIsShown() && game.getBeforeScene() != kSceneType::Menu) {
        SoundManager::getInstance()->setBGMVolume(game.getPlayerEntity().bgm_volume);
    }
    MaskPopupBase::hide();
}

void PopupGacha::updateShareNoti() {
    ui::setVisible(Csb, "node_popup/btn_share/noti_share", GameManager::getInstance()->isShareRewardOpen());
}
