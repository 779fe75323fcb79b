#pragma once

#include "DataModel/WorldEntities.h"
#include "Event/AbstractEvent.h"
#include "MapObject/Chair.h"
#include "MapObject/Closet.h"
#include "MapObject/Curtain.h"
#include "MapObject/EventCell.h"
#include "MapObject/Furniture.h"
#include "MapObject/RoomObject.h"
#include "MapObject/Scenery.h"
#include "Popup/CSPopupShare.h"
#include "Popup/PopupBase.h"
#include "Scene/SceneQuon.h"
#include "Ui/Ui.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TileMap;
struct Touch;
} // namespace engine

class Candle;
class Character;
class Coin;
class Door;
class GamePad;
class InCloset;
class Item;
class PopupCoinAlert;
class PopupCommon;
class PopupGacha;
class PopupHint;
class PopupHintAlert;
class PopupLongTap;
class PrisonDoor;
struct Others;

/// The exploration scene: one room seen from above, in which the party walks, monsters hunt and scripts run.
/// Doors lead to other rooms without leaving the scene.
///
/// The operations are grouped by concern, and each group has the source file that its heading names.
class MainScene : public SceneQuon, public AbstractEvent {
public:
    enum class Darkness { Normal, Dark, PitchDark };

    struct DoorInfo {
        Grid cell;
        int doorId = 0;
        int roomId = -1; ///< Where it leads.
    };

    /// A floor trigger, for the hero, a pushed object or a monster.
    struct Mine {
        enum class Kind { Event, Monster };

        Grid cell;
        int actionId = 0; ///< The event, or the monster.
        int offEventId = 0;
        direction facing = direction::None;
        int needId = 0;
        int needlessId = 0;
        int weightObjectId = 0; ///< The one object or monster that a plate answers; below 1, any.
        Kind kind = Kind::Event;
    };

    static constexpr int kOverlayZOrder = 9920; ///< Weather.
    static constexpr int kCinemaZOrder = 9960;  ///< Cut-scenes, and the view from a hiding place.
    static constexpr int kStickZOrder = 9990;
    static constexpr const char* kChaseMusic = "bgm_enemy.mp3";

    // Life cycle (MainScene.cpp)

    MainScene() : SceneQuon(kSceneType::Main) {}
    void onEnter() override;
    void onExit() override;
    void onExitTransitionStarted() override;
    void update(float dt) override;
    /// The first request wins. From then on the room stands still.
    void onMoveScene(kSceneType type) override;
    void gameOver() override;
    /// Sends the score, plays the last cut-scene and ends the story.
    void gameclear(int cinemaId);
    void debugDrawWalls() {}
    void showDebugMessageWindow(const std::string& /*message*/) {}

    // Touches (MainSceneInput.cpp)

    void touchEnd(bool force) override;
    /// Whether a figure blocks the step from `from`, (-1, -1) standing for the hero's cell. A monster that the hero
    /// walks into catches him.
    bool isExistsChara(direction dir, Grid from);
    /// A tap opens the prompt of a press-and-hold action, a touch-down on the open prompt starts holding.
    void longCheck(EventStartType start, const LongTapEntity& entity);

    // The party (MainSceneParty.cpp)

    /// Null only in a room that could not be built.
    Character* getMyChara() const { return myChara; }
    Character* getPartner() const { return partner; }
    /// The room's actor of that id, or null.
    Character* findChara(int charaId) const;
    /// The played character becomes another, on the same cell.
    void changeMyChara(int charaId);
    /// An id below 1 takes the game's present partner. Unless `force`, a leader who is to follow first hands the
    /// lead back to the story's own hero.
    void createPartner(int charaId, bool force);
    void hidePartner();

    // Camera and header (MainSceneView.cpp)

    /// Lower rows are drawn over upper ones, and within a row the right over the left.
    void applyLocalZOrder(engine::Node* node, const Grid& cell) const;
    void showMenu();
    void hideMenu(bool animate);
    void updateShareNoti();
    /// Does nothing while one is open.
    void showSharePopup(CSPopupShare::kPlace place);

    // Darkness, weather and music (MainSceneMood.cpp)

    /// The room's constant shade, as an opacity.
    void initDarkness(int value);
    /// Hangs a light of the room's own, such as a burning candle's, over the shade, which shows it while the shade
    /// shows. It goes with the room.
    void hangOverShade(engine::Node* light);
    void updateDark(Darkness level, float spotScale);
    void initWeather();
    void rain(bool withMusic);
    void rainThunder(bool withMusic);
    void cold();
    void thunder();

