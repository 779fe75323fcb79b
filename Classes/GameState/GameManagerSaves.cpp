// New games, saving and loading.

#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Core/Log.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Utils/RecordLists.h"
#include "Utils/TimeUtil.h"

namespace {

/// The character whose games the analytics tell apart by speed rate.
constexpr int kMainHeroId = 1;
/// Blank characters fill the gaps of the character table only while its largest id is within this many of its row
/// count: a single far id would otherwise stand for millions of them.
constexpr std::int64_t kMostBlankCharacters = 10'000;

// An id below 1 stands for a save outside the slots: writeGame then puts no events, items, key
// objects, long presses or entrances into it.
bool isSlot(int saveId) {
    return saveId >= 1;
}

/// All of a table, or nothing.
template <class Record>
std::optional<std::vector<Record>> readTable() {
    // The rows of a failed read are thrown away and not passed on, because a save that was merged
    // from half a table would erase the other half.
    std::vector<Record> records;
    if (PlayerDAO<Record>::getInstance()->getAllEntityDataList(records)) return records;
    engine::logError("The table %s cannot be read", Record::kTableName);
    return std::nullopt;
}

// Keeps two cases apart: no value means that the table could not be read, an empty list that the
// slot has no rows in it.
template <class Record>
std::optional<std::vector<Record>> slotPart(int saveId) {
    auto records = readTable<Record>();
    if (records) records = KTUtils::selectBy(*records, &Record::save_id, saveId);
    return records;
}

// The result replaces the whole table, so the rows of the other slots have to be in it. With 3
// rows for slot 1 and 2 for slot 2, saving 4 records to slot 2 gives 7 rows: the 3 of slot 1, then
// the 4 new ones.
template <class Record>
std::optional<std::vector<Record>> mergeIntoTable(int saveId, const std::vector<Record>& current) {
    auto records = readTable<Record>();
    if (!records) return std::nullopt;
    std::erase_if(*records, [saveId](const Record& record) { return record.save_id == saveId; });
    // The slot number is written to the appended copy, so the records in memory keep the save_id
    // they had.
    for (const Record& record : current) records->emplace_back(record).save_id = saveId;
    return records;
}

template <class Record>
std::optional<std::vector<Record>> mergeSlotIntoTable(int saveId, const std::vector<Record>& current) {
    // For a save outside the slots the result is an empty list and not a missing value:
    // SavedTables takes it as a success and leaves the table out.
    return isSlot(saveId) ? mergeIntoTable(saveId, current) : std::vector<Record>();
}

template <class Record>
std::vector<TypedRow> rowsOf(const std::vector<Record>& records) {
    std::vector<TypedRow> rows;
    rows.reserve(records.size());
    for (const Record& record : records) rows.push_back(record.convertToMap());
    return rows;
}

/// Gathers the tables of one save.
class SavedTables {
public:
    explicit SavedTables(int saveId) : saveId_(saveId) {}

    /// False when the content is unknown. Saving a slot empties a table without records; any other save leaves it out.
    template <class Record>
    bool add(const std::optional<std::vector<Record>>& records) {
        // In a slot, an empty list is an answer in itself: a player who has lost all items must
        // not find the old rows again after loading.
        if (records && (isSlot(saveId_) || !records->empty())) {
            tables_.push_back({PlayerDAO<Record>::getInstance(), rowsOf(*records)});
        }
        return records.has_value();
    }

    // Rows merged from several slots can carry the same id, so they are numbered anew from 1.
    // Nothing may therefore hold on to such an id across saves. The slot list goes through add
    // instead, because its ids are the slot numbers.
    template <class Record>
    bool addRenumbered(std::optional<std::vector<Record>> records) {
        if (!records) return false;
        int id = 0;
        for (Record& record : *records) record.id = ++id;
        return add(records);
    }

    const std::vector<SqliteDAO::TableContent>& tables() const { return tables_; }

private:
    // Used only to tell a slot from another save; the rows already carry their save_id when they
    // arrive.
    int saveId_;
    std::vector<SqliteDAO::TableContent> tables_;
};

} // namespace

// ---- Tables that are held whole in memory ----

