/*
 * Runs the life of a dialog: a layout is loaded invisible, `beginShow` claims the showing,
 * `playShow` animates it and binds the buttons, and `hide` ends in `onHidden`. Both animations go
 * through `play`, which stops what the layout was running, so a new showing replaces a hiding in
 * progress. `IsShown` or the layout's visibility, as the traits choose, decides whether `hide`,
 * `beginShow` and the back key act.
 */
#include "Popup/PopupBase.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Director.h"
#include "Ui/Ui.h"

void PopupBase::loadScreenLayout(std::string_view file) {
    if (Csb) Csb->removeFromParent();
    Csb = ui::addLayout(*this, file);
    layoutFile_ = file;
    Csb->setVisible(false);
}

void PopupBase::loadCentredLayout(std::string_view file) {
    loadScreenLayout(file);
    const auto window = engine::director().windowSize();
    setPosition({window.width / 2, window.height / 2});
    Csb->setScale(ui::designScale());
}

void PopupBase::closeOnBackKey() {
    removeOnKeyBackDelegate();
    backKeyListener_ = ui::listenToBackKey(this, [this] {
        // The shown test comes first, so a hidden popup leaves the key to others.
        if (getIsShown() && ui::takeBackKey()) onTapClose();
    });
}

void PopupBase::holdBackKey() {
    removeOnKeyBackDelegate();
    backKeyListener_ = ui::listenToBackKey(this, [this] {
        if (getIsShown()) (void)ui::takeBackKey();
    });
}

void PopupBase::removeOnKeyBackDelegate() {
    if (backKeyListener_) backKeyListener_->cancel();
}

bool PopupBase::getIsShown() const {
    return traits_.shownWhileVisible ? Csb && Csb->isVisible() : IsShown;
}

bool PopupBase::beginShow() {
    if (getIsShown()) return false;
    IsShown = true;
    return true;
}

void PopupBase::playShow(std::vector<ButtonAction> buttons, Callback onShown) {
    play("show", false, [this, buttons = std::move(buttons), onShown = std::move(onShown)] {
        bindButtons(buttons);
        runCallback(onShown);
    });
}

void PopupBase::bindButtons(const std::vector<ButtonAction>& buttons) {
    initBtn();
    int key = 0;
    for (const auto& [name, action] : buttons) {
        // Keys count from 0 in list order, so a caller adding a button of its own must take a key
        // past the list.
        bindButton(key, Csb, name, action);
        if (traits_.actsOnEveryPhase) registerBtnFunc(key, ignoringTouch(action));
        ++key;
    }
}

engine::Timeline* PopupBase::play(std::string_view animation, bool loop, Callback onLastFrame) {
    if (!Csb) return nullptr;
    Csb->setVisible(true);
    Csb->stopAllActions();
    return engine::playAnimation(Csb, layoutFile_, animation, loop, [weak = engine::WeakRef(this), onLastFrame] {
        // Held while it runs: the callback may remove the popup.
        if (const auto self = weak.lock()) runCallback(onLastFrame);
    });
}

void PopupBase::hide() {
    if (!getIsShown()) return;
    // Without `shownWhileVisible`, clearing this first makes a second call during the animation
    // return early.
    IsShown = false;
    play(traits_.hideAnimation, false, [this] { onHidden(); });
}

void PopupBase::onHidden() {
    // Invisible before the callback, which may show the popup again.
    Csb->setVisible(false);
    if (traits_.keepsHideCallback) {
        runCallback(OnHideCB);
    } else {
        runCallbackOnce(OnHideCB);
    }
}

void PopupBase::onTapClose() {
    runCallback(OnCloseCB);
    hide();
}

void PopupBase::setText(std::string_view path, const std::string& text) {
    ui::setText(Csb, path, text);
}

void PopupBase::setWord(std::string_view path, std::string_view wordKey) {
    ui::setWord(Csb, path, wordKey);
}

bool hideFirstShown(std::initializer_list<PopupBase*> popups) {
    for (PopupBase* popup : popups) {
        if (!popup || !popup->getIsShown()) continue;
        // Stops at the first hit, so one key press closes one popup.
        popup->hide();
        return true;
    }
    return false;
}