    // Monsters (MainSceneChase.cpp)

    const std::vector<engine::Ref<Character>>& getEnemies() const { return enemies; }
    /// Starts a chase. The monster comes after `wait` seconds, or at once when that is no number.
    void startVorn(int charaId, const std::string& wait);
    /// Whether a monster hunts, and not only waits to come in.
    bool isEnemyExists() const;

    // Rooms (MainSceneRoom.cpp) and their doors (MainSceneDoors.cpp)

    /// Takes the party to a door of another room, a moment later. Monsters follow, or catch a party that turns back.
    void moveArea(int roomId, int doorId, const std::string& se);
    /// The cell and facing of the first object of that "name" or "position" of that "posName"; (0, 0) for none.
    Grid getGridByName(std::string_view name) const;
    /// The properties of the first door whose `key` is `value`; empty for none.
    static engine::ValueMap getDoorObject(const engine::TileMap& map, std::string_view key, int value);

    // Items and changed objects (MainSceneItems.cpp)

    void createItem(const Grid& grid, const ItemEntity& entity);
    /// Whether the hero stands and faces where that item can be used.
    bool isOnItemSpot(int itemId) const;
    void updateKeyObject(int objectId, const std::string& state, const Grid& cell, engine::Size size = {},
                         const std::string& csbName = {});
    void updateKeyObject(int objectId, const std::string& state, const Grid& cell, const Grid& pinCell, int pinRoomId,
                         int pinMode, int pinHeavy, int pinEvent, int pinIsSave, int pinIsFreeze);

    // Scripts (MainSceneScript.cpp)

    void progressEvent(bool force) override;
    bool isEventAnimationNow() override;
    void clearAnimQueue(const EventInfoEntity& step) override;
    void setIsMoved(const EventInfoEntity& step) override;
    /// A step for somebody who is not in the room is dropped.
    void pushOrExecuteEvent(const EventInfoEntity& step, AnimCB cb) override;

    // Cut-scenes, monologues and object effects (MainSceneEffects.cpp)

    /// An id below 1 plays the first cut-scene with its figure in the player's mask.
    void cinema(int id, std::function<void()> then);
    void monologue(int id, std::function<void()> then);
    /// Puts every object of that id into the state, and records it. `then` runs once: when the first of their
    /// animations ends, in the next frame if they play none, and at once for an id below 1. An effect without a `then`
    /// takes over that of the effect which it cuts short.
    void effectObject(int objectId, const std::string& state, std::function<void()> then);

private:
    /// All that belongs to one visit of one room. A room change starts it afresh; the nodes hang below `mapNode`.
    struct Room {
        engine::Node* mapNode = nullptr;         ///< Holds the maps and moves with the camera.
        std::vector<engine::TileMap*> tiledMaps; ///< The first is the room's own; a scroll room has more.
        Grid mapSize;
        /// The room's own cells, as rectangles in map pixels; empty for a scroll room. A light ends there.
        std::vector<engine::Rect> cellRuns;

        std::vector<DoorInfo> doors;
        std::vector<DoorInfo> enemyDoors;
        std::vector<Grid> safeGrids;
        std::vector<Mine> mines;       ///< For the hero.
        std::vector<Mine> weights;     ///< For pushed objects.
        std::vector<Mine> vornWeights; ///< For monsters.

        std::vector<MapObject*> mapObjects; ///< Plain objects and item spots.
        std::vector<Closet*> closets;
        std::vector<Candle*> candles;
        std::vector<PrisonWall*> prisonWalls;
        std::vector<WallDirt*> wallDirts;
        std::vector<Statue*> statues;
        std::vector<Pellino*> pellinos;
        Closet* closetInUse = nullptr; ///< Where the hero hides, or hid last.
        /// What waits for the end of an object's effect, by object id.
        std::map<int, std::function<void()>> effectEnds;

        /// The room that a following monster came from, until it reaches a door that leads back there.
        int enemyFromRoomId = -1;

        engine::Vec2 cameraFocus{-1, -1};
        Character* cameraTarget = nullptr; ///< The monster that drives a scroll room.
        int loopIndex = 0;                 ///< Maps of a scroll room that have gone by.
        int goalNo = 0;
        int goalEventId = 0;
    };