template <class Record>
void GameManager::loadWhole(std::vector<Record>& records) {
    if (auto stored = readTable<Record>()) {
        // Replaced only after a complete read. On a failure the list in memory stays as it is and
        // the table is barred from being written until a later read succeeds.
        records = std::move(*stored);
        unreadTables_.erase(Record::kTableName);
    } else {
        unreadTables_.insert(Record::kTableName);
    }
}

template <class Record>
bool GameManager::saveWhole(const std::vector<Record>& records) const {
    // An empty list is reported as saved without touching the table, so this way cannot be used to
    // empty one.
    if (records.empty()) return true;
    return mayRewrite(Record::kTableName) &&
           PlayerDAO<Record>::getInstance()->insertMultipleRecords(rowsOf(records), true) == 0;
}

// Guards tables that are written as a whole: a list whose read failed may lack stored rows, and
// writing it would erase them.
bool GameManager::mayRewrite(const char* table) const {
    if (!unreadTables_.contains(table)) return true;
    engine::logError("The table %s is not written, since it could not be read", table);
    return false;
}

void GameManager::loadPlayerRecords() {
    // Unlike loadWhole, a good read does not take the name off the set again; reloadPlayerRecords
    // clears the set first for that reason.
    if (!PlayerDAO<PlayerEntity>::getInstance()->getEntityDataById(PlayerEntity::kRowId, playerEntity_)) {
        unreadTables_.insert(PlayerEntity::kTableName);
    }
    loadWhole(slots_);
    loadWhole(masks_);
    loadWhole(coins_);
    loadWhole(rankings_);
    loadWhole(longTaps_); // These two are every slot's until a game is started or loaded.
    loadWhole(areaEntrances_);
    loadWhole(unlockedStories_);
}

void GameManager::reloadPlayerRecords() {
    // Lifts the bar on each table before trying again; the reads that still fail put their names
    // back.
    unreadTables_.clear();
    loadPlayerRecords();
}

std::vector<PlayerSaveDataEntity> GameManager::getPlayerSaves() {
    // Reads the table anew, so slot changes that are only in memory are lost when the read
    // succeeds. It should not be called between savePlayerSaveData and savePlayerData.
    loadWhole(slots_);
    return slots_;
}

bool GameManager::savePlayerEntityData() {
    // The player's row is written only if it could be read, so that default values do not replace
    // the stored ones.
    return mayRewrite(PlayerEntity::kTableName) && PlayerDAO<PlayerEntity>::getInstance()->updateData(playerEntity_);
}

bool GameManager::savePlayerCoins() {
    return saveWhole(coins_);
}

bool GameManager::savePlayerMasks() {
    return saveWhole(masks_);
}

bool GameManager::saveGameOverCount() {
    for (PlayerSaveDataEntity& slot : slots_) {
        // Slots are matched by the number of the game and not by their id: a game saved in three
        // slots gets the new count in all three.
        if (slot.new_data_number == NewDataNum) slot.dead_count = DeadCount;
    }
    const bool isSaved = saveWhole(slots_);

    std::string label = PlayerStory.storyKey;
    // For this hero the label also carries the speed rate: the story key, "_x" with the rate's
    // number, then the death count, so that a fifth death ends in "_5".
    if (PlayerStory.mainCharaId == kMainHeroId) label += "_x" + std::to_string(static_cast<int>(speedRate_));
    // The activity is reported whether or not the slots could be written; only the return value
    // tells of the write.
    Norra2dExt::CommonNativeBridge::trackInAppActivity("gameover", label + "_" + std::to_string(DeadCount));
    return isSaved;
}

// ---- Saving a slot ----

