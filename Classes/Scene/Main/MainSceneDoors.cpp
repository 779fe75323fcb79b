/*
 * Builds a room's doors from its map objects, sets the arriving hero at the right one and decides
 * what a tap on a door does. createEnter goes through the objects and gives each "door" an event
 * cell, whose action leads to useDoorway. There a hidden door is found first and passed later,
 * while an ordinary one is checked for its key and then for its value gate. The name and door
 * lookups at the end also serve the script commands.
 */
#include "Scene/Main/MainScene.h"

#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "MapObject/Door.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

#include <algorithm>

namespace {

// An empty text counts as missing, so a door with an empty "se" gets the default sound.
std::string textOr(const RoomObject& object, std::string_view key, const char* fallback) {
    return object.text(key).empty() ? fallback : object.text(key);
}

/// Whether the party comes through a door, and is not back from another screen or sent by the world map.
bool isArrivingByDoor(const GameManager& game) {
    const kSceneType before = game.getBeforeScene();
    // A slot that was saved after a clear has no cell: it starts at the story's first door.
    const bool isLoadedOntoCell = before == kSceneType::Save && !isSameCell(game.getCurGrid(), Grid{});
    // An entrance id of 1 or more also rules out an arrival by door, whatever the previous scene
    // was.
    return before != kSceneType::Menu && !isLoadedOntoCell && before != kSceneType::Question &&
           before != kSceneType::World && game.getEntrance().id < 1;
}

} // namespace

/// A "door" object of the room map.
struct MainScene::Doorway {
    RoomObject object;
    // Stays null for an ordinary door; useDoorway tells the two kinds apart by this.
    Door* hiddenDoor = nullptr;
    EventCell* cell = nullptr;

    /// Of the record that marks a hidden door as found. A door's "id" is its number, not an object id.
    int objectId() const {
        return KTUtils::ValueMapUtil::getIntegerByObjectId(object.properties(), {"objectId", "object_id", "ob_id"});
    }

    void pass(MainScene& scene) const {
        scene.moveArea(object.integer("room"), object.integer("door"), textOr(object, "se", "se_doa.mp3"));
    }

    // Needs both pointers, so it may be called only for a hidden door.
    void reveal() const {
        hiddenDoor->open();
        cell->setIsCheckOnly(false);
    }
};

void MainScene::createEnter(const engine::TileMap& map) {
    if (!RoomObject::hasGroup(map)) return;
    // Read once up front, because the loop itself changes the previous scene.
    const bool isArriving = isArrivingByDoor(*gameManager);
    const direction storedFacing = gameManager->getCurGrid().dir;
    bool isPlaced = false;
    Grid cell;
    for (const RoomObject& object : RoomObject::allOf(map)) {
        if (object.name() != "door" && object.name() != "door_enemy") continue;
        cell = object.centredCell();
        if (object.name() == "door_enemy") {
            // The room behind it is not known yet; the loop further down fills it in.
            room.enemyDoors.push_back({cell, object.integer("id")});
            continue;
        }
        room.doors.push_back({cell, object.integer("id"), object.integer("room")});
        createDoorway(object);
        if (isArriving && object.integer("id") == gameManager->getDoorId()) {
            gameManager->setBeforeScene(kSceneType::Main);
            placeHero(object.centredCell(storedFacing));
            const direction startDir = object.facing("startDir");
            // The door's own "startDir" takes precedence over the facing that the hero brought
            // along.
            myChara->stop(startDir != direction::None ? startDir : storedFacing);
            isPlaced = true;
        }
    }

    // Has to wait until every door is read, since the matching one may come later in the map. A
    // "door_enemy" with id 3 takes over the room of door 3.
    for (DoorInfo& enemyDoor : room.enemyDoors) {
        const auto door = std::ranges::find(room.doors, enemyDoor.doorId, &DoorInfo::doorId);
        if (door != room.doors.end()) enemyDoor.roomId = door->roomId;
    }
    // No door has the wanted id, so the hero goes to the last door or "door_enemy" that the loop
    // read.
    if (isArriving && !isPlaced) {
        placeHero(cell);
        myChara->stop(storedFacing);
    }
}

