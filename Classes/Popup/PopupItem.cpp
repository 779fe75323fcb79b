/*
 * Shows an item from a copy of its master record. That copy decides through `canChange()` whether
 * there is a change button and which thumbnail layout is loaded.
 */
#include "Popup/PopupItem.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

bool PopupItem::init() {
    loadCentredLayout("popup_item.csb");
    return true;
}

void PopupItem::show(int itemId) {
    const ItemEntity* record = requireRecord(GameManager::getInstance()->itemMap, itemId);
    if (!record || !beginShow()) return;
    // Has to come before `showPicture()` and `canChange()`, which read the copy.
    item_ = *record;
    showPicture();
    setWord("node_popup/btn_close/text_close", "popItem_close");
    setWord("node_popup/btn_use/text_use", "popItem_use");
    setText("node_popup/text_name", item_.name);
    setText("node_popup/text_description", item_.description);

    std::vector<ButtonAction> buttons{{"btn_close", [this] { onTapClose(); }}, {"btn_use", [this] { onTapUse(); }}};
    if (canChange()) buttons.push_back({"btn_change", [this] { onTapChange(); }});
    playShow(std::move(buttons));
}

void PopupItem::showPicture() {
    engine::Node* holder = ui::require(Csb, "node_popup/node_item_thumb");
    if (!holder) return;
    if (thumbCsb) thumbCsb->removeFromParent();
    // A changeable item with `thumb_id` 3 gets "thumb_item_3.csb"; with `change_event_id` 0 it
    // gets "thumb_item_0.csb", whatever its `thumb_id`.
    thumbCsb = ui::addLayout(*holder, "thumb_item_" + std::to_string(canChange() ? item_.thumb_id : 0) + ".csb");
    ui::setPicture(thumbCsb, "item", item_.getThumb());
}

void PopupItem::onTapUse() {
    hide();
    runCallback(OnUseCB);
}

void PopupItem::onTapChange() {
    // Set before `hide()`, so that the hiding ends in this callback.
    setOnHideCB([this] { runCallback(OnChangeCB, item_.id); });
    hide();
}