bool GameManager::savePlayerSaveData(PlayerSaveDataEntity record) {
    // The slot's place in the list is its id less 1, so gaps are not allowed: with three slots,
    // the ids 1 to 4 are accepted and 5 is refused.
    if (!isSlot(record.id) || record.id > std::ssize(slots_) + 1) {
        engine::logError("There is no save slot %d", record.id);
        return false;
    }
    // Taken before SaveCount goes up and the list changes, so that savePlayerData can put both
    // back if the write fails.
    slotsBeforeSave_ = SlotsBeforeSave{slots_, SaveCount};

    record.player_name = playerEntity_.ranking_name;
    record.story_id = PlayerStory.id;
    record.play_time = KTUtils::truncateTo<std::int64_t>(PlayTime);
    record.last_play = KTUtils::TimeUtil::getNow();
    record.walk_count = WalkCount;
    // The counter goes up first, so the slot stores a number that includes this save.
    record.save_count = ++SaveCount;
    record.dead_count = DeadCount;
    record.play_mode = static_cast<int>(speedRate_);
    record.grid_x = CurGrid.x;
    record.grid_y = CurGrid.y;
    record.room_id = RoomId;
    record.new_data_number = NewDataNum;
    record.clear_count = ClearCount;
    record.hint_id = CurHintId;
    // The id 0 makes getRoom use the current RoomId.
    record.last_place = getRoom(0).name;
    record.thumb = getLeader().thumb;
    record.is_enable_map = IsEnableMap;
    record.partner_id = PartnerId;

    const auto position = static_cast<std::size_t>(record.id - 1);
    // With three slots, id 4 has the position 3, which equals the size: a blank slot is added and
    // filled below. A lower position overwrites its slot.
    if (position == slots_.size()) slots_.emplace_back();
    slots_[position] = std::move(record);
    // True means that the slot is in memory; it reaches the database only with savePlayerData.
    return true;
}

bool GameManager::savePlayerData(int saveId) {
    const bool isSaved = writeGame(saveId);
    // A save outside the slots returns here and leaves the kept copy alone, since it belongs to a
    // slot save that may still be to come.
    if (!isSlot(saveId)) return isSaved;

    // The copy is used up by a successful write too, so a later failure cannot bring back an
    // outdated list.
    if (auto before = std::exchange(slotsBeforeSave_, std::nullopt); before && !isSaved) {
        slots_ = std::move(before->slots);
        SaveCount = before->saveCount;
    }
    return isSaved;
}

// Gathers the content of all the tables first and hands it over in one updateData call together
// with the player's row. If any part is unknown, that call is not made and nothing is written.
bool GameManager::writeGame(int saveId) const {
    // A failed load leaves its list empty, and saving that to a slot would replace the stored rows
    // with nothing.
    if (isSlot(saveId) && !failedLoads_.empty()) {
        engine::logError("The game is not saved, since it was loaded only in part");
        return false;
    }
    // No value means that the table may not be rewritten. An empty list outside the slots needs no
    // such permission, because SavedTables leaves it out anyway.
    const auto fromMemory = [&]<class Record>(const std::vector<Record>& records) {
        const bool isLeftOut = !isSlot(saveId) && records.empty();
        return isLeftOut || mayRewrite(Record::kTableName) ? std::optional(records) : std::nullopt;
    };

    SavedTables save(saveId);
    // The chain stops at the first part that fails. The player's table is checked first although
    // it is written last, so a bar on it saves reading all the others.
    const bool isWhole = mayRewrite(PlayerEntity::kTableName) && save.add(fromMemory(slots_)) &&
                         save.addRenumbered(getAllPartyList(saveId)) && save.addRenumbered(getPlayerItemAll(saveId)) &&
                         save.addRenumbered(getPlayerEventAll(saveId)) && save.addRenumbered(getKeyObjectAll(saveId)) &&
                         save.addRenumbered(getPlayerLongTapAll(saveId)) && save.addRenumbered(fromMemory(rankings_)) &&
                         save.addRenumbered(getPlayerAreaEntranceAll(saveId)) &&
                         save.addRenumbered(fromMemory(unlockedStories_));
    return isWhole && PlayerDAO<PlayerEntity>::getInstance()->updateData(playerEntity_, save.tables());
}

std::optional<std::vector<PlayerEventEntity>> GameManager::getPlayerEventAll(int saveId) const {
    return mergeSlotIntoTable(saveId, events_);
}

std::optional<std::vector<PlayerItemEntity>> GameManager::getPlayerItemAll(int saveId) const {
    return mergeSlotIntoTable(saveId, items_);
}

std::optional<std::vector<PlayerPartyEntity>> GameManager::getAllPartyList(int saveId) const {
    // Merged for any saveId, so a save outside the slots stores the party as well, under that
    // number.
    return mergeIntoTable(saveId, party_);
}

