// What the player has done and holds, in memory.

#include "Engine/Core/Log.h"
#include "GameState/GameManager.h"
#include "Utils/GridUtil.h"
#include "Utils/RecordLists.h"
#include "Utils/TimeUtil.h"

#include <array>
#include <cstdlib>

using KTUtils::findBy;
using KTUtils::findOrAppend;

namespace {

// getRandomDir casts a number from 0 to 3 to a direction, so the four facings have to keep these
// values.
constexpr int kFacings = 4;

// Ties a speed rate to the name of the parameter that updateSpeedRate reads into MinLength.
struct SpeedMode {
    SpeedRate rate;
    const char* minLengthParameter;
};

// Also the list of rates that changeSpeed accepts: a new rate needs an entry here, or changeSpeed
// turns it into Normal.
constexpr std::array kSpeedModes{
    SpeedMode{SpeedRate::Normal, "minLengthOne"},
    SpeedMode{SpeedRate::Triple, "minLengthThree"},
    SpeedMode{SpeedRate::Quintuple, "minLengthFive"},
    SpeedMode{SpeedRate::Beginner, "minLengthOne"},
};

// Ids below 1 find nothing, even when a record has such an id. eraseKeyObject relies on this,
// since it leaves records numbered 0 in the list.
template <class Record>
const Record* findById(const std::vector<Record>& records, int Record::*key, int id) {
    return id < 1 ? nullptr : findBy(records, key, id);
}

// Returns a copy, so changing the result changes nothing in the list. A missing record and an id
// below 1 both give a default record, whose default values then answer the caller's question.
template <class Record>
Record copyOrBlank(const std::vector<Record>& records, int Record::*key, int id) {
    const Record* found = findById(records, key, id);
    return found ? *found : Record();
}

// Overwrites the whole record and not single fields, so a caller should start from the stored
// copy. A record with an id below 1 is dropped without a message.
template <class Record>
void store(std::vector<Record>& records, int Record::*key, const Record& record) {
    if (record.*key >= 1) findOrAppend(records, key, record.*key) = record;
}

} // namespace

// ---- Events and items ----

bool GameManager::isPassedEvent(int eventId) const {
    return copyOrBlank(events_, &PlayerEventEntity::event_id, eventId).state == PlayerEventEntity::kPassed;
}

void GameManager::updatePlayerEvent(int eventId, int state) {
    // An event that has no record yet gets one here; an id below 1 is ignored, so it never leaves
    // a record that no lookup could find.
    if (eventId >= 1) findOrAppend(events_, &PlayerEventEntity::event_id, eventId).state = state;
}

// A charaId below 1 asks whether anyone has the item. With another id only its holder counts: an
// item held by character 2 is NotObtained when asked for character 3.
int GameManager::itemState(int itemId, int charaId) const {
    const PlayerItemEntity item = copyOrBlank(items_, &PlayerItemEntity::item_id, itemId);
    return charaId < 1 || charaId == item.chara_id ? item.state : PlayerItemEntity::NotObtained;
}

bool GameManager::isGotItem(int itemId, int charaId) const {
    return itemState(itemId, charaId) == PlayerItemEntity::Held;
}

// Any state other than NotObtained counts, so an item that has been used up still answers true
// here, while isGotItem answers false.
bool GameManager::isGotOrUsedItem(int itemId, int charaId) const {
    return itemState(itemId, charaId) != PlayerItemEntity::NotObtained;
}

void GameManager::updateItem(int itemId, PlayerItemEntity::State state, int charaId) {
    if (itemId < 1) return;
    // There is one record for each item and not one for each character, so giving the item to
    // somebody else replaces its holder.
    PlayerItemEntity& item = findOrAppend(items_, &PlayerItemEntity::item_id, itemId);
    item.state = state;
    // Without a character the item goes to the leader of this moment; a later change of leader
    // does not move it.
    item.chara_id = charaId < 1 ? getLeader().id : charaId;
}

// ---- The party ----

void GameManager::addParty(int charaId) {
    // Someone who left and comes back keeps the old record and its place in the list; only the
    // state changes.
    findOrAppend(party_, &PlayerPartyEntity::chara_id, charaId).state = PlayerPartyEntity::kMember;
}

void GameManager::leaveParty(int charaId) {
    // Also leaves a record for someone who was never in the party. The party is then no longer
    // empty, and getLeader stops falling back on the story's main character.
    findOrAppend(party_, &PlayerPartyEntity::chara_id, charaId).state = PlayerPartyEntity::kLeft;
}

