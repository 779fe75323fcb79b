/*
 * Fills a room with its movable and examinable objects. createObject goes through three sources:
 * the named objects of the map, the pushables that a script has pinned to the room, and the tiles
 * of Tile_Objects; ObjectLayer translates each into a call of a create method. Those methods add
 * the object to a list of the room or of the game manager and, where it can be examined, register
 * the cells to tap. State that must outlast the room sits in the key object records under the
 * object's id: it is read while building and written by storeState and updateKeyObject.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Core/Log.h"
#include "Engine/TileMap/TileMap.h"
#include "GameState/GameManager.h"
#include "MapObject/Candle.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/Coin.h"
#include "MapObject/PrisonDoor.h"
#include "Service/SoundManager.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMatchesItemId = 6;

GameManager& game() {
    return *GameManager::getInstance();
}

std::optional<std::string> storedState(int objectId) {
    // No record and a record with an empty state are different answers: restore() asks merely
    // whether there is a record.
    if (!game().isExistKeyObjectValue(objectId)) return std::nullopt;
    return game().getKeyObjectValue(objectId).state;
}

/// Of a "moveObject", by its "type"; any other type is a chair.
Chair::Mode freeFormMode(std::string_view type) {
    struct Kind {
        std::string_view type;
        Chair::Mode mode;
    };
    static constexpr std::array kinds{Kind{"ride", Chair::Mode::Ride}, Kind{"press", Chair::Mode::Press}};
    const auto kind = std::ranges::find(kinds, type, &Kind::type);
    return kind != kinds.end() ? kind->mode : Chair::Mode::Chair;
}

void configure(Furniture& furniture, const RoomObject& object) {
    const auto pushesLeft = storedState(object.objectId());
    // For shelves and beds the stored state is a number: a stored "2" wins over a "move" of 3.
    // Text that is no number counts as zero pushes.
    furniture.setMoveCount(pushesLeft ? KTUtils::numberOrZero<int>(*pushesLeft) : object.integer("move"));
    furniture.setMoveDir(object.facing());
}

/// Gives a piece of scenery its id, and repeats the change that a script has once made to it.
template <class Scenery, class Change>
void restore(Scenery* scenery, const RoomObject& object, Change change) {
    scenery->setObjectId(object.objectId());
    // What the record says does not matter, as its mere existence triggers the change. std::invoke
    // takes method pointers such as &Crack::changeState and &Ornament::open alike.
    if (storedState(object.objectId())) std::invoke(change, scenery);
}

} // namespace

/// What the object layer makes of each named object and of each tile.
struct MainScene::ObjectLayer {
    static void buildNamed(MainScene& scene, const RoomObject& object) {
        struct Kind {
            std::string_view name;
            void (*build)(MainScene&, const RoomObject&);
        };
        // Plain function pointers, so the table can be built at compile time; a new kind needs one
        // entry and a builder of this signature.
        static constexpr std::array kinds{
            Kind{"closet", closet<Closet::Mode::Closet>},
            Kind{"locker", closet<Closet::Mode::Locker>},
            Kind{"toilet", closet<Closet::Mode::Toilet>},
            Kind{"dustbox", closet<Closet::Mode::DustBox>},
            Kind{"well", closet<Closet::Mode::Well>},
            Kind{"chair", chair<Chair::Mode::Chair>},
            Kind{"school", chair<Chair::Mode::School>},
            Kind{"chairUp", chair<Chair::Mode::ChairUp>},
            Kind{"rock", chair<Chair::Mode::Rock>},
            Kind{"can", chair<Chair::Mode::BigPot>},
            Kind{"moveObject", moveObject},
            Kind{"bookshelf", shelf},
            Kind{"bookShelf", shelf},
            Kind{"bed", bed},
            Kind{"prisonDoor", prisonDoor},
            Kind{"curtain", curtain},
            Kind{"crack", scenery<&MainScene::createCrack, &Crack::changeState>},
            Kind{"crackFloor", scenery<&MainScene::createCrackFloor, &Crack::changeState>},
            Kind{"dirty", scenery<&MainScene::createWallDirt, &Ornament::open>},
            Kind{"pellino", scenery<&MainScene::createPellino, &Ornament::open>},
            Kind{"statue", statue},
            Kind{"coin", coin},
        };
        // The tile names come first, so a name found there never reaches the table above. A name
        // in neither is passed over.
        if (const TileEntity tile = game().getTileByName(object.name()); tile.id > 0) return plain(scene, object, tile);
        const auto kind = std::ranges::find(kinds, object.name(), &Kind::name);
        if (kind != kinds.end()) kind->build(scene, object);
    }

    /// What is built from a tile has no id and no properties, and so no stored state.
    static void buildTile(MainScene& scene, const Grid& cell, int gid, int gidToTheRight) {
        struct Kind {
            int gid;
            /// `goesOn`: the tile to the right is the next one of the tile set.
            void (*build)(MainScene&, const Grid&, bool goesOn);
        };
        static constexpr std::array kinds{
            Kind{23, tile<&MainScene::createCloset, Closet::Mode::Closet>},
            Kind{561, tile<&MainScene::createCloset, Closet::Mode::MonstersCloset>},
            Kind{127, tile<&MainScene::createCloset, Closet::Mode::Locker>},
            Kind{91, tile<&MainScene::createCloset, Closet::Mode::Toilet>},
            Kind{1062, tile<&MainScene::createCloset, Closet::Mode::DustBox>},
            Kind{1063, tile<&MainScene::createCloset, Closet::Mode::Well>},
            Kind{136, chairTile<Chair::Mode::School>},
            Kind{76, chairTile<Chair::Mode::BigPot>},
            Kind{31, tile<&MainScene::createCandle>},
            Kind{33, shelfTile<Shelf::Type::Plain>},
            Kind{180, shelfTile<Shelf::Type::Dirty>},
            Kind{29, tile<&MainScene::createPrisonDoor>},
            Kind{85, tile<&MainScene::createBed, 0, /*clean=*/false>},
            Kind{282, tile<&MainScene::createBed, 0, /*clean=*/true>},
            Kind{27, tile<&MainScene::createPrisonWall, PrisonWall::WallType::Left>},
            Kind{28, tile<&MainScene::createPrisonWall, PrisonWall::WallType::Center>},
            Kind{30, tile<&MainScene::createPrisonWall, PrisonWall::WallType::Right>},
            Kind{184, tile<&MainScene::createCrack>},
            Kind{165, tile<&MainScene::createCrackFloor>},
            Kind{235, tile<&MainScene::createWallDirt>},
            Kind{424, tile<&MainScene::createStatue, /*isLeft=*/true>},
            Kind{421, tile<&MainScene::createStatue, /*isLeft=*/false>},
        };
        // Runs for every tile handed in; the table then adds the objects that do more.
        scene.createMapObject(cell, gid);
        const auto kind = std::ranges::find(kinds, gid, &Kind::gid);
        // Tile 33 with 34 to its right passes true, which shelfTile hands on in the place where a
        // named shelf has its "isThree".
        if (kind != kinds.end()) kind->build(scene, cell, gidToTheRight == gid + 1);
    }

    /// A pushable that a script has tied to this room.
    static void buildPinned(MainScene& scene, const PlayerKeyObjectEntity& record) {
        Grid cell{record.grid_x, record.grid_y};
        // Coming from another room puts an unsaved object back on its pin cell, and the record
        // follows so that both agree. With pin_is_save it stays where the record last had it.
        if (!record.pin_is_save && scene.isComingFromRoom()) {
            cell = {record.pin_grid_x, record.pin_grid_y};
            scene.updateKeyObject(record.object_id, kChanged, cell);
        }
        Chair* pinned =
            scene.createChair(cell, record.size(), record.object_id, static_cast<Chair::Mode>(record.pin_mode),
                              record.pin_is_save != 0, record.pin_is_freeze != 0, record.csbName);
        pinned->setHeavy(record.pin_heavy);
        pinned->setEventId(record.pin_event);
    }

