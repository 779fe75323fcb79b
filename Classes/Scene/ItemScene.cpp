/*
 * Lists the held items as rows and turns a tap into using or changing one. Rows open the detail
 * popup, whose callbacks lead to useItem() or changeItem(); both can leave an event id in the game
 * manager and go to the main scene, which starts it on entry. Changing first shows a second popup,
 * and its hide callback carries the rest.
 */
#include "Scene/ItemScene.h"

#include "Engine/Widgets/ListView.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Popup/PopupChangeItem.h"
#include "Popup/PopupItem.h"
#include "Scene/InFeedAd.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

namespace {

constexpr auto kLayoutFile = "item_scene.csb";

/// A row's key is `kFirstRowKey` plus its item's id.
enum ButtonKey { kCloseKey, kAdKey, kFirstRowKey };

} // namespace

void ItemScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] { onKeyBack(); };

    layout_ = addScreenLayout(kLayoutFile);
    // Without a layout the popups are not made either, so their pointers can still be null later
    // on.
    if (!layout_) return;
    ui::setWord(layout_, "btn_close/text_close", "back_btn");
    initBtn();
    bindButton(kCloseKey, layout_, "btn_close", [this] { onTapBack(); });
    bindButton(kAdKey, layout_, "btn_ad", onTapAd);
    loadNativeAd();
    updateItem();

    detailPopup_ = addPopup<PopupItem>(this);
    detailPopup_->setOnChangeCB([this](int itemId) { changeItem(itemId); });
    show(layout_, kLayoutFile);
}

void ItemScene::update(float dt) {
    SceneQuon::update(dt);
    updatePlayTime(dt);
    updateEnemyInterval(dt);
}

void ItemScene::updateItem() {
    auto* list = ui::require<engine::ListView>(layout_, "listview");
    if (!list) return;
    list->removeAllItems();

    const int leaderId = gameManager->getLeader().id;
    for (const auto& record : gameManager->getItems()) {
        // With leader 3, a held record of character 5 is skipped; with a leader id of 0 the held
        // items of all characters are listed.
        if (record.state != PlayerItemEntity::Held || (leaderId > 0 && record.chara_id != leaderId)) continue;
        if (const auto* item = requireRecord(gameManager->itemMap, record.item_id)) addRow(*list, *item);
    }
    ui::setVisible(layout_, "text_empty", list->items().empty());
}

void ItemScene::addRow(engine::ListView& list, const ItemEntity& item) {
    auto* row = ui::addRow(list, "item_contents.csb");
    ui::setText(row, "text_name", item.name);
    ui::setPicture(row, "thumb", item.getThumb());
    // The first two keys belong to the close and advertisement buttons, so item 7 gets key 9 and
    // cannot collide with them.
    bindRowButton(kFirstRowKey + item.id, row, "btn_list", item.id, [this](int itemId) { onTapItem(itemId); });
}

void ItemScene::onTapItem(int itemId) {
    detailPopup_->show(itemId);
    // Set again at each tap, so that the callback carries the id of the item now shown.
    detailPopup_->setOnUseCB([this, itemId] { useItem(itemId); });
}

void ItemScene::useItem(int itemId) {
    const ItemEntity* item = requireRecord(gameManager->itemMap, itemId);
    if (!item) return;
    gameManager->setUseEventId(item->use_event_id);
    gameManager->setUseItemId(itemId);
    moveScene(kSceneType::Main);
}

void ItemScene::changeItem(int itemId) {
    const ItemEntity* item = requireRecord(gameManager->itemMap, itemId);
    if (!item) return;

    // Saved at once, while the map event waits until the popup has been put away.
    gameManager->saveEvent(item->change_event_id);
    ensurePopup(changedPopup_, this, 0)->show(itemId);
    changedPopup_->setOnHideCB([this, mapEventId = item->change_map_event_id] {
        // Without a map event the player stays in the list.
        if (mapEventId < 1) return;
        gameManager->setUseEventId(mapEventId);
        moveScene(kSceneType::Main);
    });
}

bool ItemScene::isChangingItem() const {
    // Each of the two popups holds the change's next step as its hide callback.
    return (detailPopup_ && detailPopup_->getOnHideCB()) || (changedPopup_ && changedPopup_->getOnHideCB());
}

void ItemScene::loadNativeAd() {
    InFeedAd::load(*layout_, InFeedAd::kItems);
}

void ItemScene::onTapAd() {
    Norra2dExt::AdNativeBridge::clickImp();
}

void ItemScene::onKeyBack() {
    // A press that hides a popup does nothing more. While a change is pending the press is
    // swallowed, since leaving would drop its next step.
    if (!hideFirstShown({detailPopup_, changedPopup_}) && !isChangingItem()) onTapBack();
}

void ItemScene::onMoveScene(kSceneType target) {
    gameManager->setBeforeScene(kSceneType::Menu);
    // Any other target, such as Title, ends in the menu.
    fadeTo(target == kSceneType::Main || target == kSceneType::Debug ? target : kSceneType::Menu);
}