    /// The stored state of an object that has been changed or moved, and has no more to say about it.
    static constexpr const char* kChanged = "1";

    /// The keywords that only this scene knows (MainSceneCommands.cpp).
    struct Commands;
    using Command = void (*)(MainScene& scene, const EventInfoEntity& step);
    /// Null for any other keyword.
    static Command findCommand(std::string_view keyword);

    // MainScene.cpp
    void createPopups();
    /// The popup in that member, which is made and added when it is first needed.
    template <class Popup>
    Popup* ensurePopup(Popup*& popup) {
        return ::ensurePopup(popup, this);
    }
    void showHintAfterVideo();
    /// What the item list or a question has left for this scene to start.
    void startUseEvent();
    void onKeyBack();
    /// Whether the player is reading something, during which monsters stand still and do not tire.
    bool isChaseSuspended() const;
    void payShareReward();

    // MainSceneInput.cpp
    void createControls();
    float getStickScale() const;
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled(const engine::Touch& touch);
    void examine(EventStartType start);
    void showTapRipple(engine::Vec2 location);
    void move();

    // MainSceneParty.cpp
    /// Adds a figure to `parent`, sorted by its cell whenever it comes to rest, and enters it in `charas`.
    Character* addActor(const CharaEntity& entity, engine::Node& parent);
    /// Takes it off the map, and out of `charas` unless another figure of that id has taken its entry.
    void removeActor(Character& actor);
    /// The node that holds the hero and the monsters, who in a scroll room walk from map to map.
    engine::Node& getStage() const;
    void createMyChara(int charaId);
    void placeHero(const Grid& cell);
    void onHeroMoved();
    void movePartner();

    // MainSceneView.cpp
    void createHeader();
    void moveCamera();
    /// Keeps the light around the hero, whose map lies at `mapPlace`, within the tiles of the room.
    void placeSpot(engine::Vec2 mapPlace, engine::Vec2 heroPlace);
    /// A cell belongs to the room where any layer differs from the corner, which is always out of play.
    static std::vector<engine::Rect> findCellRuns(const engine::TileMap& map);
    /// Also holds the room's own lights, over the light around the hero.
    void createSpotClip();
    /// To the cells of this map; without one the light may go anywhere.
    void confineSpot(const engine::TileMap* map);
    void recycleScrollMaps();
    void onTapMenu();
    void onTapHint();
    void onTapShare();
    /// Whether a room change, a cut-scene or a script's exit is under way, which the player may not interrupt.
    bool isInTransit() const { return isChangingRoom || isCinema || isAboutToLeave_; }

    // MainSceneMood.cpp
    void startRain(engine::Node*& node, const std::string& file, bool withMusic);
    void removeWeather();
    void initBgm();

    // MainSceneChase.cpp
    Character* createEnemy(CharaEntity entity);
    Grid enterByDoor(Character& monster, const Grid& fallback);
    Grid enterByRoomData(Character& monster, const Grid& fallback);
    void moveEnemy(float dt);
    /// Counts the monster's wait down. True when it is over.
    bool countDownWait(Character& monster, float dt);
    Grid getVornHome() const;
    void vornWeight(const Character& monster);
    void onCaught(const Character& monster, const std::string& victim);
    void sendMonstersAfterParty(int roomId);
    void escape();

    // MainSceneRoom.cpp
    /// Only while there is a hero.
    engine::TileMap& getRoomMap() const { return *room.tiledMaps.front(); }
    /// The room map's objects of that "name"; none in a room that could not be built.
    std::vector<RoomObject> getObjects(std::string_view name) const;
    /// The map of that number from the master data; null, and logged, when there is none.
    static engine::TileMap* loadMap(int tmxId);
    void initTiledData();
    /// A room whose map cannot be built is empty: the player is told that its data could not be loaded.
    void tellRoomNotBuilt();
    void createBackground();
    void createMaps();
    void createScrollMaps();
    void placeParty();
    void raiseCeilings();
    void clearRoom();
    /// Adds an object to the room map on `cell`, sorted as if it stood on `sortCell`.
    void placeObject(MapObject* object, const Grid& cell, const Grid& sortCell);
    MapObject* createMapObject(const Grid& grid, const TileEntity& tile);
    void createMapObject(const Grid& grid, int gid);