private:
    static void plain(MainScene& scene, const RoomObject& object, const TileEntity& tile) {
        MapObject* built = scene.createMapObject(object.cell(), tile);
        built->setObjectId(object.objectId());
        if (const int z = object.integer("zorder"); z != 0) built->setZOrder(z);
        const auto stored = storedState(object.objectId());
        // A stored state wins over "anim"; with neither, no animation is started.
        if (stored || object.has("anim")) built->anim(stored.value_or(object.text("anim")), false);
    }

    template <Closet::Mode mode>
    static void closet(MainScene& scene, const RoomObject& object) {
        Closet* built = scene.createCloset(object.cell(), mode);
        if (object.integer("charaId") > 0) built->shake(object.integer("charaId"));
        // The three are tried in this order by examineCloset, and the first that starts wins.
        built->setEventId(object.integer("event"));
        built->setEvent2Id(object.integer("event2"));
        built->setEvent3Id(object.integer("event3"));
    }

    template <Chair::Mode mode>
    static void chair(MainScene& scene, const RoomObject& object) {
        pushable(scene, object, mode);
    }

    static void moveObject(MainScene& scene, const RoomObject& object) {
        pushable(scene, object, freeFormMode(object.text("type")));
    }

    static void pushable(MainScene& scene, const RoomObject& object, Chair::Mode mode) {
        const int id = object.objectId();
        // A pinned one is left to buildPinned, in whichever room it was pinned to; building it
        // here as well would give two of it.
        if (game().getKeyObjectValue(id).pin_room_id != 0) return;

        const engine::Size size{object.number("width"), object.number("height")};
        // It would show, but cover no cell: nobody could push it, and it would stop nobody.
        if (!(size.width > 0 && size.height > 0)) {
            return engine::logError("The pushable object %d at (%d, %d) has no size", id, object.cell().x,
                                    object.cell().y);
        }
        // kChanged stands for no special look: without a record it is the default, and it starts
        // no animation below.
        const std::string state = storedState(id).value_or(kChanged);
        const bool isSave = object.flag("isSave");
        const std::string& layout = object.text("csbName");
        // Arriving from another room resets an unsaved object to the cell on the map, while its
        // state is kept. A saved one, or a scene not entered from a room, leaves the record alone.
        if (!isSave && scene.isComingFromRoom()) scene.updateKeyObject(id, state, object.cell(), size, layout);

        Chair* built = scene.createChair(object.cell(), size, id, mode, isSave, false, layout);
        built->setHeavy(object.integer("heavy"));
        built->setEventId(object.integer("event"));
        if (state != kChanged) built->anim(state, false);
    }

    static void shelf(MainScene& scene, const RoomObject& object) {
        const auto type = static_cast<Shelf::Type>(object.integer("type"));
        configure(*scene.createShelf(object.cell(), object.objectId(), type, object.flag("isThree")), object);
    }

    static void bed(MainScene& scene, const RoomObject& object) {
        // The map marks the dirty beds and createBed asks for clean ones, hence the negation.
        configure(*scene.createBed(object.cell(), object.objectId(), !object.flag("isDirty")), object);
    }

    static void prisonDoor(MainScene& scene, const RoomObject& object) {
        PrisonDoor* door = scene.createPrisonDoor(object.cell());
        door->setOnLockedCB([&scene, eventId = object.integer("event")] { scene.startEvent(eventId); });
        door->setObjectId(object.objectId());
        // A record beats "isLock": a door whose change was stored comes back in that state, and
        // the property is not looked at.
        if (const auto stored = storedState(object.objectId())) {
            door->move(*stored);
        } else if (object.flag("isLock")) {
            door->lock();
        }
        // Registered last, so that move() and lock() above restore the door without writing a
        // record.
        storeChanges(scene, *door);
    }

    static void curtain(MainScene& scene, const RoomObject& object) {
        const auto type = static_cast<Curtain::Type>(object.integer("type"));
        Curtain* built = scene.createCurtain(object.cell(), object.objectId(), type, object.flag("isOpen"));
        // An unknown type gives no curtain. createCurtain has already restored the stored state,
        // so that does not come back as a change.
        if (built) storeChanges(scene, *built);
    }

    static void storeChanges(MainScene& scene, Barrier& barrier) {
        barrier.setOnChangeStateCB([&scene, &barrier](const std::string& word) { scene.storeState(barrier, word); });
    }

    template <auto create, auto change>
    static void scenery(MainScene& scene, const RoomObject& object) {
        restore((scene.*create)(object.cell()), object, change);
    }

    static void statue(MainScene& scene, const RoomObject& object) {
        restore(scene.createStatue(object.cell(), object.flag("isLeft")), object, &Statue::open);
    }

    static void coin(MainScene& scene, const RoomObject& object) {
        // A coin is known by its room: the room's number serves as its id, looks up its state and
        // indexes mozeniList, so coins of one room share them.
        const int roomId = game().getRoomId();
        Coin* spot = scene.createCoin(object.cell(), object.flag("isStrong"), game().getCoinState(roomId));
        spot->setId(roomId);
        // Room numbers outside the list leave the coin's amount untouched; std::ssize keeps the
        // comparison signed.
        if (roomId >= 0 && roomId < std::ssize(game().mozeniList)) {
            spot->setCoin(KTUtils::truncateTo<int>(game().mozeniList[roomId].coin));
        }
    }

    // The arguments are fixed at compile time, which lets creators of different signatures share
    // the one function pointer type of the table.
    template <auto create, auto... arguments>
    static void tile(MainScene& scene, const Grid& cell, bool /*goesOn*/) {
        (scene.*create)(cell, arguments...);
    }

    /// Without a size it covers no cell: it is a mere picture.
    template <Chair::Mode mode>
    static void chairTile(MainScene& scene, const Grid& cell, bool /*goesOn*/) {
        scene.createChair(cell, {}, 0, mode, true, false, {});
    }

    template <Shelf::Type type>
    static void shelfTile(MainScene& scene, const Grid& cell, bool goesOn) {
        scene.createShelf(cell, 0, type, goesOn);
    }
};

