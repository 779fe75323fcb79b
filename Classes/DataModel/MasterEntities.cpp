// How each master record is filled from its row. Members that no column feeds are left alone.

#include "DataModel/AppEntities.h"
#include "DataModel/EventEntities.h"
#include "DataModel/WorldEntities.h"
#include "Utils/ValueMapUtil.h"

#include <array>
#include <limits>
#include <utility>

namespace {

using KTUtils::ValueMapUtil;

/// Reads a column in the way that the member's type asks for.
class Columns {
public:
    // Only a reference to the row is kept, so the row must outlive this object. Each readRow below
    // builds one on its own stack from the row it was given, which meets that rule.
    explicit Columns(const DatabaseRow& row) : row_(row) {}

    // The member's type picks the overload. A non-const reference binds only to its exact type, so
    // a member of a type with no overload here fails to compile instead of being converted
    // silently.
    void read(const char* column, int& member) const { member = ValueMapUtil::getInteger(row_, column); }
    void read(const char* column, float& member) const { member = ValueMapUtil::getFloat(row_, column); }
    void read(const char* column, std::string& member) const { member = ValueMapUtil::getString(row_, column); }
    // Only 1 reads as true: a column that holds 2 or -1 gives false, unlike the usual C++
    // conversion.
    void read(const char* column, bool& member) const { member = ValueMapUtil::getInteger(row_, column) == 1; }

    // For text that differs by language. It has a name of its own because its arguments are those
    // of the string overload of `read`, so the caller must decide which texts are translated.
    void readLocalised(const char* column, std::string& member) const {
        member = ValueMapUtil::getStringByLang(row_, column);
    }
    // Reads through getInteger although the member is a float, so the result is a whole number. A
    // float holds whole numbers exactly up to 16777216; 16777217 would already be rounded.
    void readWholeNumber(const char* column, float& member) const {
        member = static_cast<float>(ValueMapUtil::getInteger(row_, column));
    }

private:
    const DatabaseRow& row_;
};

// The first number is the index into a character's `speeds`, the second the column that fills it.
// The indices are small whole numbers, which a float holds exactly, so looking up 3 meets the same
// key that was written.
constexpr std::array<std::pair<float, const char*>, 4> kSpeedColumns{{
    {1, "speedNormal"},
    {3, "speedThree"},
    {5, "speedFive"},
    {7, "speedBeginner"},
}};

// The order here is the order of a story's `keywords`: index 0 comes from "keyword", index 4 from
// "keywordKo".
constexpr std::array kKeywordColumns{"keyword", "keywordEn", "keywordHans", "keywordHant", "keywordKo"};

/// What the steps of rooms and of questions have in common.
void readStep(const Columns& columns, EventInfoEntity& step) {
    // Takes the base type, so that a question's step can be passed as well. Performer, hint and
    // text are left to the callers, because the two tables differ there.
    columns.read("id", step.id);
    columns.read("event_id", step.event_id);
    columns.read("action_order", step.action_order);
    columns.read("type", step.type);
    columns.read("content_id", step.content_id);
}

} // namespace

// Not virtual: a question's step that is read through an EventInfoEntity reference would land here
// and be asked for "chara_id", "hint" and "move" instead of "param".
void EventInfoEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    readStep(columns, *this);
    columns.read("chara_id", chara_id);
    columns.read("hint", hint);
    columns.read("move", move);
}

// Leaves `chara_id` at 0 and `hint` at "0", their initial values, so a question's step counts as
// one without a performer.
void EventQuestionActionEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    readStep(columns, *this);
    columns.read("param", move);
}

void TalkEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("charaId", charaId);
    columns.readLocalised("text", text);
}

void SoundEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("sound", sound);
    columns.read("isBgm", isBgm);
}

void EventChoiceEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("choiceId", choiceId);
    columns.readLocalised("text", text);
    columns.read("eventId", eventId);
}

void CombineEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("needItemId", needItemId);
    columns.readLocalised("choiceA", choiceA);
    columns.readLocalised("choiceB", choiceB);
    columns.read("eventId", eventId);
}

void QuestionEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("csbName", csbName);
    columns.read("question_event_id", question_event_id);
    columns.read("failed_event_id", failed_event_id);
}

void AnswerEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("answer_id", answer_id);
    columns.read("answer", answer);
    columns.read("event_id", event_id);
    // Must follow the read of the column, whose text it replaces. "007" becomes 7 and is stored as
    // "7"; where readNumber yields nothing, the text stays as it was read. An answer compared with
    // it as text has to be in the same form.
    if (const auto number = KTUtils::readNumber<int>(answer)) answer = std::to_string(*number);
}

void EventPuzzleEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("puzzle_id", puzzle_id);
    // Taken as stored, whereas TileEntity adds 1 to its `tileId`.
    columns.read("maptip_id", maptip_id);
    columns.read("node_name", node_name);
    columns.read("can_move", can_move);
    columns.read("csb_name", csb_name);
    columns.read("animation", animation);
}

void HintEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("eventId", eventId);
    columns.readLocalised("hint", hint);
}

void MonologueEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("monologue_id", monologue_id);
    columns.readLocalised("text", text);
}

// Both texts are read by their plain column names, not by language. `completeEventId` and
// `longTapEvents` are not filled here, so a record fresh from its row has no events yet.
void LongTapEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("first_text", first_text);
    columns.read("progress_text", progress_text);
    columns.read("is_save", is_save);
    // At a rate of 1 the whole takes 100 frames of holding, at 0.5 it takes 200.
    columns.read("rate", rate);
}

void LongTapEventEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("long_tap_id", long_tap_id);
    columns.read("event_id", event_id);
    columns.read("progress", progress);
}

void DeadEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    // Replaces the initial "dead" with whatever the row yields, so that initial value matters only
    // for a record that was never read from a row.
    columns.read("animation", animation);
    columns.readLocalised("deadText", deadText);
}

void RoomEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.readLocalised("name", name);
    columns.read("darkness", darkness);
    columns.read("enemy_wait", enemy_wait);
    columns.read("bg_r", bg_r);
    columns.read("bg_g", bg_g);
    columns.read("bg_b", bg_b);
    columns.read("area_id", area_id);
}

void TmxEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("tmx", tmx);
}

void TileEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("tileId", tileId);
    columns.read("map_name", map_name);
    columns.read("csb", csb);
    columns.read("width", width);
    columns.read("height", height);
    // The member is one more than the column: 41 gives 42, and -1 gives 0. The largest int becomes
    // 0 instead, since adding 1 to it would overflow, which is undefined for a signed int. Code
    // that compares `tileId` with the raw column must allow for this shift.
    tileId = tileId < std::numeric_limits<int>::max() ? tileId + 1 : 0;
}

void ScrollMapEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("room_id", room_id);
    columns.read("tmx_id", tmx_id);
    columns.read("goal_no", goal_no);
    columns.read("goal_event_id", goal_event_id);
}

void AreaEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    // One text for all languages, whereas a room's name is read by language.
    columns.read("name", name);
}

void AreaEntranceEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("area_id", area_id);
    columns.read("name", name);
    columns.read("room_id", room_id);
    columns.read("is_open", is_open);
}

// `thumb` is not read from the row, only `thumb_id`; getThumb makes the file name from that.
void ItemEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.readLocalised("name", name);
    columns.read("thumb_id", thumb_id);
    columns.readLocalised("description", description);
    columns.read("key_event_id", key_event_id);
    columns.read("use_event_id", use_event_id);
    columns.read("get_event_id", get_event_id);
    columns.read("object_id", object_id);
    columns.read("change_event_id", change_event_id);
    columns.read("change_map_event_id", change_map_event_id);
}

// A `thumb` that has been set wins over the name made from the numbers.
std::string ItemEntity::getThumb() const {
    if (!thumb.empty()) return thumb;
    // With `thumb_id` 12 the name is "thumb_item_12.jpg" while `change_event_id` is 0 or less, and
    // "thumb_item_12_a.jpg" once it is 1 or more.
    return "thumb_item_" + std::to_string(thumb_id) + (change_event_id < 1 ? ".jpg" : "_a.jpg");
}

void MaskEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("mask_chara_id", mask_chara_id);
    columns.read("thumb", thumb);
    columns.read("gacha_num", gacha_num);
    columns.read("gacha_ver", gacha_ver);
    columns.read("rare", rare);
}

void CharaEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("csbId", csbId);
    columns.read("posName", posName);
    columns.readLocalised("charaName", charaName);
    // Has to come after `charaName` is read, or it would copy the value from before this row. The
    // copy keeps the master's name, in the language of this read, even if `charaName` is changed
    // afterwards.
    defaultCharaName = charaName;
    columns.readLocalised("charaJob", charaJob);
    columns.read("ai", ai);
    columns.read("thumb", thumb);
    columns.read("closetId", closetId);
    // Each pair fills one entry: column "speedThree" goes to speeds[3], "speedBeginner" to
    // speeds[7]. A further speed needs only a further pair in the table.
    for (const auto& [rate, column] : kSpeedColumns) columns.read(column, speeds[rate]);
    columns.readWholeNumber("life", life);
    columns.readLocalised("deadText", deadText);
    columns.read("deadAnimation", deadAnimation);
}

void StoryEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("startRoom", startRoom);
    columns.read("startDoor", startDoor);
    columns.read("mainCharaId", mainCharaId);
    columns.read("is_bonus", is_bonus);
    columns.readLocalised("storyName", storyName);
    // Read by language like the name, so the value can differ between languages.
    columns.readLocalised("openVer", openVer);
    columns.read("storyKey", storyKey);
    // Each pass appends an empty entry and reads straight into it, in all five languages whatever
    // the current one is. Because it appends, the record must be fresh: a second readRow on the
    // same object would leave ten keywords instead of five.
    for (const char* column : kKeywordColumns) columns.read(column, keywords.emplace_back());
    columns.read("cost", cost);
    columns.read("isBeginner", isBeginner);
    columns.read("isMuteki", isMuteki);
}

void MozeniEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    // A whole number held in a float, like a character's `life`.
    columns.readWholeNumber("coin", coin);
}

void WordEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    // The keyword is the same in every language; only the text that goes with it is translated.
    columns.read("keyword", keyword);
    columns.readLocalised("text", text);
}

void ParameterEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("keyword", keyword);
    columns.read("number", number);
}

void LocalPushEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("time", time);
    columns.readLocalised("text", text);
}

void BannerEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("image", image);
}

void BannerUrlEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    // One address serves all languages, while the description is read by language.
    columns.read("url", url);
    columns.readLocalised("desc", desc);
}

// The six columns that end in "_version" have namesakes in the player's table, listed in
// PlayerColumns.h; `every_time_update` has none there. Renaming one here does not rename the
// other.
void VersionInfoEntity::readRow(const DatabaseRow& row) {
    const Columns columns(row);
    columns.read("id", id);
    columns.read("game_version", game_version);
    columns.read("talk_version", talk_version);
    columns.read("story_version", story_version);
    columns.read("event_version", event_version);
    columns.read("tmx_version", tmx_version);
    columns.read("banner_version", banner_version);
    columns.read("every_time_update", every_time_update);
}
