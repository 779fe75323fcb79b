/*
 * Captures the screen, shows the picture in a popup and offers to save or share it. `open` adds a
 * hidden popup to the scene and plays "show", which the override turns into a capture first. A
 * good capture fills the thumbnail and starts the real animation; a failed one shows a message and
 * leaves the scene. Closing and failure both end in `leaveScene`, which runs the opener's
 * callback. The reward display is refreshed apart from this, through a flag that `update` reads.
 */
#include "Popup/CSPopupShare.h"

#include "Engine/Graph/Texture.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Events.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Popup/PopupBase.h"
#include "Service/CommonService.h"
#include "Service/CustomEvents.h"
#include "Ui/Ui.h"

using Norra2dExt::ShareNativeBridge;

namespace {

/// The name by which a scene's open popup is found.
constexpr auto kNodeName = "share_popup";

} // namespace

CSPopupShare* CSPopupShare::open(engine::Node& scene, kPlace place, std::function<void()> onClosed) {
    // The node name serves as the lock: while a child of that name is in the scene, no second
    // popup is made.
    auto* popup = scene.childByName(kNodeName) ? nullptr : create(place);
    if (!popup) return nullptr;
    popup->setName(kNodeName);
    // Set before "show" is played, because a failed capture already ends in this callback.
    popup->onClosed_ = std::move(onClosed);
    scene.addChild(popup, kPopupZOrder);
    popup->playAnimation("show", false, nullptr);
    return popup;
}

CSPopupShare* CSPopupShare::create(kPlace place) {
    auto* popup = engine::create<CSPopupShare>(place);
    if (!popup) return nullptr;
    popup->initDefaultText();
    popup->initFeverPromoText();
    // Hidden before the capture is asked for, so that the popup is not in its own picture.
    popup->setVisible(false);
    popup->updateInsentiveImage();
    popup->setScale(ui::designScale());
    // Without this `update` would not run, and the reward display would stay as the layout has it.
    popup->scheduleUpdate();
    return popup;
}

CSPopupShare::CSPopupShare(kPlace place) : PopupCsb("popup_share_ios.csb"), place_(place) {}

bool CSPopupShare::init() {
    if (!PopupCsb::init()) return false;
    const auto window = engine::director().windowSize();
    setPosition({window.width / 2, window.height / 2});
    // The listener only raises the flag and leaves the nodes to `update`, since the event may come
    // from another thread.
    engine::events().listen(this, kEventDoneDailyShare, [this](const std::any&) { updateInsentiveImage(); });
    ui::setWords(csb, {{"node_popup/text_insentive", "share_insen"},
                       {"node_popup/btn_save/text_save", "share_save"},
                       {"node_popup/btn_close/text_close", "share_close"}});
    return true;
}

void CSPopupShare::initDefaultText() {
    shareText_ = gameManager->getWord("share_default_normal");
}

void CSPopupShare::initFeverPromoText() {
    CommonService* service = gameManager->getCommonSvc();
    // From the normal place, a player who has not shared today passes true and one who has passes
    // false. An interruption leaves the incentive as it was.
    if (service && place_ == kPlace::Normal)
        service->setShareIncentive(!gameManager->getPlayerEntity().is_daily_shared, true);
}

void CSPopupShare::update(float /*dt*/) {
    // Reading and clearing are one atomic step, so a mark that arrives while the nodes are being
    // set survives for the next frame.
    if (!isIncentiveStale_.exchange(false)) return;
    ui::setVisible(csb, "node_popup/share_coin", gameManager->isShareRewardOpen());
    ui::setVisible(csb, "node_popup/text_insentive", gameManager->isShareRewardOpen());
}

void CSPopupShare::playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) {
    // Other animations, such as "hide", need no picture and go straight to the base class.
    if (name != "show") return PopupCsb::playAnimation(name, loop, std::move(onLastFrame));

    // The popup may be gone by the time the result comes, so the callback holds it weakly and does
    // nothing if it has left the scene.
    const auto onResult = [weak = engine::WeakRef(this), loop, onLastFrame](bool succeeded, const std::string& path) {
        const auto self = weak.lock();
        if (!self || !self->isRunning()) return;
        if (succeeded) {
            self->onCaptured(path, loop, onLastFrame);
        } else {
            self->onCaptureFailed();
        }
    };
    engine::captureScreen("screenshot.jpg", onResult);
}