void MainScene::createObject(const engine::TileMap& map) {
    // Without an object group the tiles are not built either.
    if (!RoomObject::hasGroup(map)) return;
    for (const RoomObject& object : RoomObject::allOf(map)) {
        if (object.buildGate().isOpen()) ObjectLayer::buildNamed(*this, object);
    }

    // A copy: building writes to the records.
    for (const PlayerKeyObjectEntity& record : std::vector(gameManager->getKeyObjects())) {
        // An id below 1 marks a record no longer in use, even if its room still matches.
        const bool isErased = record.object_id < 1;
        if (!isErased && record.pin_room_id == gameManager->getRoomId()) ObjectLayer::buildPinned(*this, record);
    }

    const engine::TileLayer* tiles = map.layer("Tile_Objects");
    if (!tiles) return;
    // The leftmost column and the bottom row are out of play.
    for (int column = map.columns() - 1; column > 0; --column) {
        for (int row = 0; row < map.rows() - 1; ++row) {
            // Rows count from the top, cells from the bottom: with 10 rows, row 0 is y 9 and row 8
            // is y 1, so y 0 is not reached. Columns run from right to left, yet the right
            // neighbour comes from the layer and not from what was built.
            ObjectLayer::buildTile(*this, {column, map.rows() - 1 - row}, tiles->gidAt(column, row),
                                   tiles->gidAt(column + 1, row));
        }
    }
}