std::optional<std::vector<PlayerKeyObjectEntity>> GameManager::getKeyObjectAll(int saveId) const {
    auto records = mergeSlotIntoTable(saveId, keyObjects_);
    // Drops the records that eraseKeyObject has numbered 0. The filter runs over the merged table,
    // so it takes such rows of other slots too.
    if (records) std::erase_if(*records, [](const PlayerKeyObjectEntity& record) { return record.object_id < 1; });
    return records;
}

std::optional<std::vector<PlayerLongTapEntity>> GameManager::getPlayerLongTapAll(int saveId) const {
    return mergeSlotIntoTable(saveId, longTaps_);
}

std::optional<std::vector<PlayerAreaEntranceEntity>> GameManager::getPlayerAreaEntranceAll(int saveId) const {
    return mergeSlotIntoTable(saveId, areaEntrances_);
}

// ---- Loading a slot ----

template <class Record>
bool GameManager::loadFromSlot(int saveId, std::vector<Record>& records) {
    auto stored = slotPart<Record>(saveId);
    if (stored) {
        records = std::move(*stored);
        failedLoads_.erase(Record::kTableName);
    } else {
        // Emptied so that records of the game played before do not pass for those of this slot.
        // The noted failure makes writeGame refuse slots until the table is loaded, a whole slot
        // is taken over or a new game begins.
        records.clear();
        failedLoads_.insert(Record::kTableName);
    }
    return stored.has_value();
}

// Reads all six tables without touching the game in memory, so when one of them fails the caller
// still has the present game complete. loadSlot then takes the result over.
std::optional<GameManager::SlotRecords> GameManager::readSlot(int saveId) const {
    auto party = slotPart<PlayerPartyEntity>(saveId);
    auto events = slotPart<PlayerEventEntity>(saveId);
    auto items = slotPart<PlayerItemEntity>(saveId);
    auto longTaps = slotPart<PlayerLongTapEntity>(saveId);
    auto areaEntrances = slotPart<PlayerAreaEntranceEntity>(saveId);
    auto keyObjects = slotPart<PlayerKeyObjectEntity>(saveId);
    if (!party || !events || !items || !longTaps || !areaEntrances || !keyObjects) return std::nullopt;
    return SlotRecords{std::move(*party),    std::move(*events),        std::move(*items),
                       std::move(*longTaps), std::move(*areaEntrances), std::move(*keyObjects)};
}

void GameManager::loadSlot(SlotRecords records) {
    replayParty(records.party);
    events_ = std::move(records.events);
    items_ = std::move(records.items);
    longTaps_ = std::move(records.longTaps);
    areaEntrances_ = std::move(records.areaEntrances);
    keyObjects_ = std::move(records.keyObjects);
    // All six lists now come from complete reads, so earlier failures no longer stand in the way
    // of saving.
    failedLoads_.clear();
}

// Goes through addParty and leaveParty, so several rows of one character end up as one record,
// placed where the first stood and with the state of the last. Rows in any other state are
// skipped. The argument must not be party_ itself, which is cleared first.
void GameManager::replayParty(const std::vector<PlayerPartyEntity>& records) {
    party_.clear();
    for (const PlayerPartyEntity& record : records) {
        if (record.state == PlayerPartyEntity::kMember) addParty(record.chara_id);
        if (record.state == PlayerPartyEntity::kLeft) leaveParty(record.chara_id);
    }
}

bool GameManager::loadEvent(int saveId) {
    return loadFromSlot(saveId, events_);
}

bool GameManager::loadItem(int saveId) {
    return loadFromSlot(saveId, items_);
}

bool GameManager::loadParty(int saveId) {
    // Read into a list of its own, because replayParty builds party_ anew. After a failed read
    // this list is empty, and so is the party.
    std::vector<PlayerPartyEntity> stored;
    const bool isLoaded = loadFromSlot(saveId, stored);
    replayParty(stored);
    return isLoaded;
}

bool GameManager::loadKeyObject(int saveId) {
    return loadFromSlot(saveId, keyObjects_);
}

bool GameManager::loadLongTap(int saveId) {
    return loadFromSlot(saveId, longTaps_);
}

