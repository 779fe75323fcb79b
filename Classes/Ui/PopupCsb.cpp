/*
 * Ties a popup's buttons to its animations: the last frame of "show" binds them afresh, and a tap
 * on close strips them before its callback runs.
 */
#include "Ui/PopupCsb.h"

#include "GameState/GameManager.h"
#include "Service/CommonService.h"
#include "Utils/Callback.h"

void PopupCsb::playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) {
    BaseCsb::playAnimation(name, loop, [this, name, onLastFrame = std::move(onLastFrame)] {
        if (name == "show") {
            addBtnEvent();
        } else if (auto* service = gameManager->getCommonSvc(); service && name == "hide") {
            service->setEnableToInterruptFlg(true);
        }
        // Nothing may touch the popup after this, since the callback may destroy it.
        runCallback(onLastFrame);
    });
}

void PopupCsb::addBtnEvent() {
    initBtn();
    // Comes before the binds, which read the names that it may set.
    initPreparedBtnName();
    addBtnEventListener();
    bindButton(kMainActionKey, csb, MainActionBtnName, [this] { onTapMainAction(); });
    bindButton(kCloseKey, csb, CloseBtnName, [this] { onTapClose(); });
}

void PopupCsb::onTapMainAction() {
    runCallback(MainActionCB);
}

void PopupCsb::onTapClose() {
    initBtn();
    runCallback(CloseCB);
}
