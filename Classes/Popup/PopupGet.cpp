/*
 * Shows an obtained item, or an amount of currency, by name and picture. Both `show` forms meet in
 * the second, which skips `beginShow` so that a call while open replaces the content.
 */
#include "Popup/PopupGet.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"

namespace {

constexpr int kCoinThumbId = 1;

} // namespace

bool PopupGet::init() {
    loadCentredLayout("popup_get.csb");
    setWord("node_popup/btn_close/text_close", "popGet_close");
    setWord("node_popup/text_description", "popGet_desc");
    closeOnBackKey();
    return true;
}

void PopupGet::show(int itemId, int count) {
    const auto& items = GameManager::getInstance()->itemMap;
    const auto known = items.find(itemId);
    // An unknown id still carries on, so 0 reaches the currency branch below.
    show(known != items.end() ? known->second : ItemEntity{.id = itemId}, count);
}

void PopupGet::show(ItemEntity entity, int count) {
    if (entity.id < 1) {
        const GameManager& game = *GameManager::getInstance();
        // A count of 50 puts "50" between the two words.
        entity.name = game.getWord("popGet_mozeni") + std::to_string(count) + game.getWord("popGet_mozeni_count");
        entity.thumb_id = kCoinThumbId;
    }
    setText("node_popup/text_name", entity.name);
    ui::setPicture(Csb, "node_popup/thumb", entity.getThumb());
    playShow({{"btn_close", [this] { onTapClose(); }}});
}
