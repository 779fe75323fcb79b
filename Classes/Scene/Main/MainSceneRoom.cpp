/*
 * Leads the party from one room to the next and builds each room from its map. moveArea stores the
 * target in the game state, waits briefly, then has clearRoom take down the old room and
 * initTiledData set up the new one. The build runs in a fixed order: maps, party, monsters,
 * objects, light, music and events, with the ceilings raised near the end. The game state carries
 * the room id, entrance and previous scene between these stages, and room holds what belongs to
 * the present room alone.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Graph/Action.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/TileMap/TileMap.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "GameState/StartUpTexts.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/MapObject.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupChoice.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

#include <algorithm>

namespace {

constexpr float kRoomChangeSeconds = 0.2F;

constexpr int kBackgroundZOrder = 0;
constexpr int kMapZOrder = 1;
constexpr int kGoalMapZOrder = 2;
constexpr int kCeilingZOrder = 9920;
constexpr int kUpperCeilingZOrder = 9930;

engine::Color backgroundOf(const RoomEntity& record) {
    // Each channel keeps its low eight bits only: 255 stays 255, but 256 would become 0.
    return {static_cast<std::uint8_t>(record.bg_r), static_cast<std::uint8_t>(record.bg_g),
            static_cast<std::uint8_t>(record.bg_b)};
}

} // namespace

// Changing rooms

void MainScene::moveArea(int roomId, int doorId, const std::string& se) {
    if (isLeaving_ || !gameManager->roomMap.contains(roomId)) return;
    // Going back to the room the enemies came from, while any are present, ends in the hands of
    // the first one and not in a room change. isMuteki turns this off.
    if (!gameManager->getPlayerStory().isMuteki && roomId == room.enemyFromRoomId && !enemies.empty()) {
        return onCaught(*enemies.front(), gameManager->getLeader().charaName);
    }
    // Tests and sets the flag at once. A second call during the wait returns here, so the room is
    // not cleared and built twice.
    if (std::exchange(isChangingRoom, true)) return;

    isWaitingEffect = false;
    // An entrance left over from before would win over the new room id, since initTiledData takes
    // the room from any entrance with an id above 0.
    gameManager->setEntrance({});
    // Tells placeParty that the hero comes from another room, so he is not put on the cell stored
    // in the game state.
    gameManager->setBeforeScene(kSceneType::Main);
    soundManager->playEffect(se, false);
    gameManager->setLastDoorSe(se);
    choicePopup->hide();
    sendMonstersAfterParty(roomId);
    gameManager->setDoorId(doorId);
    gameManager->setRoomId(roomId);
    isClosetBonus = false;

    runAction(engine::callAfter(kRoomChangeSeconds, [this] {
        // The scene may have begun to leave during the wait, and then the old room stays as it is.
        if (isLeaving_) return;
        clearRoom();
        // Lifted before the build: the new room's automatic event may lead on to yet another room.
        isChangingRoom = false;
        initTiledData();
    }));
}

void MainScene::clearRoom() {
    clearEvent();
    isSkip = false;
    isWaitingEffect = false; // The object goes with the room, and will never report.
    touchFlag = true;
    onNextTouchCB = nullptr;
    talkWindow->hide(false);

    charas.clear();
    otherCharas.clear();
    enemies.clear();
    myChara = nullptr;
    // createPartner does nothing while a partner is set, so one left over here would keep the next
    // room without a partner.
    partner = nullptr;
    removeWeather();
    removeInCloset();
    darkNode_->stopAllActions();
    roomLights_->removeAllChildren();
    gameManager->clearRoom();
    room.mapNode->removeFromParent();
    // Comes after the map node is taken off the scene, as this drops the pointer to it. An empty
    // tiledMaps also marks that no room is built, which getObjects and raiseCeilings test.
    room = {};
}

// Building a room

void MainScene::initTiledData() {
    if (const AreaEntranceEntity& entrance = gameManager->getEntrance(); entrance.id > 0) {
        gameManager->setRoomId(entrance.room_id);
    }
    const RoomEntity record = gameManager->getRoom(0);
    createBackground();
    backgroundSprite->setColor(backgroundOf(record));
    createMaps();
    // Without a map nothing below is run, so there is no hero either, and myChara remains null.
    if (room.tiledMaps.empty()) return tellRoomNotBuilt();
    engine::TileMap& map = getRoomMap();

    // Each step reads what earlier ones have made.
    placeParty();
    // Taking the list out of the game state empties it, so a monster that followed is not created
    // again from it in the room after this. Those without life left are dropped.
    for (const CharaEntity& monster : std::exchange(gameManager->followingEnemies, {})) {
        if (monster.life > 0) createEnemy(monster);
    }
    enemies.empty() ? showMenu() : hideMenu(false);
    createObject(map);
    initItems();
    searchWalls();
    searchPlanes(map);
    eraseObjects(map);
    roomDarkness = record.darkness;
    updateDark(Darkness::Normal, 1);
    initBgm();
    createCheck(map);
    // At once: the menu or the automatic event may leave the scene before the hero has come to rest.
    gameManager->setCurGrid(myChara->getCurGrid());
    createAllEvent(map);
    createMine(map);
    raiseCeilings();
    if (partner) partner->updateGrid(myChara->getCurGrid()); // She enters with him, drawn under him.
    debugDrawWalls();
}

void MainScene::tellRoomNotBuilt() {
    // The build ends at the map; the header stays, so that the player can still open the menu.
    Norra2dExt::CommonNativeBridge::showMsgBox(startUpText(StartUpText::LoadFailure), startUpText(StartUpText::Close),
                                               this, nullptr);
}

void MainScene::createBackground() {
    if (backgroundSprite) return;
    backgroundSprite = engine::create<engine::Sprite>("square.jpg");
    backgroundSprite->setContentSize(contentSize());
    backgroundSprite->setAnchor({0, 0});
    addChild(backgroundSprite, kBackgroundZOrder);
}

engine::TileMap* MainScene::loadMap(int tmxId) {
    const std::vector<TmxEntity>& maps = GameManager::getInstance()->tmxList;
    // Map ids count from 1: id 1 reads maps[0], and with three maps both 0 and 4 are logged and
    // give null.
    if (tmxId >= 1 && tmxId <= std::ssize(maps)) return engine::TileMap::fromText(maps[tmxId - 1].tmx);
    engine::logError("There is no map %d", tmxId);
    return nullptr;
}

void MainScene::createMaps() {
    room.mapNode = engine::create<engine::Node>();
    room.mapNode->setScale(ui::designScale());
    addChild(room.mapNode, kMapZOrder);

    if (gameManager->isScrollMap()) {
        createScrollMaps();
    } else if (engine::TileMap* map = loadMap(gameManager->getRoomId())) {
        room.tiledMaps.push_back(map);
        room.mapNode->addChild(map, kMapZOrder);
    }
}

void MainScene::createScrollMaps() {
    // Every row, however many: a scroll room that lost its goal row would end at its first recycling.
    const std::vector<ScrollMapEntity> pieces = gameManager->getScrollMapsById(gameManager->getRoomId());
    // The first pass stacks the ordinary pieces. Goals wait for the second, because their place is
    // reckoned from the height of the room map.
    for (const ScrollMapEntity& piece : pieces) {
        engine::TileMap* map = piece.goal_no < 1 ? loadMap(piece.tmx_id) : nullptr;
        if (!map) continue;
        if (!room.tiledMaps.empty()) {
            // With pieces 800 high, the second lies at -800 and the third at -1600. This fits
            // without gaps only if the pieces are equally high.
            map->setPositionY(-room.tiledMaps.back()->contentSize().height * static_cast<float>(room.tiledMaps.size()));
        }
        room.tiledMaps.push_back(map);
        room.mapNode->addChild(map, kMapZOrder);
    }
    for (const ScrollMapEntity& piece : pieces) {
        if (piece.goal_no < 1 || room.tiledMaps.empty()) continue;
        // Number and event of the goal are kept even if its map cannot be loaded.
        room.goalNo = piece.goal_no;
        room.goalEventId = piece.goal_event_id;
        if (engine::TileMap* goal = loadMap(piece.tmx_id)) {
            // Goal number 3 with a height of 800 lies at -1600, level with the third piece and
            // drawn over it.
            goal->setPositionY(-getRoomMap().contentSize().height * static_cast<float>(piece.goal_no - 1));
            room.mapNode->addChild(goal, kGoalMapZOrder);
        }
    }
}

void MainScene::placeParty() {
    const engine::TileMap& map = getRoomMap();
    room.mapSize = {map.columns(), map.rows()};
    confineSpot(gameManager->isScrollMap() ? nullptr : &map);
    // The hero comes first, since createPartner gives up without him.
    createMyChara(0);
    createPartner(0, false);

    const kSceneType before = gameManager->getBeforeScene();
    // Later placements win: the stored cell first, then whatever createEnter decides, and last the
    // check point for a party from the world map.
    if (before != kSceneType::Main) placeHero(gameManager->getCurGrid());
    createEnter(map);
    if (before == kSceneType::World) {
        placeHero(getGridByName("check_point"));
        myChara->stop(direction::Down);
    }
}

void MainScene::raiseCeilings() {
    if (room.tiledMaps.empty()) return;
    // Both ceiling layers are optional, and a map without them is left as it is.
    if (engine::Node* ceiling = getRoomMap().layer("Tile_Ceiling")) ceiling->setZOrder(kCeilingZOrder);
    if (engine::Node* ceiling = getRoomMap().layer("Tile_Ceiling2")) ceiling->setZOrder(kUpperCeilingZOrder);
}

std::vector<RoomObject> MainScene::getObjects(std::string_view name) const {
    if (room.tiledMaps.empty()) return {};
    return RoomObject::allOf(getRoomMap(), name);
}

void MainScene::placeObject(MapObject* object, const Grid& cell, const Grid& sortCell) {
    getRoomMap().addChild(object);
    object->setPosition(cornerOf(cell));
    object->setCurGrid(cell);
    applyLocalZOrder(object, sortCell);
}

MapObject* MainScene::createMapObject(const Grid& grid, const TileEntity& tile) {
    auto* object = engine::create<MapObject>();
    object->initCsb(tile);
    // Sorted by its rightmost cell: a tile 3 wide at x 5 is ordered as if it stood at x 7.
    placeObject(object, grid, {grid.x + tile.width - 1, grid.y});
    return room.mapObjects.emplace_back(object);
}

void MainScene::createMapObject(const Grid& grid, int gid) {
    if (gid < 1) return;
    const auto tile = std::ranges::find(gameManager->tileList, gid, &TileEntity::tileId);
    // A gid missing from the tile list creates nothing and is not logged.
    if (tile != gameManager->tileList.end()) createMapObject(grid, *tile);
}