    // MainSceneWalls.cpp
    void searchWalls();
    void searchPlanes(const engine::TileMap& map);
    void eraseObjects(engine::TileMap& map);
    void eraseObject(const Grid& grid);

    // MainSceneDoors.cpp
    struct Doorway;
    void createEnter(const engine::TileMap& map);
    void createDoorway(const RoomObject& object);
    Door* createDoor(const Grid& grid, bool hidden);
    bool useDoorway(const Doorway& doorway, bool isPassable, bool isCheck);
    void unlockDoorway(const Doorway& doorway, const ItemEntity& key);
    /// What stands in the hero's way says so by an event; asked again while that is shown, it closes the window.
    void refuseWithEvent(int eventId, bool mayCloseTalk);

    // MainSceneTriggers.cpp
    void createAllEvent(const engine::TileMap& map);
    void createMine(const engine::TileMap& map);
    /// Starts the event of the first plate that answers that object or monster, arriving on `cell` heading `dir`.
    void pressPlate(const std::vector<Mine>& plates, const Grid& cell, direction dir, int objectId);

    // MainSceneChecks.cpp
    /// Registers a cell with the hero. It lasts until the room is left.
    EventCell& addEventCell(std::vector<Grid> grids, EventCell::Action action);
    /// The same for a cell that answers no steps, only the touch-down and the end of a tap.
    EventCell& addCheckCell(std::vector<Grid> grids, std::function<void(EventStartType)> action);
    /// The same for one that answers only the end of a tap.
    EventCell& addTapCell(std::vector<Grid> grids, std::function<void()> action);
    /// The same on an object's own cell and facing, behind its presence gate.
    EventCell& addGatedCell(const RoomObject& object, std::function<void()> action);
    void createCheck(const engine::TileMap& map);
    void createStandingChara(const RoomObject& object);
    void createLongCheck(const RoomObject& object);
    void createCheckObject(std::string_view name, const std::function<void(int id)>& action);

    // MainSceneItems.cpp
    void initItems();
    void pickUp(Item& item);

    // MainSceneScript.cpp
    bool issueStep(const EventInfoEntity& step) override;
    bool queueMovement(const EventInfoEntity& step);
    void openEntrance(int entranceId);
    void startFollowUp();
    void moveStack();
    /// Whether a script has steps queued or waits for a touch.
    bool isEventBusy();

    // MainSceneEffects.cpp
    /// Opens the cracks, stains and figures of that id, which know only one change.
    void changeScenery(int objectId);

    // MainSceneObjects.cpp
    struct ObjectLayer;
    /// Builds the map's named objects, then the pushables that scripts have pinned here, then its object tiles.
    void createObject(const engine::TileMap& map);
    /// Makes an object, lists it and places it, sorted as if it stood `sortShift` cells farther right.
    template <class Kind>
    Kind* addObject(std::vector<Kind*>& list, const Grid& cell, int sortShift = 0) {
        Kind* object = list.emplace_back(engine::create<Kind>());
        placeObject(object, cell, {cell.x + sortShift, cell.y});
        return object;
    }
    /// Whether the party has walked in from another room, and is not back from another screen.
    bool isComingFromRoom() const;
    void storeState(const MapObject& object, const std::string& state);
    /// Shows or hides the furniture that pitch darkness swallows.
    void showFurniture(bool visible);
    void createCandle(const Grid& cell);
    void examineCandle(Candle& candle);
    /// Ends the darkness and the puzzle of the candles, and starts the event.
    void restoreLight(int eventId);
    /// Null, and logged, for an unknown type.
    Curtain* createCurtain(const Grid& cell, int objectId, Curtain::Type type, bool isOpen);
    PrisonDoor* createPrisonDoor(const Grid& cell);
    void createPrisonWall(const Grid& cell, PrisonWall::WallType type);
    CrackWall* createCrack(const Grid& cell);
    CrackFloor* createCrackFloor(const Grid& cell);
    WallDirt* createWallDirt(const Grid& cell);
    Pellino* createPellino(const Grid& cell);
    Statue* createStatue(const Grid& cell, bool isLeft);

