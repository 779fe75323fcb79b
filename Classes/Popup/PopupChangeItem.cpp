#include "Popup/PopupChangeItem.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

namespace {

/// What the item has become: an item that its change's room event gives silently, as this popup is where the player
/// sees it; else the item itself.
const ItemEntity& becomes(const GameManager& game, const ItemEntity& item) {
    for (const EventInfoEntity& step : game.getRoomEvents(item.change_map_event_id)) {
        if (step.type != "item" || step.move != EventInfoEntity::kSilently) continue;
        if (const auto found = game.itemMap.find(step.content_id); found != game.itemMap.end()) return found->second;
    }
    return item;
}

} // namespace

bool PopupChangeItem::init() {
    loadCentredLayout("popup_item_change.csb");
    setWord("node_popup/btn_close/text_close", "popItem_close");
    return true;
}

void PopupChangeItem::show(int itemId) {
    const GameManager& game = *GameManager::getInstance();
    const ItemEntity* item = requireRecord(game.itemMap, itemId);
    if (!item || !beginShow()) return;
    const ItemEntity& changed = becomes(game, *item);
    setText("node_popup/text_name", changed.name);
    setText("node_popup/text_description", changed.description);
    ui::setPicture(Csb, "node_popup/item", "thumb_item_" + std::to_string(item->thumb_id) + "_b.jpg");
    playShow({{"btn_close", [this] { onTapClose(); }}});
}