void CSPopupShare::onCaptured(const std::string& path, bool loop, std::function<void()> onShown) {
    // The old picture must leave the cache before the thumbnail loads the same path.
    saveScreenShot(path);
    ui::showAtLayoutWidth(csb, "node_popup/thumb", engine::Texture::load(path));
    // Saving and sharing read this path, which is empty until a capture has succeeded.
    imagePath_ = path;
    // The base class is named on purpose: the override would take "show" as a request for another
    // capture.
    PopupCsb::playAnimation("show", loop, std::move(onShown));
    ui::listenToBackKey(this, [this] {
        if (ui::takeBackKey()) runCallback(getCloseCB());
    });
}

void CSPopupShare::onCaptureFailed() {
    // The message goes on the parent, which must be read before `leaveScene` detaches the popup.
    // It therefore stays when the popup has gone.
    Norra2dExt::CommonNativeBridge::showMsgBox(gameManager->getWord("share_get_failed_desc"),
                                               gameManager->getWord("share_get_failed_close"), parent(), nullptr);
    leaveScene();
}

void CSPopupShare::saveScreenShot(const std::string& path) {
    // Every capture has this path, and the cache would go on showing the first.
    engine::Texture::removeFromCache(path);
    engine::Texture::load(path);
}

void CSPopupShare::addBtnEvent() {
    PopupCsb::addBtnEvent();
    // The share button is not one of the base class's prepared buttons, so it is bound separately,
    // under the first key left free.
    bindButton(kFirstFreeKey, csb, "btn_share", [this] { onTapTwitter(); });
}

void CSPopupShare::initPreparedBtnName() {
    setMainActionBtnName("btn_save");
    setCloseBtnName("btn_close");
}

void CSPopupShare::addBtnEventListener() {
    // The path is read at the tap, not when the button is bound.
    setMainActionCB([this] { ShareNativeBridge::saveImageToPhotos(imagePath_); });
    setCloseCB([this] { close(); });
}

void CSPopupShare::onTapTwitter() {
    shareText_ = gameManager->getWord("share_twitter");
    ShareNativeBridge::shareTwitter(shareText_, imagePath_, nullptr);
}

void CSPopupShare::close() {
    // The button and the back key can both ask to close; only the first request plays "hide", so
    // the popup leaves once.
    if (std::exchange(isClosing_, true)) return;
    playAnimation("hide", false, [this] { leaveScene(); });
}

void CSPopupShare::leaveScene() {
    // The popup leaves first, so a callback that opens a new one does not find this one's name in
    // the scene.
    removeFromParent();
    runCallbackOnce(onClosed_);
}

void CSPopupShare::onTapFacebook() {
    shareText_ = gameManager->getWord("share_facebook");
    showShareAlert(CSCommonShareAlert::kShareType::Facebook, false);
}

void CSPopupShare::onTapLine() {
    shareText_ = gameManager->getWord("share_line");
    showShareAlert(CSCommonShareAlert::kShareType::Line, false);
}

void CSPopupShare::showShareAlert(CSCommonShareAlert::kShareType type, bool sendOnePart) {
    // Copies, so that clearing one of them leaves the popup's own path and text intact for the
    // next share.
    auto imagePath = imagePath_;
    auto text = shareText_;
    // With `sendOnePart`, Facebook has its text cleared and Line its picture path; without it both
    // parts are passed on.
    if (sendOnePart) (type == CSCommonShareAlert::kShareType::Facebook ? text : imagePath).clear();

    // The alert becomes a sibling, so a popup without a parent opens none.
    auto* alert = parent() ? CSCommonShareAlert::create(type, std::move(imagePath), std::move(text)) : nullptr;
    if (!alert) return;
    parent()->addChild(alert, zOrder());
    // The buttons are bound only when the animation has ended, so taps during it do nothing.
    alert->playAnimation("alert_show", false, [alert] { alert->addBtnEvent(); });
}
