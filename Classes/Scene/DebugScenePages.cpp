/*
 * Fills the developer's screen with rows for settings, items, rooms, events and area entrances,
 * and carries out what a tap on them asks for. The listings read the state from gameManager and
 * write it into captions, so a row shows the state as it was when the page was built. Settings
 * rows change a value and rebuild the page through addValueRow, or ask for a character's id first.
 * Record rows carry just an id, and the methods that take one look the state up again before they
 * confirm or change anything.
 */
#include "Scene/DebugScene.h"

#include <array>
#include <map>

#include "Engine/Widgets/Text.h"
#include "Native/CommonNativeBridge.h"
#include "Ui/Ui.h"

using std::to_string;

namespace {

constexpr int kCoinsPerTap = 100;
constexpr int kDefaultEnemyId = 5;
constexpr int kFirstDoorId = 1;
constexpr auto kNothing = "0. なし";
/// What a spreadsheet's empty cell has become in some master data.
constexpr auto kEmptyCell = "0.000000";
constexpr engine::Color kNewEntranceYellow{255, 255, 0};
constexpr engine::Color kVisitedEntranceOrange{255, 127, 0};

bool isInvincible(const GameManager& game) {
    return game.getPlayerStory().isMuteki;
}

// Works on a copy of the story, so the flag takes effect only when the whole story is handed back.
// It has the same shape as the game's own setters, which lets listSwitches keep it in its table.
void setInvincible(GameManager& game, bool on) {
    auto story = game.getPlayerStory();
    story.isMuteki = on;
    game.setPlayerStory(std::move(story));
}

// Taps go from Normal to Triple to Quintuple and back to Normal. Beginner joins the cycle at
// Triple and is not reached again from here.
SpeedRate rateAfter(SpeedRate rate) {
    switch (rate) {
    case SpeedRate::Normal:
    case SpeedRate::Beginner: return SpeedRate::Triple;
    case SpeedRate::Triple: return SpeedRate::Quintuple;
    case SpeedRate::Quintuple: return SpeedRate::Normal;
    }
    return rate;
}

/// The record's id, the separator and one of its texts.
template <class Record>
std::string describe(const std::map<int, Record>& records, int id, const char* separator, std::string Record::*text) {
    // An id without a record gives kNothing instead of failing. Id 3 with the separator ". " and
    // the text "A" gives "3. A".
    const auto found = records.find(id);
    return found == records.end() ? kNothing : to_string(id) + separator + found->second.*text;
}

// The list is found by position, with room 1 at index 0. A room id of 0 or less wraps round to a
// huge unsigned index, so the one comparison with the size turns it away too.
bool hasMap(const GameManager& game, int roomId) {
    const auto index = static_cast<std::size_t>(roomId) - 1;
    return index < game.tmxList.size() && game.tmxList[index].tmx != kEmptyCell;
}

} // namespace

void DebugScene::addValueRow(const std::string& caption, Action change) {
    createSettingBtn(caption, [this, change = std::move(change)] {
        // The change comes before the rebuild, or the new caption would still show the old value.
        change();
        updateItem();
    });
}

void DebugScene::listSettings() {
    const PlayerEntity& player = gameManager->getPlayerEntity();
    addValueRow("紫銭を増やす : " + to_string(player.mo_zeni),
                [this] { gameManager->editPlayerEntity().mo_zeni += kCoinsPerTap; });
    listSwitches();
    createSettingBtn("動画視聴", [this] { showMovieAd([] {}); });
    addValueRow("次の目的地 : " + describe(gameManager->areaMap, player.next_dungeon, ". ", &AreaEntity::name), [this] {
        int& goal = gameManager->editPlayerEntity().next_dungeon;
        // Goes up by one id and returns to 1 at the first gap: with areas 1 to 3, 2 becomes 3, and
        // 3 becomes 1 because there is no area 4.
        goal = gameManager->areaMap.contains(goal + 1) ? goal + 1 : 1;
    });
    addValueRow("倍速 x" + to_string(static_cast<int>(gameManager->getSpeedRate())),
                [this] { gameManager->updateSpeedRate(rateAfter(gameManager->getSpeedRate())); });
    listCharacterSettings();
}

void DebugScene::listSwitches() {
    struct Switch {
        std::string caption;
        std::function<bool(const GameManager&)> get;
        std::function<void(GameManager&, bool)> set;
    };
    using Game = GameManager;
    // Member pointers and the two free functions fit the same std::function types, as both are
    // called with the game as their first argument.
    const std::array switches{
        Switch{"イベントログ表示 : ", &Game::getIsShowDebugEventLog, &Game::setIsShowDebugEventLog},
        Switch{"部屋名表示 : ", &Game::getIsShowDebugRoomName, &Game::setIsShowDebugRoomName},
        Switch{"壁を可視化 : ", &Game::getIsDebugShowWall, &Game::setIsDebugShowWall},
        Switch{"シネマ等スキップ : ", &Game::getIsDebugSkipCinemaAndMonologue, &Game::setIsDebugSkipCinemaAndMonologue},
        Switch{"無敵になる : ", isInvincible, setInvincible},
        Switch{"動画スキップ : ", &Game::getIsDebugSkipMovie, &Game::setIsDebugSkipMovie},
        Switch{"インステの常時発火 : ", &Game::getIsAlwaysInsti, &Game::setIsAlwaysInsti},
    };
    for (const Switch& each : switches) {
        const bool on = each.get(*gameManager);
        // The row keeps its own copy of `set`, because the table is gone once this method returns.
        // `on` is the value at build time; the rebuild after a tap makes a new row with the new
        // value.
        addValueRow(each.caption + (on ? "1" : "0"), [this, set = each.set, on] { set(*gameManager, !on); });
    }
}

