/*
 * Brings monsters into a room, lets them hunt the party and hands them on to the next room.
 * `startVorn` has `createEnemy` build a monster and place it by door or by the map's objects;
 * after that `moveEnemy` runs down its `enterWait`, and once that is used up the monster catches
 * its prey or walks towards it. A catch comes back through the callback to `onCaught`, which ends
 * the game or, for a mouse, arranges for `escape` to clear the monsters. On a room change
 * `sendMonstersAfterParty` queues copies in `followingEnemies` with a new wait, and `createEnemy`
 * recognises such a copy by its cleared `usesPosName`.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Graph/Action.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "Service/SoundManager.h"
#include "Utils/GridUtil.h"
#include "Utils/MasterRecord.h"

#include <algorithm>

namespace {

// Anything at or below zero counts as arrived. This value also lies far under the door-sound span,
// so such a monster appears without a sound.
constexpr float kNoWait = -99;
constexpr float kMonsterGlobalZOrder = 1;
constexpr float kMouseLeavesAfter = 0.2F;

// A door sounds when a monster's wait falls into this span of seconds, and the monster follows shortly after.
constexpr float kDoorSoundFrom = 0.4F;
constexpr float kDoorSoundUntil = 0.3F;
// Must stay outside the span above, or the sound would start again on the next tick.
constexpr float kWaitAfterDoorSound = 0.2F;

constexpr float kLeadPixelsPerSecond = 100; ///< How a lead over a monster turns into time in the next room.
constexpr float kQueueingDelay = 0.1F;      ///< Each further monster waits that much longer.

float distanceBetween(const engine::Node& a, const engine::Node& b) {
    return (a.position() - b.position()).length();
}

} // namespace

// Coming

void MainScene::startVorn(int charaId, const std::string& wait) {
    // The blank record under id 0 is no monster either.
    const auto named = gameManager->charaMap.find(charaId);
    if (named == gameManager->charaMap.end() || named->second.id == 0)
        charaId = gameManager->getIntParam("default_enemy_id");
    const CharaEntity* record = requireRecord(gameManager->charaMap, charaId);
    Character* monster = record ? createEnemy(*record) : nullptr;
    // Leaves before the menu is hidden or the interval is changed, so a monster that could not be
    // made has no effect on the scene.
    if (!monster) return;

    hideMenu(true);
    gameManager->setEnemyInterval(gameManager->getParam("enemyInterval"));
    if (monster->isRindoku()) room.cameraTarget = monster;
    // Comes after `createEnemy` and therefore replaces the wait that `enterByDoor` may have set.
    monster->updateWaitTime(KTUtils::readNumber<float>(wait).value_or(kNoWait));
    // `createEnemy` has already asked `isInEnemyRoom()`, so the entry was chosen before this room
    // is noted.
    gameManager->setLastEnemyRoomId(gameManager->getRoomId());
}

// Takes the entity by value, since the changes below belong to this one monster and must not reach
// the record in `charaMap`. Returns null while the room has no tiled map.
Character* MainScene::createEnemy(CharaEntity entity) {
    if (room.tiledMaps.empty()) return nullptr;
    entity.isEnemy = true;
    if (entity.ai.empty()) {
        const CharaEntity masked = gameManager->getCharaByMaskId(0);
        entity.csbId = masked.csbId;
        entity.deadText = masked.deadText;
    }
    // A monster that follows the party into the room where it was last seen is there already.
    const bool isFollowing = !entity.usesPosName;
    const bool isLyingInWait = isFollowing && gameManager->isInEnemyRoom() && entity.ai != "mouse";
    if (isLyingInWait) {
        // `enterByRoomData` searches the map for this name, so it has to be set before the entity
        // is given to the actor.
        entity.posName = "enemyWait";
        entity.enterWait = kNoWait;
    }

    Character* monster = addActor(entity, getStage());
    enemies.emplace_back(monster);
    monster->setGlobalZOrder(kMonsterGlobalZOrder);
    monster->setVisible(isLyingInWait);
    monster->setOnCaughtCB([this, monster](const std::string& victim) { onCaught(*monster, victim); });
    for (const RoomObject& position : getObjects("position")) {
        if (monster->isMouse() && position.text("posName") == "mouseTarget") monster->addMouseTarget(position.cell());
    }

    const Grid fallback = isFollowing || room.doors.empty() ? myChara->getCurGrid() : room.doors.front().cell;
    // A mouse that follows into the enemy room neither lies in wait nor comes by door: it is
    // placed by the map's objects under its own `posName`.
    const bool comesByDoor = isFollowing && !gameManager->isInEnemyRoom();
    monster->updateGrid(comesByDoor ? enterByDoor(*monster, fallback) : enterByRoomData(*monster, fallback));
    applyLocalZOrder(monster, monster->getCurGrid());
    monster->stop();
    return monster;
}

Grid MainScene::enterByDoor(Character& monster, const Grid& fallback) {
    const auto door = std::ranges::find(room.enemyDoors, gameManager->getDoorId(), &DoorInfo::doorId);
    if (door == room.enemyDoors.end()) return fallback;

    // Keeps the room the monster is coming from until it stands on a door cell leading there; the
    // callback below then resets it to -1.
    room.enemyFromRoomId = door->roomId;
    monster.updateWaitTime(monster.getCharaEntity().enterWait - gameManager->getParam("doorEnemyOnus"));
    monster.setOnMovedCB([this, &monster] {
        const bool hasComeThrough = std::ranges::any_of(room.doors, [&](const DoorInfo& way) {
            return way.roomId == room.enemyFromRoomId && isSameCell(way.cell, monster.getCurGrid());
        });
        if (hasComeThrough) room.enemyFromRoomId = -1;
    });
    return door->cell;
}

// A `position` object with the monster's `posName` wins at once, wherever it stands in the list. A
// `vorn_start` is merely remembered, so the last fitting one counts: id 0 fits any monster, id 7
// just the one with id 7.
Grid MainScene::enterByRoomData(Character& monster, const Grid& fallback) {
    monster.setOnMovedCB([this, &monster] { vornWeight(monster); });
    const CharaEntity& entity = monster.getCharaEntity();
    Grid start = fallback;
    for (const RoomObject& object : RoomObject::allOf(getRoomMap())) {
        if (object.name() == "position" && object.text("posName") == entity.posName) {
            monster.setMouseEventId(object.integer("event"));
            return object.cell();
        }
        const int forWhom = object.integer("id");
        if (object.name() == "vorn_start" && (forWhom < 1 || forWhom == entity.id)) start = object.cell();
    }
    return start;
}

// Hunting

void MainScene::moveEnemy(float dt) {
    if (enemies.empty() || isLeaving_) return;
    if (isChaseSuspended()) {
        for (Character* monster : enemies) monster->stop();
        return;
    }
    if (isEventAnimationNow() || isHiding() || isChangingRoom) return;

    Character::Obstacles obstacles;
    for (Character* monster : enemies) {
        Grid& cell = obstacles.emplace_back(monster->getCurGrid());
        // Numbers run from 1, as the size is read after the insertion. Monster and cell share the
        // number, which ties each monster to its own obstacle.
        cell.occupant = static_cast<int>(obstacles.size());
        monster->setRoomEnemyId(cell.occupant);
    }
    // Added after the monsters, so that their numbering is not shifted by the safe cells.
    obstacles.insert(obstacles.end(), room.safeGrids.begin(), room.safeGrids.end());

    for (Character* monster : enemies) {
        // Under a cut-scene the player could not flee, and a catch would take the ending from him.
        if (!countDownWait(*monster, dt) || isCinema) continue;
        if (KTUtils::GridUtil::contains(room.safeGrids, myChara->getCurGrid())) {
            return monster->moveEnemy(getVornHome(), obstacles);
        }
        // At equal distance the hero is the prey.
        const bool isPartnerNearer =
            partner && distanceBetween(*monster, *partner) < distanceBetween(*monster, *myChara);
        const Character& prey = isPartnerNearer ? *partner : *myChara;
        // A catch may start an event that changes the list being walked.
        if (monster->catchPlayer(prey.getCurGrid(), prey.getCharaEntity().charaName, false)) return;
        monster->moveEnemy(prey.getCurGrid(), obstacles);
    }
}

// Judges by the wait before this tick: 0.05 with a `dt` of 0.1 is stored as -0.05 but still
// returns false, and the hunt begins on the next call. A wait of 0.35 plays the door sound and is
// set to 0.2 instead of being reduced by `dt`.
bool MainScene::countDownWait(Character& monster, float dt) {
    const float wait = monster.getCharaEntity().enterWait;
    const bool isAtTheDoor = wait > kDoorSoundUntil && wait <= kDoorSoundFrom;
    monster.updateWaitTime(isAtTheDoor ? kWaitAfterDoorSound : wait - dt);
    if (isAtTheDoor) soundManager->playEffect(gameManager->getLastDoorSe(), false);
    return wait <= 0;
}

bool MainScene::isEnemyExists() const {
    return std::ranges::any_of(enemies, [](Character* monster) { return monster->getCharaEntity().enterWait <= 0; });
}

// A cell with x or y of 0 counts as not found, and the hero's own cell is returned without the
// flag.
Grid MainScene::getVornHome() const {
    Grid home = getGridByName("vorn_home");
    home.flag = true;
    return home.x != 0 && home.y != 0 ? home : myChara->getCurGrid();
}

void MainScene::vornWeight(const Character& monster) {
    if (isChangingRoom) return; // The plate's event would be spent and cut off.
    pressPlate(room.vornWeights, monster.getCurGrid(), monster.getLastDir(), monster.getCharaEntity().id);
}

void MainScene::onCaught(const Character& monster, const std::string& victim) {
    if (isLeaving_) return;
    if (monster.isMouse()) {
        startEvent(monster.getMouseEventId());
        // Delayed because a catch is reported while `moveEnemy` is still walking `enemies`, the
        // list that `escape` empties.
        runAction(engine::callAfter(kMouseLeavesAfter, [this] { isEscapePending = true; }));
        return;
    }
    if (gameManager->getPlayerStory().isMuteki) return;

    const CharaEntity& own = monster.getCharaEntity();
    const CharaEntity killer = own.ai.empty() ? gameManager->getCharaByMaskId(0) : own;
    gameManager->updateKiller(killer.id, killer.deadAnimation);
    gameManager->updateKilledName(victim);
    gameOver();
}

// Going

void MainScene::sendMonstersAfterParty(int roomId) {
    const float roomWait = gameManager->getRoom(roomId).enemy_wait;
    for (size_t place = 0; place < enemies.size(); ++place) {
        const Character& monster = *enemies[place];
        if (monster.isVisible()) gameManager->setLastEnemyRoomId(gameManager->getRoomId());

        const float lead = distanceBetween(monster, *myChara) / kLeadPixelsPerSecond;
        const float wait = std::min(std::max(lead, gameManager->getParam("minWait")), gameManager->getParam("maxWait"));
        CharaEntity& follower = gameManager->followingEnemies.emplace_back(monster.getCharaEntity());
        follower.life += gameManager->getParam("roomChangeHeal");
        // With limits of 1 and 5, a monster 250 pixels away has a lead of 2.5 seconds. A room wait
        // of 1 makes 3.5, and the third in the list (place 2) waits 3.5 * 1.2 = 4.2 seconds.
        follower.enterWait = (wait + roomWait) * (1 + kQueueingDelay * static_cast<float>(place));
        follower.usesPosName = false;
    }
}

void MainScene::escape() {
    // Reads and clears the flag in one step, so one catch clears the room once and other calls do
    // nothing.
    if (!std::exchange(isEscapePending, false)) return;
    for (Character* monster : std::exchange(enemies, {})) removeActor(*monster);
    // The target may be one of the monsters just removed.
    room.cameraTarget = nullptr;
    soundManager->stopBackgroundMusic();
    showMenu();
}
