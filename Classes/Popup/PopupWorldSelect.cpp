/*
 * Lists an area's entrances as buttons and keeps the player's record of them up to date. `show()`
 * gives each slot an entrance or hides it, and `fillSlot()` sets its caption, lock and "new" mark
 * from the stored state. A tap stores the new state before the owner's callback runs.
 */
#include "Popup/PopupWorldSelect.h"

#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/StringUtil.h"

namespace {

constexpr std::size_t kSlotCount = 4;

} // namespace

bool PopupWorldSelect::init() {
    loadCentredLayout("popup_map.csb");
    closeOnBackKey();
    return true;
}

void PopupWorldSelect::show(const AreaEntity& area) {
    if (!beginShow()) return;
    play("show");
    const GameManager& game = *GameManager::getInstance();
    const std::string where = game.getWord("popWorld_where");
    setText("node_popup/text_name", KTUtils::StringUtil::format(where, {game.getWordOr(area.name)}));
    bindButtons({{"btn_close", [this] { onTapClose(); }}});

    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const auto slot = "node_popup/map_btn_" + std::to_string(i);
        if (i < area.entrances.size()) {
            fillSlot(ui::require(Csb, slot), area.entrances[i]);
        } else {
            ui::setVisible(Csb, slot, false);
        }
    }
}

void PopupWorldSelect::fillSlot(engine::Node* slot, const AreaEntranceEntity& entrance) {
    GameManager& game = *GameManager::getInstance();
    auto record = game.getPlayerAreaEntranceEntity(entrance.id);
    if (entrance.is_open) {
        // Done before the state is read below, so an open entrance is neither locked nor marked as
        // new.
        record.state = PlayerAreaEntranceEntity::kVisited;
        game.updatePlayerAreaEntranceEntity(record);
    }

    // The offset leaves key 0 to the close button: entrance 0 gets key 1, entrance 3 gets key 4.
    const int key = entrance.id + 1;
    ui::setText(slot, "area_btn/text_area", game.getWordOr(entrance.name));
    // The entrance is captured by value, since the tap may come after the caller's area is gone.
    bindButton(key, slot, "area_btn", [this, entrance] { onTapEntrance(entrance); });
    if (record.state > PlayerAreaEntranceEntity::kClosed) {
        ui::setVisible(slot, "area_btn/text_new", record.state == PlayerAreaEntranceEntity::kNew);
    } else {
        getButtonQuon(key)->lock(true);
    }
}

void PopupWorldSelect::onTapEntrance(const AreaEntranceEntity& entrance) {
    GameManager& game = *GameManager::getInstance();
    auto record = game.getPlayerAreaEntranceEntity(entrance.id);
    // One step at most: a new entrance becomes visited, and a visited one stays so.
    if (record.state < PlayerAreaEntranceEntity::kVisited) ++record.state;
    game.updatePlayerAreaEntranceEntity(record);
    runCallback(OnEnterRoomCB, entrance);
}
