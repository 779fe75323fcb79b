/*
 * Puts a room's items on the map and hands them to the hero when he taps them. initItems filters
 * the room's entries by what was taken, by their gate and by the leader, lays the room's own
 * settings over the master record, and createItem ties the result to the cells it can be reached
 * from. pickUp then checks the reach once more, and the popup starts the item's event when it is
 * hidden.
 */
#include "Scene/Main/MainScene.h"

#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/GamePad.h"
#include "MapObject/Item.h"
#include "Popup/PopupGet.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

#include <algorithm>

using Placement = ItemEntity::Placement;

namespace {

constexpr float kDeskHeight = 12;
constexpr float kShelfHeight = 24;
constexpr int kRaisedItemZOrder = 9910; ///< Above all furniture, below the ceilings.

/// The master record with what the room says about this one spot.
ItemEntity customised(ItemEntity item, const RoomObject& object) {
    // Works on its own copy, so the master record stays as it is. Any other state keeps the
    // record's placement, and an event of zero or below keeps the record's event.
    const std::string& state = object.text("state");
    if (state == "floor") item.placement = Placement::Floor;
    if (state == "desk") item.placement = Placement::Desk;
    if (state == "high") item.placement = Placement::High;
    if (object.integer("event") > 0) item.get_event_id = object.integer("event");
    if (object.has("thumb")) item.thumb = object.text("thumb");
    if (object.has("item_name")) item.name = object.text("item_name");
    return item;
}

} // namespace

void MainScene::initItems() {
    for (const RoomObject& object : getObjects("item")) {
        const int id = object.integer("id");
        if (gameManager->isGotOrUsedItem(id, 0) || !object.presenceGate().isOpen()) continue;
        if (object.has("if_leader_is") && object.integer("if_leader_is") != gameManager->getLeader().id) continue;
        const ItemEntity* record = requireRecord(gameManager->itemMap, id);
        if (!record) continue;

        createItem(object.cell(), customised(*record, object));
        effectObject(record->object_id, "invisible", nullptr);
    }
}

void MainScene::createItem(const Grid& grid, const ItemEntity& entity) {
    auto* item = engine::create<Item>();
    item->setEntity(entity);
    item->setObjectId(entity.object_id);
    placeObject(item, grid, grid);
    room.mapObjects.push_back(item);

    std::vector<Grid> reach = cellsReaching(grid);
    if (entity.placement != Placement::Floor) {
        // After placeObject, since the lift is added to the position that it gave.
        item->setPositionY(item->position().y + (entity.placement == Placement::High ? kShelfHeight : kDeskHeight));
        item->setZOrder(kRaisedItemZOrder);
        // Replaces the usual cells: an item at (5, 7) is taken from (5, 5), facing up.
        reach = {{grid.x, grid.y - 2, direction::Up}}; // Across the desk.
    }
    addTapCell(std::move(reach), [this, item] { pickUp(*item); });
}

void MainScene::pickUp(Item& item) {
    const ItemEntity& entity = item.getEntity();
    if (entity.placement == Placement::High && !myChara->isOnTheChair()) return;
    if (entity.placement == Placement::Floor &&
        gameManager->isExistsWall(item.getCurGrid(), myChara->getCurGrid(), false, 0)) {
        return;
    }
    // The popup holds one item's event at a time; a second item in reach waits for the next tap.
    if (getPopup && getPopup->getIsShown()) return;

    gamePad->hide();
    // Nothing is left to take, so a tap merely closes the talk window.
    if (item.isGone() || gameManager->isGotItem(entity.id, 0)) return talkWindow->hide(false);

    item.pickup();
    soundManager->playEffect("se_get_item.mp3", false);
    // Creates the popup if needed, so it must come before getPopup is used below.
    ensurePopup(getPopup)->show(entity, 0);
    // The id is captured by value, so the event does not depend on the item still being there.
    getPopup->setOnHideCB([this, eventId = entity.get_event_id] { startEvent(eventId); });
}

bool MainScene::isOnItemSpot(int itemId) const {
    const Grid hero = gameManager->getCurGrid();
    return itemId > 0 && std::ranges::any_of(getObjects("itemSpot"), [&](const RoomObject& spot) {
               // An entry with no positive id is matched by its itemId. The direction it is
               // compared with is the one move() stores.
               const int id = spot.integer("id") > 0 ? spot.integer("id") : spot.integer("itemId");
               return id == itemId && isSameCell(spot.centredCell(), hero) && spot.facing() == hero.dir;
           });
}

void MainScene::updateKeyObject(int objectId, const std::string& state, const Grid& cell, engine::Size size,
                                const std::string& csbName) {
    gameManager->updateKeyObject(objectId, state, cell, size, csbName);
}

void MainScene::updateKeyObject(int objectId, const std::string& state, const Grid& cell, const Grid& pinCell,
                                int pinRoomId, int pinMode, int pinHeavy, int pinEvent, int pinIsSave,
                                int pinIsFreeze) {
    gameManager->updateKeyObject(objectId, state, cell, pinCell, pinRoomId, pinMode, pinHeavy, pinEvent, pinIsSave,
                                 pinIsFreeze);
}