bool MainScene::isComingFromRoom() const {
    return gameManager->getBeforeScene() == kSceneType::Main;
}

void MainScene::storeState(const MapObject& object, const std::string& state) {
    // Stores the cell along with the word, so the record also follows where the object stands now.
    updateKeyObject(object.getObjectId(), state, object.getCurGrid());
}

void MainScene::showFurniture(bool visible) {
    const auto show = [visible](const auto& objects) {
        for (MapObject* object : objects) object->setVisible(visible);
    };
    show(room.closets);
    show(room.candles);
    show(room.prisonWalls);
    show(gameManager->chairList);
    show(gameManager->shelfList);
    show(gameManager->curtainList);
    show(gameManager->prisonDoorList);
}

// Candles

void MainScene::createCandle(const Grid& cell) {
    Candle* candle = addObject(room.candles, cell);
    hangOverShade(candle->getLight()); // A burning one is seen far from the hero's light.
    addTapCell(cellsFacing(cell), [this, candle] { examineCandle(*candle); });
}

void MainScene::examineCandle(Candle& candle) {
    // A tap does nothing unless an event waits for the candles, the room is dark in some way and
    // the hero has the matches.
    if (candleEventId < 1 || darknessLevel == Darkness::Normal || !gameManager->isGotItem(kMatchesItemId, 0)) return;
    candle.changeState();
    // Asked after the change, so the candle just touched counts. The last one to burn ends the
    // darkness and starts the event.
    if (std::ranges::all_of(room.candles, &Candle::isLit)) restoreLight(candleEventId);
}

