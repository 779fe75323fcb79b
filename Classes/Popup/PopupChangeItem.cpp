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
    if (!item || !beginShow()) return;
    // The table names an item once; a word may name what it has become.
    const GameManager& game = *GameManager::getInstance();
    const auto changed = [&](const std::string& part, const std::string& before) {
        const auto word = game.wordMap.find("itemChanged_" + std::to_string(itemId) + "_" + part);
        return word == game.wordMap.end() ? before : word->second;
    };
    setText("node_popup/text_name", changed("name", item->name));
    setText("node_popup/text_description", changed("description", item->description));
    ui::setPicture(Csb, "node_popup/item", "thumb_item_" + std::to_string(item->thumb_id) + "_b.jpg");
    playShow({{"btn_close", [this] { onTapClose(); }}});
}
