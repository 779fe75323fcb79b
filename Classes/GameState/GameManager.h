#pragma once

#include "DataModel/AppEntities.h"
#include "DataModel/EventEntities.h"
#include "DataModel/PlayerEntities.h"
#include "DataModel/WorldEntities.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Scene/SceneType.h"
#include "Utils/Grid.h"
#include "Utils/ValueMapUtil.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Bed;
class Chair;
class CommonService;
class CrackFloor;
class CrackWall;
class Curtain;
class EventService;
class PrisonDoor;
class RankAPIClient;
class Shelf;

/// Every language without a mode of its own is shown in Japanese.
enum class LangMode { Japanese = 0, English = 1, SimplifiedChinese = 2, TraditionalChinese = 3, Korean = 4 };

enum class SpeedRate { Normal = 1, Triple = 3, Quintuple = 5, Beginner = 7 };

enum class SaveSceneMode { Load = 0, Save = 1, SaveAfterClear = 2 };

/// The page of the debug screen.
enum class DebugMode { Settings = 0, Items = 1, Rooms = 2, Events = 3, WorldMap = 4 };

/// The state of the game: the master data in memory, the player's records and the progress of the game being played.
/// Only the saving operations write to the database. Game thread only.
class GameManager {
public:
    /// The `UseEventId` that makes the hero say that the chosen item is of no use here.
    static constexpr int kCannotUseItem = -1;
    /// The save id under which `savePlayerData` writes what belongs to no slot.
    static constexpr int kNoSlot = 0;

    /// Who caught the player (a character id), and the name of the death animation.
    using Killer = std::pair<int, std::string>;

    enum class KeyObjectUpdate { Refused = 0, Appended = 1, Updated = 2 };

    // ---- Lifetime and services ----

    /// Reads the player's records, so their tables must exist.
    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    /// The game's one state, made by the first call and never destroyed.
    static GameManager* getInstance();
    /// Whether `init` has run to its end.
    static bool IsInit();

    /// Makes the services, chooses the language and reads the master data. It may run again, and keeps the player's
    /// records and progress then.
    void init();
    /// Called when the clock has been checked; there is nothing to catch up on.
    void backFromTheBackground() {}

    /// The services are null until `init`.
    CommonService* getCommonSvc() const { return CommonSvc; }
    void setCommonSvc(CommonService* service);
    RankAPIClient* getRankAPICli() const { return RankAPICli; }
    void setRankAPICli(RankAPIClient* client);
    EventService* getEventSvc() const { return EventSvc; }
    void setEventSvc(EventService* service);

    // ---- Words, parameters and language ----