void MainScene::restoreLight(int eventId) {
    updateDark(Darkness::Normal, 1);
    candleEventId = 0; // Before the event, which may put the lights out again.
    startEvent(eventId);
}

// Curtains, jail doors and bars

Curtain* MainScene::createCurtain(const Grid& cell, int objectId, Curtain::Type type, bool isOpen) {
    // Checked before addObject, so an unknown type leaves nothing in curtainList.
    if (!Curtain::isKnown(type)) {
        engine::logError("There is no curtain of type %d", static_cast<int>(type));
        return nullptr;
    }
    Curtain* curtain = addObject(gameManager->curtainList, cell, 1);
    curtain->initCurtain(type, isOpen);
    curtain->setObjectId(objectId);
    // After initCurtain, so that a stored state overrides isOpen.
    if (const auto stored = storedState(objectId)) curtain->move(*stored);
    addTapCell(curtain->getExamineCells(), [this, curtain] {
        // The cell is checked first: from a wrong one changeState is not called at all. The sound
        // plays only if the curtain reports a change.
        if (curtain->canBeDrawnFrom(myChara->getCurGrid()) && curtain->changeState()) {
            soundManager->playEffect("se_curtain.mp3", false);
        }
    });
    return curtain;
}

PrisonDoor* MainScene::createPrisonDoor(const Grid& cell) {
    PrisonDoor* door = addObject(gameManager->prisonDoorList, cell, 1);
    // A door built from a tile ends here; prisonDoor adds the lock, the event and the stored state
    // for a named one.
    addTapCell(door->getExamineCells(), [door] { door->changeState(); });
    return door;
}

void MainScene::createPrisonWall(const Grid& cell, PrisonWall::WallType type) {
    addObject(room.prisonWalls, cell, 1)->initWall(type);
}

// Scenery

CrackWall* MainScene::createCrack(const Grid& cell) {
    // Merely adds the crack, with no cells to tap; for a named one, restore() sets the id
    // afterwards and repeats a stored change.
    return addObject(gameManager->crackWallList, cell);
}

CrackFloor* MainScene::createCrackFloor(const Grid& cell) {
    return addObject(gameManager->crackFloorList, cell);
}

WallDirt* MainScene::createWallDirt(const Grid& cell) {
    return addObject(room.wallDirts, cell, 1);
}

Pellino* MainScene::createPellino(const Grid& cell) {
    return addObject(room.pellinos, cell, 1);
}

Statue* MainScene::createStatue(const Grid& cell, bool isLeft) {
    constexpr int kSortShift = -4; // Behind its neighbours in the row.
    Statue* statue = addObject(room.statues, cell, kSortShift);
    statue->initObject(isLeft);
    return statue;
}
