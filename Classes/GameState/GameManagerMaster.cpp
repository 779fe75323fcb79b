// The master data in memory: reading it, joining its tables, and looking things up.

#include "DataModel/DAO/SqliteDAOTmpl.h"
#include "Engine/Core/Log.h"
#include "GameState/GameManager.h"
#include "Utils/RecordLists.h"

#include <limits>

using KTUtils::findBy;
using KTUtils::selectBy;

namespace {

/// The record that stands in for an unknown room, mask, character or story.
constexpr int kFallbackId = 1;
/// A choice offers three options at the most; each step that names a choice holds a copy of its rows.
constexpr std::size_t kMostChoices = 16;
/// Sixteen by sixteen pieces; each step that names a puzzle holds a copy of its rows.
constexpr std::size_t kMostPieces = 256;
// Passed to groupBy as the limit, it lets every row through, since no group can reach this size.
constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

/// Reads whole master tables, and keeps the names of those whose last read ended early.
class MasterTables {
public:
    // Keeps a reference to the caller's set, so what the reads note there outlasts this object;
    // the set must live at least as long.
    explicit MasterTables(std::set<std::string_view>& damaged) : damaged_(damaged) {}

    // The list is returned on both paths, so whatever rows a failed read put into it still reach
    // the caller; the failure shows only in the set and the log.
    template <class Record>
    std::vector<Record> all() const {
        std::vector<Record> records;
        const auto* table = SqliteDAOTmpl<Record>::getInstance();
        // A table that was never installed is empty, not damaged.
        if (table->getAllEntityDataList(records) || table->isTableAbsent()) {
            // A later good read takes the name off again, so the set tells of the last read of
            // each table and not of the first.
            damaged_.erase(Record::kTableName);
        } else {
            engine::logError("The master table %s is damaged", Record::kTableName);
            // The set holds string views and copies no text: the characters of kTableName must
            // live as long as the set does.
            damaged_.insert(Record::kTableName);
        }
        return records;
    }

    // A list is replaced as a whole. The overload for maps only adds and overwrites, so an id that
    // the table no longer has stays in the map unless the caller clears it first.
    template <class Record>
    void into(std::vector<Record>& list) const {
        list = all<Record>();
    }