void MainScene::createDoorway(const RoomObject& object) {
    Doorway doorway{object};
    // Created without an action, because the action copies the doorway and that copy must already
    // hold the cell.
    doorway.cell = &addEventCell({object.centredCell(object.facing())}, nullptr);
    if (object.flag("isHidden")) {
        doorway.hiddenDoor = createDoor(object.centredCell(), true);
        doorway.cell->setIsCheckOnly(true);
        // A door found on an earlier visit is open from the start.
        if (gameManager->isExistKeyObjectValue(doorway.objectId())) doorway.reveal();
    }
    // Only a tap counts, and none does while an unlocked door waits for the next touch.
    doorway.cell->setEventAction([this, doorway](bool isPassable, bool isCheck, EventStartType start) {
        return start == EventStartType::Tap && !onNextTouchCB && useDoorway(doorway, isPassable, isCheck);
    });
}

Door* MainScene::createDoor(const Grid& grid, bool hidden) {
    auto* door = engine::create<Door>();
    door->initDoor(hidden);
    placeObject(door, grid, grid);
    return door;
}

bool MainScene::useDoorway(const Doorway& doorway, bool isPassable, bool isCheck) {
    const RoomObject& object = doorway.object;
    // A hidden door, once open, is passed without a look at key or value gate.
    if (doorway.hiddenDoor && doorway.hiddenDoor->isOpen()) {
        doorway.pass(*this);
        return true;
    }
    if (doorway.hiddenDoor) {
        // The first tap only uncovers the door; passing takes another. The record stored below
        // lets createDoorway open it next time.
        doorway.reveal();
        soundManager->playEffect("se_find_door.mp3", false);
        updateKeyObject(doorway.objectId(), kChanged, doorway.hiddenDoor->getCurGrid());
        return false;
    }

    if (const int keyId = object.integer("key"); keyId > 0) {
        if (!gameManager->isGotOrUsedItem(keyId, 0)) {
            refuseWithEvent(object.integer("event"), isPassable || isCheck);
            return false;
        }
        const ItemEntity* key = requireRecord(gameManager->itemMap, keyId);
        // The key's event runs once. After that, or if the key has no record, the value gate
        // decides.
        if (key && !gameManager->isPassedEvent(key->key_event_id)) {
            unlockDoorway(doorway, *key);
            return false;
        }
    }

    if (!object.valueGate().isOpen()) {
        refuseWithEvent(object.integer("event"), isPassable || isCheck);
        return true;
    }
    doorway.pass(*this);
    return false;
}

void MainScene::unlockDoorway(const Doorway& doorway, const ItemEntity& key) {
    startEvent(key.key_event_id);
    soundManager->playEffect(textOr(doorway.object, "unlockSe", "se_doa_unlock.mp3"), false);
    if (!doorway.object.flag("skipUse")) talkWindow->show(key.name + gameManager->getWord("useItem"));
    // The doorway is copied, since the touch comes after this call. With "skipMove" the door is
    // only unlocked.
    if (!doorway.object.flag("skipMove")) onNextTouchCB = [this, doorway] { doorway.pass(*this); };
}

void MainScene::refuseWithEvent(int eventId, bool mayCloseTalk) {
    // Tapping again closes the talk instead of starting the event anew.
    if (!talkWindow->getIsShown()) {
        startEvent(eventId);
    } else if (mayCloseTalk) {
        talkWindow->hide(false);
    }
}

Grid MainScene::getGridByName(std::string_view name) const {
    if (room.tiledMaps.empty()) return {};
    for (const RoomObject& object : RoomObject::allOf(getRoomMap())) {
        // Matches an object's own name or the "posName" of a "position" object; the first match in
        // map order wins.
        if (object.name() == name || (object.name() == "position" && object.text("posName") == name)) {
            return object.centredCell(object.facing());
        }
    }
    return {};
}

engine::ValueMap MainScene::getDoorObject(const engine::TileMap& map, std::string_view key, int value) {
    for (const RoomObject& door : RoomObject::allOf(map, "door")) {
        // The test for the key keeps a door without it from matching when 0 is sought.
        if (door.has(key) && door.integer(key) == value) return door.properties();
    }
    return {};
}