bool GameManager::loadAreaEntrance(int saveId) {
    return loadFromSlot(saveId, areaEntrances_);
}

// ---- New games ----

void GameManager::resetData() {
    party_.clear();
    events_.clear();
    items_.clear();
    keyObjects_.clear();
    longTaps_.clear();
    areaEntrances_.clear();
    // The lists were emptied on purpose, so a failed load of the former game must not keep the new
    // one from being saved.
    failedLoads_.clear();
    forgetRoomObjects();

    // Needs storyMap to be read already, or the story is blank.
    PlayerStory = storyOrFirst(StoryEntity::kMainStoryId);
    playerEntity_.ranking_name = PlayerEntity::kDefaultName;
    // Starting values from the parameters; initPlayer replaces the room and the door with those of
    // the chosen story.
    RoomId = getIntParam("startRoom");
    DoorId = getIntParam("startDoor");
    CurGrid = {};
    BgmPath.clear();
    speedRate_ = SpeedRate::Normal;
    Darkness = kDefaultDarkness;
    killer_ = defaultKiller();
    killedName_.clear();

    // These two count from 1: getAnswer, for one, falls back on QuestionId and needs a usable
    // number there.
    QuestionId = CurHintId = 1;
    LastEnemyRoomId = UseEventId = UseItemId = HintProgress = PartnerId = 0;
    WalkCount = SaveCount = DeadCount = ClearCount = 0;
    PlayTime = 0;
    IsNoHideTalkWindowInQuestion = IsNoBackBtnInWorldMap = false;
    IsEnableMap = true;
}

// Has to follow resetData if both are called, since that would undo the story, the room, the door
// and the beginner's speed set here.
void GameManager::initPlayer(int storyId, std::string playerName) {
    PlayerStory = storyOrFirst(storyId);
    RoomId = PlayerStory.startRoom;
    DoorId = PlayerStory.startDoor;
    if (PlayerStory.isBeginner) updateSpeedRate(SpeedRate::Beginner);

    // Has to come before the player's name is given to the character, because it sets all names
    // back to their defaults.
    restoreCharaNames();
    // In other stories the main character keeps the default name, and the player's name goes only
    // into ranking_name.
    if (PlayerStory.id == StoryEntity::kMainStoryId || PlayerStory.isOnline()) {
        charaMap[PlayerStory.mainCharaId].charaName = playerName;
    }
    // Moved only now, after the name may have been copied into charaMap above.
    playerEntity_.ranking_name = std::move(playerName);
    // Reads the talks and joins the choices and pieces anew for each new game.
    initEvent();
}

void GameManager::restoreCharaNames() {
    if (charaMap.empty()) return;
    // Removes the player's name that an earlier game gave to a character.
    for (auto& [id, chara] : charaMap) chara.charaName = chara.defaultCharaName;
    // Scripts and an empty party look for a blank character under this id. Each id that the table lacks below its
    // largest gets one too, so that a line of such a speaker shows with no name or face rather than the leader's.
    charaMap.try_emplace(CharaEntity::kBlankId);
    // The map is sorted by id, so its last key is the largest; the blank entry above makes sure
    // that there is one.
    const std::int64_t largestId = charaMap.rbegin()->first;
    // Counts rows of the table only: an entry whose own id differs from its key is a blank filled
    // in by an earlier call and must not raise the limit.
    const auto rows = std::ranges::count_if(charaMap, [](const auto& entry) {
        return entry.first != CharaEntity::kBlankId && entry.first == entry.second.id;
    });
    // With 50 rows, gaps are filled up to a largest id of 10,050; from 10,051 on they are left
    // open.
    if (largestId > rows + kMostBlankCharacters) {
        // The exchange raises the flag at the first message, so it is logged once and not at each
        // new game.
        if (!std::exchange(isFarCharaIdTold_, true))
            engine::logError("The character %lld lies far beyond the table's %td rows; no gaps are filled",
                             static_cast<long long>(largestId), rows);
        return;
    }
    // try_emplace leaves existing characters untouched: between rows 2 and 5, only 3 and 4 get
    // blanks. The largest id itself is there already, so the loop stops before it.
    for (int id = CharaEntity::kBlankId + 1; id < largestId; ++id) charaMap.try_emplace(id);
}
