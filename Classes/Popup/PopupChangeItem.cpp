/*
 * Fills the dialog from the item's master record and plays it; the close button's word is set once
 * in `init`.
 */
#include "Popup/PopupChangeItem.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

bool PopupChangeItem::init() {
    loadCentredLayout("popup_item_change.csb");
    setWord("node_popup/btn_close/text_close", "popItem_close");
    return true;
}

void PopupChangeItem::show(int itemId) {
    const ItemEntity* item = requireRecord(GameManager::getInstance()->itemMap, itemId);
    // An unknown item returns before `beginShow` can mark the popup.
    if (!item || !beginShow()) return;
    setText("node_popup/text_name", item->name);
    setText("node_popup/text_description", item->description);
    // A `thumb_id` of 12 gives "thumb_item_12_b.jpg".
    ui::setPicture(Csb, "node_popup/item", "thumb_item_" + std::to_string(item->thumb_id) + "_b.jpg");
    playShow({{"btn_close", [this] { onTapClose(); }}});
}