    void initLangMode();
    /// The language that `initLangMode` would choose now.
    static LangMode deviceLangMode();
    LangMode getLangMode() const { return langMode_; }
    /// What follows the name of a localised column in the current language.
    std::string getPrefix() const;
    /// A missing key gives a text that says so.
    std::string getWord(std::string_view key) const;
    /// The word of that key where one exists, else the text as it stands: for names that master data keeps in one
    /// language, such as those of areas and entrances.
    std::string getWordOr(std::string_view text) const;
    /// This platform's variant of a word: a link or an advertisement id.
    std::string getWordByOS(std::string_view key) const;
    /// A missing key gives 0.
    float getParam(std::string_view key) const;
    /// A parameter that is an id, a count or a price, cut toward zero.
    int getIntParam(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> wordMap;
    ParameterMap paramMap;

    // ---- Master data ----

    /// Reads every master table but the lines and sounds. Lists are replaced; maps keep the ids that have gone.
    void initData();
    /// Reads the lines and sounds, and gives the steps their choices and puzzle pieces.
    void initEvent();
    /// Reads the characters afresh, which undoes what a game did to them.
    void initCharaData();
    /// False while the last read of some master table ended early: the installed master data is damaged.
    bool isMasterDataWhole() const { return damagedMasterTables_.empty(); }

    /// An id below 1 is the current room; an unknown one gives room 1.
    RoomEntity getRoom(int roomId) const;
    /// An unknown name gives a record with id 0.
    TileEntity getTileByName(std::string_view name) const;
    /// The first entrance of the area for which the current game has a record decides.
    bool isAreaOpen(int areaId) const;
    std::vector<EventPuzzleEntity> getPuzzleInfo(int puzzleId) const;
    std::vector<EventInfoEntity> getRoomEvents(int eventId) const;
    std::vector<EventInfoEntity> getQuestionEvents(int eventId) const;
    std::vector<ScrollMapEntity> getScrollMapsById(int roomId) const;
    bool isScrollMap(int roomId) const;
    bool isScrollMap() const { return isScrollMap(RoomId); }
    /// The first accepted answer, or the empty text. An id below 1 is the current question.
    std::string getAnswer(int questionId) const;
    /// An id below 1 is the mask that the player wears; an unknown one gives mask 1.
    CharaEntity getCharaByMaskId(int maskId);

    // Lists are in table order, maps are keyed by id.
    std::vector<EventInfoEntity> eventInfoList;
    std::vector<EventQuestionActionEntity> eventQuestionList;
    std::vector<EventPuzzleEntity> puzzleList;
    std::vector<MonologueEntity> monologueList;
    std::vector<TileEntity> tileList;
    std::vector<ScrollMapEntity> scrollMapList;
    std::vector<TmxEntity> tmxList; ///< The map with id n stands at position n - 1.
    std::vector<MozeniEntity> mozeniList;
    std::vector<LocalPushEntity> localPushList;
    std::vector<BannerEntity> bannerList;
    std::map<int, TalkEntity> talkMap;
    std::map<int, SoundEntity> soundMap;
    std::map<int, QuestionEntity> questionMap;
    std::map<int, AnswerEntity> answerMap;
    std::map<int, CombineEntity> combineMap;
    std::map<int, HintEntity> hintMap;
    std::map<int, LongTapEntity> longTapMap;
    std::map<int, DeadEntity> deadMap;
    std::map<int, RoomEntity> roomMap;
    std::map<int, AreaEntity> areaMap;
    std::map<int, ItemEntity> itemMap;
    std::map<int, MaskEntity> maskMap;
    std::map<int, CharaEntity> charaMap;
    std::map<int, StoryEntity> storyMap;

    // ---- Passability of the current room ----

    /// Whether a wall, a plane or a piece of furniture blocks the step. The chair `movingObjectId` never does.
    bool isExistsWall(const Grid& target, const Grid& from, bool skipChairs, int movingObjectId) const;
    /// Whether a one-way cell on `target` forbids entering it from there.
    bool isExistsPlane(const Grid& target, const Grid& from) const;
    /// `extra`, followed by the cells that a monster's path avoids. Unlike `isExistsWall` it knows nothing of planes
    /// and prison doors, and counts curtains whether they are open or not.
    std::vector<Grid> getWalls(std::vector<Grid> extra) const;
    /// Moves the walls of one piece of a scrolling room down by `distance` rows.
    void updateWallsGridInLoop(int pieceIndex, int distance);
    /// Empties all the lists below. Whoever discards the room's nodes calls it.
    void clearRoom();

    // The room fills these while it is built, and its nodes own the objects.
    std::map<int, std::vector<Grid>> loopWallMap; ///< The wall cells of each piece; an ordinary room has only piece 0.
    std::map<int, std::map<int, Grid>> wallGridMap; ///< The same cells by column, then row.
    std::vector<Grid> planeList;                    ///< One-way cells: one that faces up cannot be entered from above.
    std::vector<Chair*> chairList;
    std::vector<Shelf*> shelfList;
    std::vector<Bed*> bedList;
    std::vector<PrisonDoor*> prisonDoorList;
    std::vector<Curtain*> curtainList;
    std::vector<CrackWall*> crackWallList;
    std::vector<CrackFloor*> crackFloorList;

    // ---- Progress of the current game. An id below 1 is never found and never recorded. ----

    bool isPassedEvent(int eventId) const;
    void updatePlayerEvent(int eventId, int state);
    /// Marks the event as passed, in memory.
    void saveEvent(int eventId) { updatePlayerEvent(eventId, PlayerEventEntity::kPassed); }
    void nosaveEvent(int eventId) { updatePlayerEvent(eventId, PlayerEventEntity::kNotPassed); }

    /// A character id below 1 accepts any holder.
    bool isGotItem(int itemId, int charaId) const;
    bool isGotOrUsedItem(int itemId, int charaId) const;
    /// In the order in which they were first recorded, discarded ones too.
    const std::vector<PlayerItemEntity>& getItems() const { return items_; }
    /// A character id below 1 is the leader. An item has one holder at a time.
    void updateItem(int itemId, PlayerItemEntity::State state, int charaId);

    /// The party alone takes any id, 0 too.
    void addParty(int charaId);
    void leaveParty(int charaId);
    /// The first member, or the story's hero while there are no party records; else a record with id 0.
    CharaEntity getLeader() const;
    /// Those who have left are listed too. Without any record the leader joins first.
    std::vector<PlayerPartyEntity> getParty();

    /// `size` and `csbName` count only for a new record.
    KeyObjectUpdate updateKeyObject(int objectId, const std::string& value, const Grid& cell, engine::Size size,
                                    const std::string& csbName);
    KeyObjectUpdate updateKeyObject(int objectId, const std::string& value, const Grid& cell, const Grid& pinCell,
                                    int pinRoomId, int pinMode, int pinHeavy, int pinEvent, int pinIsSave,
                                    int pinIsFreeze);
    void eraseKeyObject(int objectId);
    bool isExistKeyObjectValue(int objectId) const;
    /// This and the like getters answer an all-zero record when there is none.
    PlayerKeyObjectEntity getKeyObjectValue(int objectId) const;
    /// Erased records are among them, with `object_id` 0.
    const std::vector<PlayerKeyObjectEntity>& getKeyObjects() const { return keyObjects_; }

    PlayerLongTapEntity getPlayerLongTapEntity(int longTapId) const;
    void updatePlayerLongTapEntity(const PlayerLongTapEntity& record);
    PlayerAreaEntranceEntity getPlayerAreaEntranceEntity(int entranceId) const;
    void updatePlayerAreaEntranceEntity(const PlayerAreaEntranceEntity& record);

    void updateKiller(int charaId, std::string animation) { killer_ = {charaId, std::move(animation)}; }
    Killer getKiller() const { return killer_; }
    void updateKilledName(std::string name) { killedName_ = std::move(name); }
    /// The leader's name unless another victim was recorded.
    std::string getKilledName() const;

    SpeedRate getSpeedRate() const { return speedRate_; }
    /// Also sets `MinLength` for that rate.
    void updateSpeedRate(SpeedRate rate);
    /// A number that is no speed rate selects the normal one.
    void changeSpeed(int speed);

    /// No direction for anything but the four facings.
    static direction getReverseDir(direction dir);
    static direction getRandomDir();
    bool isInEnemyRoom() const { return RoomId == LastEnemyRoomId; }

    /// The monsters that follow the party into the next room.
    std::vector<CharaEntity> followingEnemies;

    // ---- Progress across all games ----

    PlayerUnlockStoryEntity getPlayerUnlockStoryEntity(int storyId) const;
    void updatePlayerUnlockStory(const PlayerUnlockStoryEntity& record);

    /// Gives the player the mask.
    void getMask(int maskId);
    bool isGotMask(int maskId) const;
    bool isExistsNoGetMasks(const std::vector<int>& maskIds) const;
    /// Whether a mask is still to be had and the player can pay for a draw. The gacha badges show it.
    bool canDrawNewMask() const;
    /// Whether sharing would earn today's reward. The share badges show it.
    bool isShareRewardOpen() const { return IsValidTime && !playerEntity_.is_daily_shared; }

    /// Records that the coin was picked up just now.
    void getCoin(int coinId, bool comesBack);
    /// One of `PlayerCoinEntity`'s states. A coin whose time has passed comes back here, if the clock can be trusted.
    int getCoinState(int coinId);

    // ---- New games, saving and loading ----
    //
    // The operations that answer a bool say whether they succeeded. A table that could not be read is never overwritten
    // with what is in memory: the write fails instead.

    /// Forgets the current game.
    void resetData();
    /// Gives the coming game a data number that no earlier one had.
    void takeNewDataNum() { NewDataNum = ++playerEntity_.new_data_number; }
    /// Starts a story, after `resetData`. An unknown id gives story 1.
    void initPlayer(int storyId, std::string playerName);

    /// Reads the slots again; slot n stands at position n - 1. When the read fails, the list stays as it was.
    std::vector<PlayerSaveDataEntity> getPlayerSaves();
    /// The first half of a save, in memory: counts it and describes the current game in the slot `record.id`, which is
    /// an existing slot or the next one.
    bool savePlayerSaveData(PlayerSaveDataEntity record);
    /// The second half: writes everything but masks and coins, wholly or not at all. A failure undoes the first half.
    /// With `kNoSlot` the progress stored in the slots stays as it is.
    bool savePlayerData(int saveId);
    bool savePlayerEntityData();
    bool savePlayerCoins();
    bool savePlayerMasks();
    /// Writes `DeadCount` into every slot of the current game and reports the game over to the analytics.
    bool saveGameOverCount();

    /// Each replaces one list of the current game by the slot's. After a failure no slot can be saved until that list
    /// has been loaded or the game reset.
    bool loadEvent(int saveId);
    bool loadItem(int saveId);
    bool loadParty(int saveId);
    bool loadKeyObject(int saveId);
    bool loadLongTap(int saveId);
    bool loadAreaEntrance(int saveId);

    /// One slot's part of every per-game table.
    struct SlotRecords {
        std::vector<PlayerPartyEntity> party;
        std::vector<PlayerEventEntity> events;
        std::vector<PlayerItemEntity> items;
        std::vector<PlayerLongTapEntity> longTaps;
        std::vector<PlayerAreaEntranceEntity> areaEntrances;
        std::vector<PlayerKeyObjectEntity> keyObjects;
    };
    /// Reads a slot without changing the current game. Nothing unless every table could be read whole.
    std::optional<SlotRecords> readSlot(int saveId) const;
    /// Makes them the current game's lists, as the operations above do together.
    void loadSlot(SlotRecords records);

    /// What a table is to hold after saving into the slot: the other slots' rows, then the current game's. Nothing when
    /// the table cannot be read. For `kNoSlot` all lists but the party's are empty.
    std::optional<std::vector<PlayerEventEntity>> getPlayerEventAll(int saveId) const;
    std::optional<std::vector<PlayerItemEntity>> getPlayerItemAll(int saveId) const;
    std::optional<std::vector<PlayerPartyEntity>> getAllPartyList(int saveId) const;
    std::optional<std::vector<PlayerKeyObjectEntity>> getKeyObjectAll(int saveId) const;
    std::optional<std::vector<PlayerLongTapEntity>> getPlayerLongTapAll(int saveId) const;
    std::optional<std::vector<PlayerAreaEntranceEntity>> getPlayerAreaEntranceAll(int saveId) const;

    // ---- Scores and rankings ----

    /// 1, 2 or 3 for the normal, triple and quintuple rate; 1 for any other.
    static int getRankingId(SpeedRate rate);
    int getRankingId() const { return getRankingId(speedRate_); }
    /// An unknown id, or a rate that is not ranked, gives an all-zero record.
    PlayerRankingEntity getPlayerRanking(int rankingId);
    PlayerRankingEntity getPlayerRanking(SpeedRate rate);
    PlayerRankingEntity getPlayerRanking() { return getPlayerRanking(getRankingId()); }
    void updatePlayerRanking(const PlayerRankingEntity& record);
    bool isCleard(int rankingId) { return getPlayerRanking(rankingId).best_score > 0; }
    /// The player's id at the ranking server, made up at the first call.
    std::string getVantleUID();
    /// Scores a clear of the ranked story and sends a new best score. The answer, good or bad, saves with `kNoSlot`.
    void sendScore();
    /// Whether the latest clear raised a best score.
    bool isNewBestScore() const { return isNewBestScore_; }
    /// Sends the scores whose sending failed before, and writes the player record.
    void resendScore();

    // ---- Advertisements ----

    /// Uses up `IsEnableFullScreenAd` and draws lots.
    bool isEnableFullScreenAd();
    /// Draws lots for an interstitial; a yes restarts `InstiInterval`.
    bool isEnableInsti(kSceneType scene);
    /// Opens the other app, or else its page in the store.
    static void openOtherGameIfInstalled(const std::string& packageName, const std::string& storeUrl);
    /// The same for sibling app 1 or 2, which the word table names.
    void openSiblingApp(int number) const;

    /// Cleared only by a rewarded video that was watched to its end.
    bool movieAdPlaying = true;
    /// "nativeTitle" and "nativeDesc" of the last in-feed advertisement.
    std::map<std::string, std::string> nativeAdTexts;

    // ---- The player and the game being played ----

    /// In memory; `savePlayerEntityData` writes it.
    const PlayerEntity& getPlayerEntity() const { return playerEntity_; }
    void setPlayerEntity(PlayerEntity value) { playerEntity_ = std::move(value); }
    /// For changing a member or two in place.
    PlayerEntity& editPlayerEntity() { return playerEntity_; }
    /// Reads the player's records again, as from a database file that has taken the place of the one read before.
    void reloadPlayerRecords();
    const StoryEntity& getPlayerStory() const { return PlayerStory; }
    void setPlayerStory(StoryEntity value) { PlayerStory = std::move(value); }
    /// The number that ties save slots to this game.
    int getNewDataNum() const { return NewDataNum; }
    void setNewDataNum(int value) { NewDataNum = value; }
    int getRoomId() const { return RoomId; }
    void setRoomId(int value) { RoomId = value; }
    /// The door through which the party entered the room.
    int getDoorId() const { return DoorId; }
    void setDoorId(int value) { DoorId = value; }
    /// The entrance chosen on the world map; id 0 when none is pending.
    const AreaEntranceEntity& getEntrance() const { return Entrance; }
    void setEntrance(AreaEntranceEntity value) { Entrance = std::move(value); }
    /// The hero's cell and facing.
    Grid getCurGrid() const { return CurGrid; }
    void setCurGrid(Grid value) { CurGrid = value; }
    /// The character who follows the hero, or 0.
    int getPartnerId() const { return PartnerId; }
    void setPartnerId(int value) { PartnerId = value; }
    int getQuestionId() const { return QuestionId; }
    void setQuestionId(int value) { QuestionId = value; }
    /// The hint group that the hint popup shows.
    int getCurHintId() const { return CurHintId; }
    void setCurHintId(int value) { CurHintId = value; }
    int getHintProgress() const { return HintProgress; }
    void setHintProgress(int value) { HintProgress = value; }
    int getDarkness() const { return Darkness; }
    void setDarkness(int value) { Darkness = value; }
    /// Whether the menu offers the world map.
    bool getIsEnableMap() const { return IsEnableMap; }
    void setIsEnableMap(bool value) { IsEnableMap = value; }
    /// In seconds.
    float getPlayTime() const { return PlayTime; }
    void setPlayTime(float value) { PlayTime = value; }
    int getWalkCount() const { return WalkCount; }
    void setWalkCount(int value) { WalkCount = value; }
    int getSaveCount() const { return SaveCount; }
    void setSaveCount(int value) { SaveCount = value; }
    int getDeadCount() const { return DeadCount; }
    void setDeadCount(int value) { DeadCount = value; }
    int getClearCount() const { return ClearCount; }
    void setClearCount(int value) { ClearCount = value; }
    /// The room in which the last chase began.
    int getLastEnemyRoomId() const { return LastEnemyRoomId; }
    void setLastEnemyRoomId(int value) { LastEnemyRoomId = value; }
    /// Seconds until the monster comes out; the scenes count it down to -1.
    float getEnemyInterval() const { return EnemyInterval; }
    void setEnemyInterval(float value) { EnemyInterval = value; }
    const std::string& getBgmPath() const { return BgmPath; }
    void setBgmPath(std::string value) { BgmPath = std::move(value); }
    /// Played again when a monster follows through the door.
    const std::string& getLastDoorSe() const { return LastDoorSe; }
    void setLastDoorSe(std::string value) { LastDoorSe = std::move(value); }
    /// Pixels beyond which a touch is a drag.
    float getMinLength() const { return MinLength; }
    void setMinLength(float value) { MinLength = value; }

    // ---- What one screen leaves for the next ----

    /// Where back buttons return to.
    kSceneType getBeforeScene() const { return BeforeScene; }
    void setBeforeScene(kSceneType value) { BeforeScene = value; }
    SaveSceneMode getSaveSceneMode() const { return saveSceneMode_; }
    void setSaveSceneMode(SaveSceneMode value) { saveSceneMode_ = value; }
    /// The event that the room starts on entry; 0 for none, or `kCannotUseItem`.
    int getUseEventId() const { return UseEventId; }
    void setUseEventId(int value) { UseEventId = value; }
    int getUseItemId() const { return UseItemId; }
    void setUseItemId(int value) { UseItemId = value; }
    bool getIsNoBackBtnInWorldMap() const { return IsNoBackBtnInWorldMap; }
    void setIsNoBackBtnInWorldMap(bool value) { IsNoBackBtnInWorldMap = value; }
    bool getIsNoHideTalkWindowInQuestion() const { return IsNoHideTalkWindowInQuestion; }
    void setIsNoHideTalkWindowInQuestion(bool value) { IsNoHideTalkWindowInQuestion = value; }
    bool getIsFromMenu() const { return IsFromMenu; }
    void setIsFromMenu(bool value) { IsFromMenu = value; }
    /// Whether the device's clock agrees with the server's.
    bool getIsValidTime() const { return IsValidTime; }
    void setIsValidTime(bool value) { IsValidTime = value; }
    /// Whether the title screen is to complain about the clock.
    bool getIsEnableShowTimePop() const { return IsEnableShowTimePop; }
    void setIsEnableShowTimePop(bool value) { IsEnableShowTimePop = value; }
    /// A permission that `isEnableFullScreenAd` uses up.
    bool getIsEnableFullScreenAd() const { return IsEnableFullScreenAd; }
    void setIsEnableFullScreenAd(bool value) { IsEnableFullScreenAd = value; }
    /// Seconds until the next interstitial may show; the scenes count it down to -1.
    float getInstiInterval() const { return InstiInterval; }
    void setInstiInterval(float value) { InstiInterval = value; }
    const std::string& getCurAppVersion() const { return CurAppVersion; }
    void setCurAppVersion(std::string value) { CurAppVersion = std::move(value); }

    // ---- Developer switches ----

    DebugMode getDebugMode() const { return debugMode_; }
    void setDebugMode(DebugMode value) { debugMode_ = value; }
    int getDebugEnemyId() const { return DebugEnemyId; }
    void setDebugEnemyId(int value) { DebugEnemyId = value; }
    bool getIsDebugSkipCinemaAndMonologue() const { return IsDebugSkipCinemaAndMonologue; }
    void setIsDebugSkipCinemaAndMonologue(bool value) { IsDebugSkipCinemaAndMonologue = value; }
    bool getIsDebugSkipMovie() const { return IsDebugSkipMovie; }
    void setIsDebugSkipMovie(bool value) { IsDebugSkipMovie = value; }
    bool getIsDebugShowWall() const { return IsDebugShowWall; }
    void setIsDebugShowWall(bool value) { IsDebugShowWall = value; }
    bool getIsShowDebugEventLog() const { return IsShowDebugEventLog; }
    void setIsShowDebugEventLog(bool value) { IsShowDebugEventLog = value; }
    bool getIsShowDebugRoomName() const { return IsShowDebugRoomName; }
    void setIsShowDebugRoomName(bool value) { IsShowDebugRoomName = value; }
    bool getIsAlwaysInsti() const { return IsAlwaysInsti; }
    void setIsAlwaysInsti(bool value) { IsAlwaysInsti = value; }

private:
    static constexpr int kDefaultDarkness = 128;
    static Killer defaultKiller() { return {5, "dead"}; }

    /// What `savePlayerSaveData` has changed, for a save that then fails.
    struct SlotsBeforeSave {
        std::vector<PlayerSaveDataEntity> slots;
        int saveCount = 0;
    };

    void loadPlayerRecords();
    /// Reads a table that is held whole in memory, and remembers whether that worked.
    template <class Record>
    void loadWhole(std::vector<Record>& records);
    template <class Record>
    bool saveWhole(const std::vector<Record>& records) const;
    template <class Record>
    bool loadFromSlot(int saveId, std::vector<Record>& records);
    void replayParty(const std::vector<PlayerPartyEntity>& records);
    /// False, with a log line, for a table whose last read failed.
    bool mayRewrite(const char* table) const;
    bool writeGame(int saveId) const;
    bool isWallTile(const Grid& cell) const;
    void forgetRoomObjects();
    void restoreCharaNames();
    StoryEntity storyOrFirst(int storyId) const;
    int itemState(int itemId, int charaId) const;
    KeyObjectUpdate placeKeyObject(int objectId, const std::string& value, const Grid& cell);
    void createRankingsIfMissing();
    /// The record itself, appended if there is none.
    PlayerRankingEntity& rankingRecord(int rankingId);
    void storeRankOnceKnown(int rankingId);

    engine::Ref<CommonService> CommonSvc;
    engine::Ref<RankAPIClient> RankAPICli;
    engine::Ref<EventService> EventSvc;
    LangMode langMode_ = LangMode::Japanese;

    std::vector<PlayerEventEntity> events_;
    std::vector<PlayerItemEntity> items_;
    std::vector<PlayerPartyEntity> party_;
    std::vector<PlayerKeyObjectEntity> keyObjects_;
    std::vector<PlayerLongTapEntity> longTaps_;
    std::vector<PlayerAreaEntranceEntity> areaEntrances_;
    Killer killer_ = defaultKiller();
    std::string killedName_;
    SpeedRate speedRate_ = SpeedRate::Normal;
    bool isNewBestScore_ = false;
    bool isFarCharaIdTold_ = false; ///< The gaps of a character table with a far id are left empty, and said so once.

    std::vector<PlayerSaveDataEntity> slots_;
    std::vector<PlayerMaskEntity> masks_;
    std::vector<PlayerCoinEntity> coins_;
    std::vector<PlayerRankingEntity> rankings_;
    std::vector<PlayerUnlockStoryEntity> unlockedStories_;

    std::set<std::string_view> unreadTables_;        ///< Held whole in memory, but their last read failed.
    std::set<std::string_view> failedLoads_;         ///< Tables whose part of the current game could not be loaded.
    std::set<std::string_view> damagedMasterTables_; ///< Master tables whose last read ended early.
    std::optional<SlotsBeforeSave> slotsBeforeSave_;

    PlayerEntity playerEntity_;
    StoryEntity PlayerStory;
    int NewDataNum = 0;
    int RoomId = 5;
    int DoorId = 1;
    AreaEntranceEntity Entrance;
    Grid CurGrid;
    int PartnerId = 0;
    int QuestionId = 1;
    int CurHintId = 1;
    int HintProgress = 0;
    int Darkness = kDefaultDarkness;
    bool IsEnableMap = true;
    float PlayTime = 0;
    int WalkCount = 0;
    int SaveCount = 0;
    int DeadCount = 0;
    int ClearCount = 0;
    int LastEnemyRoomId = 0;
    float EnemyInterval = 200;
    std::string BgmPath;
    std::string LastDoorSe;
    float MinLength = 50;

    kSceneType BeforeScene = kSceneType::Logo;
    SaveSceneMode saveSceneMode_ = SaveSceneMode::Load;
    int UseEventId = 0;
    int UseItemId = 0;
    bool IsNoBackBtnInWorldMap = false;
    bool IsNoHideTalkWindowInQuestion = false;
    bool IsFromMenu = false;
    bool IsValidTime = true;
    bool IsEnableShowTimePop = false;
    bool IsEnableFullScreenAd = false;
    float InstiInterval = -1;
    std::string CurAppVersion = "0.0.0";

    DebugMode debugMode_ = DebugMode::Settings;
    int DebugEnemyId = 5;
    bool IsDebugSkipCinemaAndMonologue = false;
    bool IsDebugSkipMovie = false;
    bool IsDebugShowWall = false;
    bool IsShowDebugEventLog = false;
    bool IsShowDebugRoomName = false;
    bool IsAlwaysInsti = false;
};