    /// Of two rows with one id, the later holds.
    template <class Record>
    void into(std::map<int, Record>& map) const {
        // std::move is only a cast here; the record is emptied by the assignment itself, when its
        // id has already served as the key.
        for (Record& record : all<Record>()) map[record.id] = std::move(record);
    }

private:
    std::set<std::string_view>& damaged_;
};

// An unknown id gives row 1 and no sign of it: the caller can tell only by comparing the id of the
// result with the one it asked for. When row 1 is missing too, that is logged and a blank record
// is returned.
template <class Record>
Record recordOrFallback(const std::map<int, Record>& records, int id) {
    // The order matters: the id asked for is tried before the fallback.
    for (const int candidate : {id, kFallbackId}) {
        if (const auto found = records.find(candidate); found != records.end()) return found->second;
    }
    engine::logError("The master table %s has no row %d", Record::kTableName, kFallbackId);
    return {};
}

/// The rows of each key, in table order and at most `most` of them, so that joining costs the rows and not their
/// product.
template <class Record>
std::map<int, std::vector<Record>> groupBy(std::vector<Record> rows, int Record::*key, std::size_t most) {
    std::map<int, std::vector<Record>> groups;
    std::size_t dropped = 0;
    for (Record& row : rows) {
        // The first row of a key creates its group.
        std::vector<Record>& group = groups[row.*key];
        // With a limit of 16, a key with 20 rows keeps its first 16, and the other 4 add to the
        // count, which covers all keys together.
        if (group.size() < most)
            group.push_back(std::move(row));
        else
            ++dropped;
    }
    if (dropped > 0)
        engine::logError("%zu rows of the table \"%s\" are dropped: one key has %zu at the most", dropped,
                         Record::kTableName, most);
    return groups;
}

// Returns a copy, so one group can serve several steps; a key without rows gives an empty list and
// is no error.
template <class Record>
std::vector<Record> groupOf(const std::map<int, std::vector<Record>>& groups, int key) {
    const auto group = groups.find(key);
    return group == groups.end() ? std::vector<Record>{} : group->second;
}

// Events are appended to the entries, so this has to come after longTapMap is read: that read
// overwrites whole entries and would wipe out what was joined before it.
void joinLongTapEvents(const MasterTables& tables, std::map<int, LongTapEntity>& longTaps) {
    for (const LongTapEventEntity& event : tables.all<LongTapEventEntity>()) {
        LongTapEntity& longTap = longTaps[event.long_tap_id];
        // Rows with a progress below 1 are collected in the list. A row with 1 or more names the
        // one completing event instead, and of several such rows the last holds.
        if (event.progress < 1)
            longTap.longTapEvents.push_back(event);
        else
            longTap.completeEventId = event.event_id;
    }
}

// The entrances are grouped once and attached before each area is stored. An area without
// entrances gets an empty list, and isAreaOpen then answers false for it.
void readAreas(const MasterTables& tables, std::map<int, AreaEntity>& areas) {
    std::vector<AreaEntity> rows = tables.all<AreaEntity>();
    const auto entrances = groupBy(tables.all<AreaEntranceEntity>(), &AreaEntranceEntity::area_id, kAnyNumber);
    for (AreaEntity& area : rows) {
        area.entrances = groupOf(entrances, area.id);
        areas[area.id] = std::move(area);
    }
}

/// By position, not by id.
void joinBannerLinks(const MasterTables& tables, std::vector<BannerEntity>& banners) {
    const std::vector<BannerUrlEntity> links = tables.all<BannerUrlEntity>();
    // The shorter list sets the end: with five banners and three links, the first three banners
    // are filled and the other two stay as they were read.
    for (std::size_t i = 0; i < std::min(banners.size(), links.size()); ++i) {
        banners[i].url = links[i].url;
        banners[i].desc = links[i].desc;
    }
}

} // namespace

// Two joins depend on the order: joinLongTapEvents needs longTapMap and joinBannerLinks needs
// bannerList, each already read. The steps in eventInfoList and eventQuestionList get their
// choices and pieces later, in initEvent.
void GameManager::initData() {
    const MasterTables tables(damagedMasterTables_);
    tables.into(eventInfoList);
    tables.into(eventQuestionList);
    tables.into(questionMap);
    tables.into(puzzleList);
    tables.into(answerMap);
    tables.into(itemMap);
    tables.into(tileList);
    tables.into(scrollMapList);
    tables.into(monologueList);
    tables.into(maskMap);
    tables.into(deadMap);
    tables.into(roomMap);
    tables.into(combineMap);
    tables.into(hintMap);
    tables.into(longTapMap);
    joinLongTapEvents(tables, longTapMap);
    tables.into(tmxList);
    tables.into(localPushList);
    tables.into(mozeniList);
    readAreas(tables, areaMap);
    tables.into(bannerList);
    joinBannerLinks(tables, bannerList);
    // The keyword is the key, so of two rows with the same keyword the later holds; the same goes
    // for the parameters below.
    for (WordEntity& word : tables.all<WordEntity>()) wordMap[word.keyword] = std::move(word.text);
    for (const ParameterEntity& parameter : tables.all<ParameterEntity>())
        paramMap[parameter.keyword] = parameter.number;
    initCharaData();
    tables.into(storyMap);
}

// Works on the steps that initData has read, so it must run after it. It may run again, as it does
// in each initPlayer: the joined lists are assigned and not appended to, so nothing doubles.
void GameManager::initEvent() {
    const MasterTables tables(damagedMasterTables_);
    tables.into(talkMap);
    tables.into(soundMap);

    const auto choices = groupBy(tables.all<EventChoiceEntity>(), &EventChoiceEntity::choiceId, kMostChoices);
    // Takes the step as an EventInfoEntity, so that one lambda serves both the room events and the
    // question events.
    const auto joinChoices = [&](EventInfoEntity& step) {
        if (step.type == "choice") step.choices = groupOf(choices, step.content_id);
    };
    std::ranges::for_each(eventInfoList, joinChoices);
    std::ranges::for_each(eventQuestionList, joinChoices);

    const auto pieces = groupBy(tables.all<EventPuzzleEntity>(), &EventPuzzleEntity::puzzle_id, kMostPieces);
    for (EventQuestionActionEntity& step : eventQuestionList) {
        if (step.type == "puzzle") step.puzzles = groupOf(pieces, step.content_id);
    }
}

