/*
 * Shows a picture and an editable text, and sends both to the target of its share type. The type
 * picks a row of a table, which supplies the title and the function to send with. The constructor
 * only keeps the values; `init` finds the text field and fills the layout. The buttons get their
 * actions later, when the opener has them bound after the opening animation.
 */
#include "Popup/CSCommonShareAlert.h"

#include <array>

#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/EditBox.h"
#include "Native/ShareNativeBridge.h"
#include "Ui/Ui.h"
#include "Utils/Callback.h"

using Norra2dExt::ShareNativeBridge;

namespace {

/// The window width at which the layout is drawn at its own size.
constexpr float kLayoutWidth = 960;

struct Target {
    const char* title;
    void (*send)(const std::string& text, const std::string& imagePath);
};

/// In the order of the share types.
constexpr std::array kTargets{
    Target{"Twitter", ShareNativeBridge::shareTwitterRun},
    Target{"Facebook", ShareNativeBridge::shareFacebookRun},
    Target{"LINE", ShareNativeBridge::shareLineRun},
};

// The share type is the index into the table, so the enum and the rows must keep the same order. A
// value past the last row gives null, and callers then leave the title alone or send nothing.
const Target* targetOf(CSCommonShareAlert::kShareType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTargets.size() ? &kTargets[index] : nullptr;
}

} // namespace

CSCommonShareAlert* CSCommonShareAlert::create(kShareType type, std::string imagePath, std::string text) {
    return engine::create<CSCommonShareAlert>(type, std::move(imagePath), std::move(text));
}

CSCommonShareAlert::CSCommonShareAlert(kShareType type, std::string imagePath, std::string text)
    : PopupCsb("common_share_alert.csb"), shareType_(type), imagePath_(std::move(imagePath)), text_(std::move(text)) {}

bool CSCommonShareAlert::init() {
    if (!PopupCsb::init()) return false;
    const auto window = engine::director().windowSize();
    setPosition({window.width / 2, window.height / 2});
    // The layout grows with the window: at a width of 1440 the factor is 1440 / 960 = 1.5, times
    // the design scale.
    setScale(window.width / kLayoutWidth * ui::designScale());

    textField_ = ui::require<engine::EditBox>(csb, "alert_panel/alert_text");
    // `initUI` and `send` use the field without a check, so the popup must not come into being
    // without it.
    if (!textField_) return false;
    initUI();
    return true;
}

void CSCommonShareAlert::initUI() {
    textField_->setMode(engine::EditBox::Mode::Wrapped);
    // For Facebook the given text is not filled in, and the field keeps what the layout put there.
    if (shareType_ != kShareType::Facebook) textField_->setText(ui::shownText(text_));
    if (const auto* target = targetOf(shareType_)) ui::setText(csb, "alert_panel/alert_title", target->title);
    ui::setPicture(csb, "alert_panel/alert_screenshot", imagePath_);
    // Above the share popup, so it is asked first; its cancel needs its buttons to be bound.
    ui::listenToBackKey(this, [this] {
        // The callback is tested first, so a key pressed before the buttons are bound is not taken
        // here.
        if (getCloseCB() && ui::takeBackKey()) runCallback(getCloseCB());
    });
}

void CSCommonShareAlert::initPreparedBtnName() {
    setMainActionBtnName("alert_button_send");
    setCloseBtnName("alert_button_cancel");
}

void CSCommonShareAlert::addBtnEventListener() {
    setMainActionCB([this] { send(); });
    // The popup leaves only at the end of the animation, which would otherwise not be seen.
    setCloseCB([this] { playAnimation("alert_hide", false, [this] { removeFromParent(); }); });
}

void CSCommonShareAlert::send() const {
    // The text is read from the field at the tap, so the player's edits go out and not the text
    // first passed in.
    if (const auto* target = targetOf(shareType_)) target->send(textField_->text(), imagePath_);
}