// The leader is a member of the party, or the story's main character while nobody has joined or
// left yet. A member without a row in charaMap is logged, and the result is then blank.
CharaEntity GameManager::getLeader() const {
    const PlayerPartyEntity* member = findBy(party_, &PlayerPartyEntity::state, PlayerPartyEntity::kMember);
    // Records without a single member mean that everyone has left: nobody leads, and the main
    // character must not step in.
    if (!member && !party_.empty()) return {};

    const auto leader = charaMap.find(member ? member->chara_id : PlayerStory.mainCharaId);
    if (leader != charaMap.end()) return leader->second;
    if (member) engine::logError("The party's leader %d is no character", member->chara_id);
    return {};
}

// Not const: an empty party gets its leader as the first record, which then stays. The list holds
// those who left as well, so callers have to look at the state.
std::vector<PlayerPartyEntity> GameManager::getParty() {
    if (party_.empty()) addParty(getLeader().id);
    return party_;
}

std::string GameManager::getKilledName() const {
    // A name that was set takes precedence; otherwise the leader is named, as found at the time of
    // the call.
    return killedName_.empty() ? getLeader().charaName : killedName_;
}

// ---- Key objects ----

GameManager::KeyObjectUpdate GameManager::placeKeyObject(int objectId, const std::string& value, const Grid& cell) {
    if (objectId < 1) return KeyObjectUpdate::Refused;
    // Has to be asked before findOrAppend, which creates the record: asked afterwards, each object
    // would seem known and Appended would never be returned.
    const bool isKnown = isExistKeyObjectValue(objectId);
    PlayerKeyObjectEntity& record = findOrAppend(keyObjects_, &PlayerKeyObjectEntity::object_id, objectId);
    record.grid_x = cell.x;
    record.grid_y = cell.y;
    record.state = value;
    return isKnown ? KeyObjectUpdate::Updated : KeyObjectUpdate::Appended;
}

GameManager::KeyObjectUpdate GameManager::updateKeyObject(int objectId, const std::string& value, const Grid& cell,
                                                          engine::Size size, const std::string& csbName) {
    const KeyObjectUpdate outcome = placeKeyObject(objectId, value, cell);
    // Size and csbName are set only when the object is new. For a known object the call changes
    // the value and the cell and leaves these fields alone.
    if (outcome != KeyObjectUpdate::Appended) return outcome;
    // The outcome was Appended, so the new record is the last one; nothing may be added to the
    // list between the two steps.
    PlayerKeyObjectEntity& record = keyObjects_.back();
    record.grid_width = KTUtils::truncateTo<int>(size.width);
    record.grid_height = KTUtils::truncateTo<int>(size.height);
    record.csbName = csbName;
    return outcome;
}

GameManager::KeyObjectUpdate GameManager::updateKeyObject(int objectId, const std::string& value, const Grid& cell,
                                                          const Grid& pinCell, int pinRoomId, int pinMode, int pinHeavy,
                                                          int pinEvent, int pinIsSave, int pinIsFreeze) {
    const KeyObjectUpdate outcome = placeKeyObject(objectId, value, cell);
    // Unlike the overload above, this one writes its fields for known objects too, so each
    // accepted call replaces all the pin values.
    if (outcome == KeyObjectUpdate::Refused) return outcome;
    // An updated record can stand anywhere in the list, so it is looked up by id and not taken
    // from the end.
    PlayerKeyObjectEntity& record = findOrAppend(keyObjects_, &PlayerKeyObjectEntity::object_id, objectId);
    record.pin_room_id = pinRoomId;
    record.pin_grid_x = pinCell.x;
    record.pin_grid_y = pinCell.y;
    record.pin_mode = pinMode;
    record.pin_heavy = pinHeavy;
    record.pin_event = pinEvent;
    record.pin_is_save = pinIsSave;
    record.pin_is_freeze = pinIsFreeze;
    return outcome;
}

void GameManager::eraseKeyObject(int objectId) {
    if (objectId < 1) return;
    for (PlayerKeyObjectEntity& record : keyObjects_) {
        // The record stays in place with the id 0, so the list does not shift. Lookups pass over
        // it, getKeyObjectAll leaves it out of a save, and placing the same object later counts as
        // Appended.
        if (record.object_id == objectId) record.object_id = 0;
    }
}

bool GameManager::isExistKeyObjectValue(int objectId) const {
    return findById(keyObjects_, &PlayerKeyObjectEntity::object_id, objectId) != nullptr;
}

PlayerKeyObjectEntity GameManager::getKeyObjectValue(int objectId) const {
    return copyOrBlank(keyObjects_, &PlayerKeyObjectEntity::object_id, objectId);
}

// ---- Long presses, entrances and stories ----

PlayerLongTapEntity GameManager::getPlayerLongTapEntity(int longTapId) const {
    // The result is a copy; a change takes effect only when it is handed to
    // updatePlayerLongTapEntity. The entrances and stories below work in the same way.
    return copyOrBlank(longTaps_, &PlayerLongTapEntity::long_tap_id, longTapId);
}