    // MainScenePushing.cpp
    Shelf* createShelf(const Grid& cell, int objectId, Shelf::Type type, bool isThree);
    Bed* createBed(const Grid& cell, int objectId, bool clean);
    /// Moves it to its stored cell, if it has one, and lets the hero push it.
    void setUpFurniture(Furniture& furniture, int objectId, std::function<void()> onPushed);
    Chair* createChair(const Grid& cell, engine::Size size, int objectId, Chair::Mode mode, bool isSave, bool isFreeze,
                       const std::string& csbName);
    /// Answers whether the hero's step goes ahead, which it does only up onto a chair that cannot move.
    bool pushChair(Chair& chair, EventCell& cell, bool mayCloseTalk);
    void sortMovedChair(Chair& chair) const;
    void storeChair(const Chair& chair, const std::string& state);
    /// From now on the object is built on that cell of that room, and no longer where its map has it.
    void pinChair(const Chair& chair, const Grid& cell, int roomId);

    // MainSceneCoins.cpp
    Coin* createCoin(const Grid& cell, bool isStrong, int coinState);
    void examineCoin(Coin& coin);
    void offerCoins(Coin& box);
    /// The reward of a coin spot, which is then recorded as taken.
    void payCoins(int coinId, int amount, bool isStrong);
    /// Asks once, after the player's first coin.
    void offerNotifications();

    // MainSceneHiding.cpp
    Closet* createCloset(const Grid& cell, Closet::Mode mode);
    void examineCloset(Closet& closet);
    /// The hero steps inside. The view that the first hiding in a room makes serves all later ones there.
    void changeInCloset(Closet* closet, Closet::Mode mode);
    void createInCloset(Closet::Mode mode);
    /// The monster that would find the hero.
    CharaEntity getSearcher() const;
    /// Once he is inside: he only peeks, has been seen going in, or sits out a search.
    void settleInCloset(Closet& closet);
    void peek(Closet& closet);
    void leaveCloset();
    /// From stepping into a hiding place until being out again.
    bool isHiding() const;
    /// While a monster searches the room for the hidden hero.
    bool isBeingSearchedFor() const;
    void removeInCloset();

    // MainScenePlayers.cpp
    void listenForPlayers();
    void stopListeningForPlayers();
    void movePlayers();
    Character* createOtherPlayer(const std::string& name, const Grid& cell);

    engine::Node* sceneCsb = nullptr;
    engine::Node* spotNode = nullptr;    ///< The light around the hero in a dark room.
    engine::Node* spotClip_ = nullptr;   ///< Confines that light to the room's cells.
    engine::Node* roomLights_ = nullptr; ///< Above that light, within the same cells.
    engine::Node* darkNode_ = nullptr;
    engine::Node* headerNode = nullptr;
    engine::Node* tutorialNode = nullptr;
    engine::Node* backgroundSprite = nullptr;
    bool isShowMenu = true;

    PopupHint* hintPopup = nullptr;
    PopupHintAlert* hintAlertPopup = nullptr;
    PopupLongTap* longTapPopup = nullptr;
    PopupGacha* gachaPopup = nullptr;
    PopupCommon* commonPopup = nullptr;
    PopupCoinAlert* coinAlertPopup = nullptr;
    CSPopupShare* sharePopup = nullptr; ///< Only while one is open.

    GamePad* gamePad = nullptr;
    bool isTouching = false; ///< A touch that may steer the hero is held.
    bool isSkipTap = false;  ///< The touch-down has answered this touch already.
    std::function<void()> onNextTouchCB;

    Room room;
    engine::Ref<Character> myChara;
    engine::Ref<Character> partner;
    std::vector<engine::Ref<Character>> enemies;
    std::map<int, engine::Ref<Character>> charas;      ///< Whom scripts can address, by character id.
    std::shared_ptr<std::vector<Others>> otherPlayers; ///< The latest report of each, in order of first arrival.
    std::map<std::string, engine::Ref<Character>> otherCharas;
    InCloset* inCloset = nullptr;

    Darkness darknessLevel = Darkness::Normal;
    int roomDarkness = 0;
    int candleEventId = 0;
    engine::Node* rainNode = nullptr;
    engine::Node* coldNode = nullptr;
    engine::Node* thunderNode = nullptr;
    engine::Node* rainThunderNode = nullptr;

    bool isCinema = false;
    bool isWaitingEffect = false; ///< The script waits for an object's animation.
    bool isClosetBonus = false;
    bool isEscapePending = false; ///< The monsters leave at the next frame.
    bool isChangingRoom = false;
    bool isAboutToLeave_ = false; ///< A script has asked for another screen, and this one lingers for a moment.
    bool isLeaving_ = false;
};
