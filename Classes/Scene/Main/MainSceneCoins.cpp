#include "Scene/Main/MainScene.h"

#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Coin.h"
#include "Native/NotificationNativeBridge.h"
#include "Popup/PopupCoinAlert.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupGet.h"
#include "Service/SoundManager.h"

Coin* MainScene::createCoin(const Grid& cell, bool isStrong, int coinState) {
    auto* coin = engine::create<Coin>();
    const bool isAvailable = coin->initCoin(isStrong, coinState != PlayerCoinEntity::kAvailable);
    if (isAvailable && isStrong && enemies.empty()) playBgm("bgm_coin.mp3");
    placeObject(coin, cell, cell);

    const std::vector<Grid> below{{cell.x, cell.y - 1, direction::Up}};
    addTapCell(isStrong ? below : cellsReaching(cell), [this, coin] { examineCoin(*coin); });
    return coin;
}

void MainScene::examineCoin(Coin& coin) {
    // A box that was built open is still raising its lid, and must not end that with an offer.
    if (coin.getState() == Coin::CoinState::Open) return;
    if (coin.isStrongBox()) {
        coin.setOnOpenCB([this, &coin] { offerCoins(coin); });
    } else {
        // The popup still owes the event of an item that the same tap has picked up.
        if (getPopup && getPopup->getIsShown()) return;
        coin.setOnOpenCB([this, &coin] { payCoins(coin.getId(), coin.getCoin(), false); });
    }
    coin.open();
}

void MainScene::offerCoins(Coin& box) {
    ensurePopup(coinAlertPopup)->show(box.getCoin());
    // The answer, and the video's end, may come when the box has gone with its room.
    coinAlertPopup->setOnOKCB([this, id = box.getId(), amount = box.getCoin()] {
        showMovieAd([this, id, amount] { payCoins(id, amount, true); });
    });
    coinAlertPopup->setOnCloseCB([box = engine::WeakRef<Coin>(&box)] {
        if (Coin* stillThere = box.get()) stillThere->close();
    });
    coinAlertPopup->setOnHideCB([this] { std::exchange(coinAlertPopup, nullptr)->removeFromParent(); });
}

void MainScene::payCoins(int coinId, int amount, bool isStrong) {
    ensurePopup(getPopup)->show(0, amount);
    soundManager->playEffect("se_get_coin.mp3", false);
    gameManager->getCoin(coinId, isStrong);
    gameManager->editPlayerEntity().mo_zeni += amount;
    // The spot counts as taken only once its money is safe.
    if (gameManager->savePlayerEntityData()) gameManager->savePlayerCoins();
    // The tap that opened a box may also have picked up an item, whose event the popup still owes.
    getPopup->setOnHideCB([this, owed = getPopup->getOnHideCB()] {
        runCallback(owed);
        offerNotifications();
    });
}

void MainScene::offerNotifications() {
    if (!std::exchange(gameManager->editPlayerEntity().first_coin, false)) return;
    gameManager->savePlayerEntityData();

    ensurePopup(commonPopup)
        ->show(gameManager->getWord("pushPopDesc"), gameManager->getWord("pushPopNo"),
               gameManager->getWord("pushPopYes"));
    commonPopup->setOnOKCB([this] {
        gameManager->editPlayerEntity().enable_push = 1;
        gameManager->savePlayerEntityData();
        Norra2dExt::NotificationNativeBridge::showPushPermissionAlert();
        Norra2dExt::NotificationNativeBridge::setSubscription(true);
    });
}
