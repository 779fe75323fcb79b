/*
 * Shows queued campaigns as dialogs, each opened by the answer to the one before. `showIfNeeded`
 * fills the static `pending_`, `show` takes one entry from its back, and `showCampaign` calls on
 * to the next or, once the queue is empty, to `onFinished`.
 */
#include "Popup/KTPopupZelvo.h"

#include <memory>

#include "Engine/Services/Device.h"
#include "GameState/GameManager.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupCommonSingle.h"

namespace {

/// The buttons stay live while a popup hides, so its one answer is taken by whichever comes first.
void showCampaign(engine::Node* parent, const ZelvoInfo& campaign, std::function<void()> goOn) {
    // Both handlers share this one function through the pointer; separate copies could each move
    // the chain on.
    const auto unanswered = std::make_shared<std::function<void()>>(std::move(goOn));
    const auto close = [unanswered] { runCallbackOnce(*unanswered); };
    const auto closeText = GameManager::getInstance()->getWord("zelvo_close");

    if (campaign.buttonText.empty()) {
        auto* popup = addPopup<PopupCommonSingle>(parent);
        popup->show(campaign.text, closeText);
        popup->setOnCloseCB(close);
    } else {
        auto* popup = addPopup<PopupCommon>(parent);
        popup->show(campaign.text, closeText, campaign.buttonText);
        popup->setOnCloseCB(close);
        popup->setOnOKCB([unanswered, url = campaign.buttonUrl] {
            // Tested before the answer is spent below, so a tap after closing opens no page.
            if (*unanswered && !url.empty()) engine::device::openUrl(url);
            runCallbackOnce(*unanswered);
        });
    }
}

} // namespace

bool KTPopupZelvo::showIfNeeded(engine::Node* parent, std::function<void()> onFinished) {
    pending_ = ZelvoManager::getInstance()->getInfoList();
    if (pending_.empty()) return false;
    show(parent, std::move(onFinished));
    return true;
}

void KTPopupZelvo::show(engine::Node* parent, std::function<void()> onFinished) {
    if (pending_.empty()) return;
    // The last entry goes first: from A, B, C the player sees C, then B, then A.
    const ZelvoInfo campaign = std::move(pending_.back());
    pending_.pop_back();
    if (!parent) return;

    showCampaign(parent, campaign, [parent, onFinished = std::move(onFinished)] {
        if (pending_.empty()) {
            runCallback(onFinished);
        } else {
            show(parent, onFinished);
        }
    });
}