void GameManager::updatePlayerLongTapEntity(const PlayerLongTapEntity& record) {
    store(longTaps_, &PlayerLongTapEntity::long_tap_id, record);
}

PlayerAreaEntranceEntity GameManager::getPlayerAreaEntranceEntity(int entranceId) const {
    return copyOrBlank(areaEntrances_, &PlayerAreaEntranceEntity::ent_id, entranceId);
}

void GameManager::updatePlayerAreaEntranceEntity(const PlayerAreaEntranceEntity& record) {
    store(areaEntrances_, &PlayerAreaEntranceEntity::ent_id, record);
}

PlayerUnlockStoryEntity GameManager::getPlayerUnlockStoryEntity(int storyId) const {
    return copyOrBlank(unlockedStories_, &PlayerUnlockStoryEntity::story_id, storyId);
}

void GameManager::updatePlayerUnlockStory(const PlayerUnlockStoryEntity& record) {
    store(unlockedStories_, &PlayerUnlockStoryEntity::story_id, record);
}

// ---- Masks and coins ----

void GameManager::getMask(int maskId) {
    // Obtaining a mask again reuses its record, which matters because canDrawNewMask counts
    // records.
    findOrAppend(masks_, &PlayerMaskEntity::id, maskId).state = PlayerMaskEntity::kObtained;
}

bool GameManager::isGotMask(int maskId) const {
    const PlayerMaskEntity* mask = findBy(masks_, &PlayerMaskEntity::id, maskId);
    return mask && mask->state == PlayerMaskEntity::kObtained;
}

bool GameManager::canDrawNewMask() const {
    // With 10 masks in the master table and 9 records there is one left to draw. Having exactly
    // the cost is enough.
    return maskMap.size() > masks_.size() && getParam("gachaCost") <= static_cast<float>(playerEntity_.mo_zeni);
}

bool GameManager::isExistsNoGetMasks(const std::vector<int>& maskIds) const {
    // True as soon as one of the masks is not obtained; an empty list gives false, since nothing
    // in it is lacking.
    return !std::ranges::all_of(maskIds, [this](int maskId) { return isGotMask(maskId); });
}

void GameManager::getCoin(int coinId, bool comesBack) {
    PlayerCoinEntity& coin = findOrAppend(coins_, &PlayerCoinEntity::id, coinId);
    coin.state = comesBack ? PlayerCoinEntity::kRecovering : PlayerCoinEntity::kTakenForGood;
    // getCoinState measures the wait from this moment, so taking the coin again starts the wait
    // anew.
    coin.last_get = KTUtils::TimeUtil::getNow();
}

// Not const: the wait is checked only when someone asks, and a coin whose time is up is then
// marked available in its record. The change is in memory until the coins are saved.
int GameManager::getCoinState(int coinId) {
    PlayerCoinEntity* coin = findBy(coins_, &PlayerCoinEntity::id, coinId);
    if (!coin) return PlayerCoinEntity::kAvailable;
    // While IsValidTime is false the clock is not consulted, and a recovering coin stays so
    // however long it has been. A coin taken for good never gets here.
    if (coin->state == PlayerCoinEntity::kRecovering && IsValidTime) {
        const auto waited = static_cast<float>(KTUtils::TimeUtil::getNow() - coin->last_get);
        // The wait must be longer than the parameter: at 60, a coin is still recovering after 60
        // and available after 61.
        if (waited > getParam("recoverMovie")) coin->state = PlayerCoinEntity::kAvailable;
    }
    return coin->state;
}

// ---- Speed and directions ----

void GameManager::updateSpeedRate(SpeedRate rate) {
    // The rate is taken over even when kSpeedModes has no entry for it; MinLength then keeps its
    // former value.
    speedRate_ = rate;
    if (const SpeedMode* mode = findBy(kSpeedModes, &SpeedMode::rate, rate))
        MinLength = getParam(mode->minLengthParameter);
}

void GameManager::changeSpeed(int speed) {
    // The number is looked up before it is used, so one that matches no mode becomes Normal and is
    // not stored as it is.
    const SpeedMode* mode = findBy(kSpeedModes, &SpeedMode::rate, static_cast<SpeedRate>(speed));
    updateSpeedRate(mode ? mode->rate : SpeedRate::Normal);
}

direction GameManager::getReverseDir(direction dir) {
    // These two values are no facings and have no opposite, so they give None and do not reach
    // getFlipDirection.
    const bool isVisibility = dir == direction::Invisible || dir == direction::Visible;
    return isVisibility ? direction::None : KTUtils::GridUtil::getFlipDirection(dir);
}

direction GameManager::getRandomDir() {
    return static_cast<direction>(std::rand() % kFacings);
}