void GameManager::initCharaData() {
    // Reading into a map removes nothing, so without this the blanks from restoreCharaNames would
    // outlive the read.
    charaMap.clear();
    MasterTables(damagedMasterTables_).into(charaMap);
}

// An id below 1 asks for the room the player is in. An id without a row, RoomId included, gives
// room 1.
RoomEntity GameManager::getRoom(int roomId) const {
    return recordOrFallback(roomMap, roomId < 1 ? RoomId : roomId);
}

StoryEntity GameManager::storyOrFirst(int storyId) const {
    return recordOrFallback(storyMap, storyId);
}

TileEntity GameManager::getTileByName(std::string_view name) const {
    const TileEntity* tile = findBy(tileList, &TileEntity::map_name, name);
    return tile ? *tile : TileEntity();
}

// The first entrance of the area that has a player's record decides, and later ones are not looked
// at: with entrances 4 and 5 and a record for 5 alone, the state of 5 counts. An unknown area, or
// one with no record for its entrances, is closed.
bool GameManager::isAreaOpen(int areaId) const {
    const auto area = areaMap.find(areaId);
    if (area == areaMap.end()) return false;
    for (const AreaEntranceEntity& entrance : area->second.entrances) {
        if (const auto* record = findBy(areaEntrances_, &PlayerAreaEntranceEntity::ent_id, entrance.id)) {
            return record->state > PlayerAreaEntranceEntity::kClosed;
        }
    }
    return false;
}

std::vector<EventPuzzleEntity> GameManager::getPuzzleInfo(int puzzleId) const {
    return selectBy(puzzleList, &EventPuzzleEntity::puzzle_id, puzzleId);
}

std::vector<EventInfoEntity> GameManager::getRoomEvents(int eventId) const {
    return selectBy(eventInfoList, &EventInfoEntity::event_id, eventId);
}

std::vector<EventInfoEntity> GameManager::getQuestionEvents(int eventId) const {
    const auto steps = selectBy(eventQuestionList, &EventInfoEntity::event_id, eventId);
    // The steps are copied as plain EventInfoEntity values, so whatever EventQuestionActionEntity
    // adds to them does not reach the caller.
    return {steps.begin(), steps.end()};
}

std::vector<ScrollMapEntity> GameManager::getScrollMapsById(int roomId) const {
    return selectBy(scrollMapList, &ScrollMapEntity::room_id, roomId);
}

bool GameManager::isScrollMap(int roomId) const {
    return findBy(scrollMapList, &ScrollMapEntity::room_id, roomId) != nullptr;
}

// An id below 1 stands for the current QuestionId. The search goes by answer_id, which is not the
// key of the map, so it walks the entries; a question without an answer gives an empty string.
std::string GameManager::getAnswer(int questionId) const {
    if (questionId < 1) questionId = QuestionId;
    for (const auto& [id, answer] : answerMap) {
        if (answer.answer_id == questionId) return answer.answer;
    }
    return {};
}

// Not const, because asking with an id below 1 puts mask 1 on a player who wears none.
CharaEntity GameManager::getCharaByMaskId(int maskId) {
    // Leaves before any lookup, so that with no characters read the player's mask is not changed
    // and no missing row is logged.
    if (charaMap.empty()) return {};
    if (maskId < 1) {
        if (playerEntity_.current_mask_id < 1) playerEntity_.current_mask_id = kFallbackId;
        maskId = playerEntity_.current_mask_id;
    }
    // Two lookups, each with its own fallback: an unknown mask leads to the character of mask 1,
    // and a mask that names an unknown character leads to character 1.
    return recordOrFallback(charaMap, recordOrFallback(maskMap, maskId).mask_chara_id);
}
