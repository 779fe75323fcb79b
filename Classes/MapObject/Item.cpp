/*
 * Loops the twinkle of an item's spot; a pickup hides it and records the item unless already got.
 */
#include "MapObject/Item.h"

#include "GameState/GameManager.h"

bool Item::init() {
    loadCsb("gimmick_twinkle.csb");
    play("default_loop", true);
    return true;
}

void Item::pickup() {
    isTaken_ = true;
    setVisible(false);
    GameManager& game = *GameManager::getInstance();
    if (!game.isGotItem(entity_.id, 0)) game.updateItem(entity_.id, PlayerItemEntity::Held, 0);
}