void DebugScene::listCharacterSettings() {
    const auto& charas = gameManager->charaMap;
    createSettingBtn("パートナー : " + describe(charas, gameManager->getPartnerId(), ".", &CharaEntity::charaName),
                     [this] { askForCharacter(&GameManager::setPartnerId); });
    addValueRow("シェア敵 : " + describe(charas, gameManager->getDebugEnemyId(), ".", &CharaEntity::ai), [this] {
        askForCharacter(&GameManager::setDebugEnemyId);
        // An id that has no character is replaced by the default, 5; an id that has one is left
        // alone.
        if (!gameManager->charaMap.contains(gameManager->getDebugEnemyId()))
            gameManager->setDebugEnemyId(kDefaultEnemyId);
    });
}

// Lets the partner and the enemy share one input and one check. An id found in charaMap is set and
// the page rebuilt; for another id a message appears and the setting stays as it was.
void DebugScene::askForCharacter(void (GameManager::*set)(int charaId)) {
    createInputArea([this, set](int charaId) {
        if (gameManager->charaMap.contains(charaId)) {
            std::invoke(set, gameManager, charaId);
            updateItem();
        } else {
            Norra2dExt::CommonNativeBridge::showMsgBox("id : " + to_string(charaId) + "のキャラはいません", [] {});
        }
    });
}

void DebugScene::listItems() {
    // The map is sorted by id, so walking it backwards puts the highest id at the top.
    for (auto entry = gameManager->itemMap.rbegin(); entry != gameManager->itemMap.rend(); ++entry) {
        const ItemEntity& item = entry->second;
        auto* row = addRecordRow(to_string(item.id) + " : " + item.name, item.id);
        ui::setPicture(row, "thumb", item.getThumb());
    }
}

void DebugScene::askToToggleItem(int itemId) {
    // Read once, before the question, so that the wording and the action that follows a yes agree.
    const bool held = gameManager->isGotItem(itemId, 0);
    confirm(held ? "このアイテムを捨てますか？" : "このアイテムを手に入れますか？", [this, itemId, held] {
        gameManager->updateItem(itemId, held ? PlayerItemEntity::Discarded : PlayerItemEntity::Held, 0);
    });
}

void DebugScene::listRooms() {
    for (auto entry = gameManager->roomMap.rbegin(); entry != gameManager->roomMap.rend(); ++entry) {
        const RoomEntity& room = entry->second;
        // A room without a map gets no row, so this page does not offer to enter it.
        if (!hasMap(*gameManager, room.id)) continue;
        addRecordRow(to_string(room.id) + " " + room.name, room.id);
    }
}

void DebugScene::askToEnterRoom(int roomId) {
    confirm(gameManager->getRoom(roomId).name + "に移動しますか？", [this, roomId] {
        // The room and the door go into the game's state first, since moveScene is told only the
        // scene's type.
        gameManager->setRoomId(roomId);
        gameManager->setDoorId(kFirstDoorId);
        moveScene(kSceneType::Main);
    });
}

void DebugScene::listEvents() {
    // Several steps can belong to one event, and the map folds them into one row, highest id
    // first.
    std::map<int, std::string, std::greater<>> notes;
    for (const auto& step : gameManager->eventInfoList) {
        const bool isBlank = step.note == kEmptyCell || step.note == "0" || step.note == "未使用";
        // The first step decides the note: steps (4, "a") and (4, "b") give one row with "a". A
        // blank first note holds its place in the same way. Ids of 0 or less get no row.
        if (step.event_id > 0) notes.try_emplace(step.event_id, isBlank ? "" : step.note);
    }
    for (const auto& [eventId, note] : notes) {
        const char* mark = gameManager->isPassedEvent(eventId) ? "完了 " : " ";
        addRecordRow(to_string(eventId) + ". " + mark + note, eventId);
    }
}

void DebugScene::askToToggleEvent(int eventId) {
    if (gameManager->isPassedEvent(eventId)) {
        confirm("このイベントを未完了にしますか？", [this, eventId] { gameManager->nosaveEvent(eventId); });
    } else {
        confirm("このイベントを完了にしますか？", [this, eventId] { gameManager->saveEvent(eventId); });
    }
}

void DebugScene::listEntrances() {
    for (const auto& [areaId, area] : gameManager->areaMap) {
        for (const auto& entrance : area.entrances) {
            const int state = gameManager->getPlayerAreaEntranceEntity(entrance.id).state;
            auto* row =
                addRecordRow(to_string(entrance.id) + " " + entrance.name + " : " + to_string(state), entrance.id);
            auto* caption = ui::require<engine::Text>(row, "text_name");
            if (!caption) continue;
            // A state other than these two keeps the colour that the row came with.
            if (state == PlayerAreaEntranceEntity::kNew) caption->setTextColor(kNewEntranceYellow);
            if (state == PlayerAreaEntranceEntity::kVisited) caption->setTextColor(kVisitedEntranceOrange);
        }
    }
}

void DebugScene::stepEntranceState(int entranceId) {
    // The states run from 0 to kVisited. The step after kVisited is 0, as (kVisited + 1) %
    // (kVisited + 1) is 0.
    constexpr int kStateCount = PlayerAreaEntranceEntity::kVisited + 1;
    auto record = gameManager->getPlayerAreaEntranceEntity(entranceId);
    // A state outside the range is neither changed nor written, though the page is still rebuilt.
    if (record.state >= 0 && record.state < kStateCount) {
        // The record is a local copy, so it is given its entrance's id and handed back for the
        // step to count.
        record.ent_id = entranceId;
        record.state = (record.state + 1) % kStateCount;
        gameManager->updatePlayerAreaEntranceEntity(record);
    }
    updateItem();
}
