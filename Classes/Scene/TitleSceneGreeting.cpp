/*
 * Chooses what greets the player on the title screen, from the terms and presents down to
 * advertisements and the clock warning. greetPlayer tries them in order and stops at the first
 * that applies, though the clock warning may follow an advertisement. Presents are worked off one
 * at a time: hiding the announcement grants the mask, and hiding the mask popup starts the next
 * present.
 */
#include "Scene/TitleScene.h"

#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/KTPopupZelvo.h"
#include "Popup/PopupCommonSingle.h"
#include "Popup/PopupGacha.h"
#include "Popup/PopupInterstitial.h"
#include "Popup/PopupTerms.h"

using Norra2dExt::CommonNativeBridge;

void TitleScene::greetPlayer() {
    // Coming from the logo counts as the start of the app; a return from another scene goes
    // straight to the advertisement tests.
    const bool isStartUp = gameManager->getBeforeScene() == kSceneType::Logo;
    if (isStartUp && showStartUpNotice()) return;

    // The two advertisement tests draw lots and use up their permissions, so each is asked only in its turn.
    if (isStartUp && KTPopupZelvo::showIfNeeded(this, nullptr)) return showTimePopIfEnable();
    if (gameManager->isEnableFullScreenAd()) return Norra2dExt::AdNativeBridge::showInterstitial("");
    if (!gameManager->isEnableInsti(kSceneType::Title)) return showTimePopIfEnable();
    auto* frame = PopupInterstitial::showOn(*this, gameManager->getWordByOS("rect_id_title"));
    // The clock warning waits until the advertisement is hidden, so that the two do not overlap.
    frame->setOnHideCB([this] { showTimePopIfEnable(); });
}

bool TitleScene::showStartUpNotice() {
    if (gameManager->getPlayerEntity().first_game) {
        addPopup<PopupTerms>(this)->show();
        return true;
    }

    std::vector<int> offeredMasks;
    std::vector<Present> presents;
    // showGetMaskPop takes presents from the back, so with both due the list is 2, 1 and app 1 is
    // announced first.
    for (const int sibling : {2, 1}) {
        const auto number = std::to_string(sibling);
        const int maskId = gameManager->getIntParam("schemeBonus" + number);
        if (!gameManager->maskMap.contains(maskId)) continue;
        // Noted before the installation test, because the notice below concerns masks whose app is
        // not installed yet.
        offeredMasks.push_back(maskId);
        if (!gameManager->isGotMask(maskId) &&
            CommonNativeBridge::isInstalledApp(gameManager->getWordByOS("other_scheme_url_" + number))) {
            presents.emplace_back(sibling, maskId);
        }
    }

    if (!presents.empty()) {
        showGetMaskPop(std::move(presents));
        return true;
    }
    // With no present due, an offered mask still not owned belongs to an app that is not
    // installed.
    if (gameManager->isExistsNoGetMasks(offeredMasks) && gameManager->getPlayerEntity().is_get_other_notify == 0) {
        showSiblingNotice();
        return true;
    }
    return false;
}

void TitleScene::showSiblingNotice() {
    auto* notice = addPopup<PopupCommonSingle>(this);
    notice->show(gameManager->getWord("otherNotifyPopDesc"), gameManager->getWord("otherNotifyPopClose"));
    notice->setOnHideCB([this] {
        // Set when the notice is hidden, so closing the app while it is open brings it back at the
        // next start.
        gameManager->editPlayerEntity().is_get_other_notify = 1;
        gameManager->savePlayerEntityData();
    });
}

void TitleScene::showGetMaskPop(std::vector<Present> presents) {
    if (presents.empty()) return;
    const auto number = std::to_string(presents.back().first);
    const int maskId = presents.back().second;
    // Removed before the callbacks copy the list, so each round carries one present fewer and the
    // empty list ends the chain.
    presents.pop_back();

    ensurePopup(presentPopup_, this)
        ->show(gameManager->getWord("presentPopDesc_" + number), gameManager->getWord("presentPopClose_" + number));
    presentPopup_->setOnHideCB([this, maskId, presents] {
        grantMask(maskId, [this, presents] {
            gameManager->savePlayerMasks();
            showGetMaskPop(presents);
        });
    });
}

void TitleScene::grantMask(int maskId, std::function<void()> onHidden) {
    // Granted and saved before the popup appears, so the mask does not depend on how the popup is
    // closed.
    gameManager->getMask(maskId);
    gameManager->savePlayerMasks();

    ensurePopup(maskPopup_, this)->show(maskId);
    maskPopup_->setOnHideCB(std::move(onHidden));
    maskPopup_->setOnOKCB([this](int id) { gameManager->editPlayerEntity().current_mask_id = id; });
    maskPopup_->setOnShareCB([this] { showSharePopup(CSPopupShare::kPlace::Normal); });
}

void TitleScene::showTimePopIfEnable() {
    if (!gameManager->getIsEnableShowTimePop() || gameManager->getBeforeScene() != kSceneType::Logo) return;
    CommonNativeBridge::showMsgBox(gameManager->getWord("wrong_time"), gameManager->getWord("wrong_time_close"), this,
                                   nullptr);
    // Lowered once the warning is shown, so it does not return until another clock check fails.
    gameManager->setIsEnableShowTimePop(false);
}
