/*
 * Lists the save slots and either writes the current game to one or replaces the game with one,
 * depending on the save scene mode. The screen is built shortly after entry; updateList then
 * copies the saved slots into slots_, from which the rows, the questions and the loading all work.
 * A tapped row asks for confirmation, and the answer leads to save or beginLoad. Both do their
 * reading or writing first and then let the progress popup tell the outcome; what follows, a
 * refreshed list or the move into the loaded game, waits until that popup is closed.
 */
#include "Scene/SaveScene.h"

#include "Engine/Graph/Action.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/ListView.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupSave.h"
#include "Service/CommonService.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/RecordLists.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"

using KTUtils::TimeUtil;

namespace {

constexpr auto kLayoutFile = "save_sene.csb";
constexpr auto kCellFile = "save_file.csb";
constexpr engine::Size kUsedCellSize{639, 222};
constexpr float kBuildDelaySeconds = 0.1F;

constexpr int kBackKey = 0;
/// Far above the slots that the game offers; a larger "max_save" or a damaged table would add rows without end.
constexpr int kMostSlots = 100;

// Slot 1 gets key 2, slot 2 key 3, and so on, which keeps the rows clear of kBackKey.
int keyOfSlot(int slotId) {
    return slotId + 1;
}

// A wanted 150 becomes 100 and is logged, while 12 stays 12. Zero or less passes through and
// simply yields no empty rows.
int lastSlotIdOf(int wanted) {
    if (wanted <= kMostSlots) return wanted;
    engine::logError("\"max_save\" is %d; the save scene offers %d slots at the most", wanted, kMostSlots);
    return kMostSlots;
}

} // namespace

void SaveScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] { onKeyBack(); };
}

void SaveScene::onEnter() {
    SceneQuon::onEnter();
    // The back key can arrive before the screen is built, which is why onKeyBack tests
    // progressPopup_ for null.
    runAction(engine::callAfter(kBuildDelaySeconds, [this] { buildScreen(); }));
}

void SaveScene::update(float dt) {
    SceneQuon::update(dt);
    // Play time and the enemy interval go on in Save mode alone; they stand still when loading and
    // when saving after a clear.
    if (gameManager->getSaveSceneMode() != SaveSceneMode::Save) return;
    updatePlayTime(dt);
    updateEnemyInterval(dt);
}

void SaveScene::onMoveScene(kSceneType target) {
    using enum kSceneType;
    leaveFor(target, {Title, Menu, GameOver, Clear}, Main);
}

// True for SaveAfterClear as well as Save; the two differ just in the restart that save makes
// first.
bool SaveScene::isSaveMode() const {
    return gameManager->getSaveSceneMode() != SaveSceneMode::Load;
}

// Null for a slot without a save. The pointer leads into slots_, which updateList replaces, so it
// must not be kept beyond the current call.
const PlayerSaveDataEntity* SaveScene::findSlot(int slotId) const {
    return KTUtils::findBy(slots_, &PlayerSaveDataEntity::id, slotId);
}

// ---- The list ----

void SaveScene::buildScreen() {
    layout_ = addScreenLayout(kLayoutFile, kLayoutZOrder);
    ui::setWords(layout_, {{"btn_close/text_close", "back_btn"},
                           {"description_bg/text_description", isSaveMode() ? "saveSceneDesc" : "loadSceneDesc"},
                           {"node_nodata/text_nodata_description", "save_nodata_desc"},
                           {"node_nodata/text_nodata_title", "save_nodata_title"}});
    list_ = ui::require<engine::ListView>(layout_, "listview");
    progressPopup_ = addPopup<PopupSave>(this);
    initBtn();
    bindButtonBegan(kBackKey, layout_, "btn_close", [this] { onTapBack(); });
    updateList();
    show(layout_, kLayoutFile);
    if (gameManager->isEnableFullScreenAd()) Norra2dExt::AdNativeBridge::showInterstitial("");
}

// Runs at the start and again after a save, reading the slots afresh so that the new or
// overwritten one shows.
void SaveScene::updateList() {
    if (!list_) return;
    list_->removeAllItems();
    slots_ = gameManager->getPlayerSaves();
    if (std::ssize(slots_) > kMostSlots) {
        engine::logError("The save table holds %zu slots; the first %d are listed", slots_.size(), kMostSlots);
        slots_.resize(kMostSlots);
    }
    for (const PlayerSaveDataEntity& slot : slots_) createCell(slot);
    if (isSaveMode()) {
        const int lastSlotId = lastSlotIdOf(gameManager->getIntParam("max_save"));
        // Relies on saved ids running from 1 without gaps: with three saves and a limit of five,
        // rows 4 and 5 are added as empty. With as many saves as the limit, none are.
        for (int id = static_cast<int>(slots_.size()) + 1; id <= lastSlotId; ++id) createNewDataCell(id);
    }
    updateNoDataNode(!isSaveMode() && slots_.empty());
}

engine::Node* SaveScene::addCell(int slotId, const char* animation, engine::Size size) {
    engine::Node* cell = ui::addRow(*list_, kCellFile, size);
    ui::setText(cell, "btn_save/text_file", gameManager->getWord("save_file") + std::to_string(slotId));
    bindRowButton(keyOfSlot(slotId), cell, "btn_save", slotId, [this](int tapped) { onTapCell(tapped); });
    engine::playAnimation(cell, kCellFile, animation);
    return cell;
}

void SaveScene::createCell(const PlayerSaveDataEntity& slot) {
    const engine::Node* cell = addCell(slot.id, "default", kUsedCellSize);
    showFace(cell, slot);
    ui::setName(cell, "btn_save/text_name", slot.player_name);
    ui::setText(cell, "btn_save/text_time", TimeUtil::convertPlayTime(static_cast<float>(slot.play_time)));
    ui::setText(cell, "btn_save/text_date", TimeUtil::convertDateToMonthDay(slot.last_play));
    ui::setText(cell, "btn_save/text_mode", speedText(slot.play_mode));
    ui::setLine(cell, "btn_save/text_place", placeName(slot));
    ui::setWords(cell, {{"btn_save/label_time", "save_time"}, {"btn_save/label_date", "save_date"}});
    ui::setVisible(cell, "btn_save/star", slot.clear_count > 0);
}

// With three saves, slot 4 can be chosen; slot 5 is locked and its text names 4 as the one to use.
void SaveScene::createNewDataCell(int slotId) {
    const engine::Node* cell = addCell(slotId, "none");
    // Slots are numbered without gaps, so only the first empty one can be chosen; the others say which that is.
    const int firstEmpty = static_cast<int>(slots_.size()) + 1;
    if (slotId == firstEmpty) return ui::setWord(cell, "btn_save/text_none", "save_none");
    getButtonQuon(keyOfSlot(slotId))->lock(true);
    ui::setText(cell, "btn_save/text_none",
                KTUtils::StringUtil::format(gameManager->getWord("save_locked"), {firstEmpty}));
}

std::string SaveScene::placeName(const PlayerSaveDataEntity& slot) const {
    // The stored name is in the language of the save, the room's own in the player's.
    const auto room = gameManager->roomMap.find(slot.room_id);
    // Falls back on the stored name when the room is unknown or has no name of its own.
    return room == gameManager->roomMap.end() || room->second.name.empty() ? slot.last_place : room->second.name;
}

void SaveScene::showFace(const engine::Node* cell, const PlayerSaveDataEntity& slot) const {
    // An empty thumb or "0" means that the save has no picture, and the portrait of its story's
    // main character stands in. If the story is unknown too, the face stays as the layout has it.
    if (!slot.thumb.empty() && slot.thumb != "0") {
        ui::setPicture(cell, "btn_save/face", slot.thumb);
    } else if (const StoryEntity* story = requireRecord(gameManager->storyMap, slot.story_id)) {
        ui::setPortrait(cell, "btn_save/face", story->mainCharaId);
    }
}

// Normal speed gets no label. A value outside the named rates still shows, as its number followed
// by the speed word.
std::string SaveScene::speedText(int playMode) const {
    switch (static_cast<SpeedRate>(playMode)) {
    case SpeedRate::Normal: return "";
    case SpeedRate::Beginner: return gameManager->getWord("save_begginer");
    default: return std::to_string(playMode) + gameManager->getWord("save_speed");
    }
}

void SaveScene::updateNoDataNode(bool visible) {
    ui::setVisible(layout_, "node_nodata/text_nodata_description", visible);
    ui::setVisible(layout_, "node_nodata/text_nodata_title", visible);
}

// ---- Input ----

void SaveScene::onKeyBack() {
    // The order matters: an open progress popup takes the key and ignores it until its work is
    // shown as completed, then an open question is closed, and just then may the key leave the
    // screen. Once a load has succeeded, isLoading_ bars that last step, so that the way back
    // cannot compete with the move into the game.
    if (progressPopup_ && progressPopup_->getIsShown()) {
        if (progressPopup_->getIsCompleted()) progressPopup_->hide();
    } else if (!hideFirstShown({dialog_}) && !isLoading_) {
        onTapBack();
    }
}

void SaveScene::onTapBack() {
    moveScene(gameManager->getBeforeScene());
}

void SaveScene::onTapCell(int slotId) {
    // Hidden by this screen's back key, which the question would otherwise hold.
    ensurePopup(dialog_, this)->removeOnKeyBackDelegate();
    dialog_->show(gameManager->getWord("save_file") + std::to_string(slotId) + questionFor(slotId),
                  gameManager->getWord("pop_no"), gameManager->getWord("pop_yes"));
    // The dialog is shared by the rows, so the callback is set again for the slot tapped this
    // time.
    dialog_->setOnOKCB([this, slotId] { isSaveMode() ? save(slotId) : beginLoad(slotId); });
}

std::string SaveScene::questionFor(int slotId) const {
    const PlayerSaveDataEntity* slot = findSlot(slotId);
    if (isSaveMode()) return gameManager->getWord(slot ? "save_overwrite" : "save_newwrite");

    const int dataNumber = gameManager->getNewDataNum();
    // Warns when the slot belongs to a different playthrough: a current number of 7 against a
    // slot's 4 adds the notice. A current number of 0 adds none.
    const bool isAnotherGame = slot && dataNumber != 0 && dataNumber != slot->new_data_number;
    return gameManager->getWord("save_load") + (isAnotherGame ? gameManager->getWord("anotherDataNoti") : "");
}

// ---- Saving ----

void SaveScene::save(int slotId) {
    // Must come before the writing, so that the slot holds the story at its beginning with the
    // carried totals. The running game is restarted whether or not the writing then succeeds.
    if (gameManager->getSaveSceneMode() == SaveSceneMode::SaveAfterClear) restartStory();
    PlayerSaveDataEntity record;
    record.id = slotId;
    // The game data is written only if the slot's own record was; a failure of either is reported
    // as a failed save.
    const bool isSaved = gameManager->savePlayerSaveData(record) && gameManager->savePlayerData(slotId);

    progressPopup_->show(gameManager->getWord("save_now"), gameManager->getWord(isSaved ? "save_comp" : "save_failed"),
                         gameManager->getWordByOS("rect_id_save"));
    progressPopup_->setOnHideCB([this, isSaved] {
        if (isSaved) offerReview();
        updateList();
    });
}

// Starts the story over but keeps the ranking name, speed, counters and play time. These are
// copied out first because resetData comes between reading and restoring them.
void SaveScene::restartStory() {
    GameManager& game = *gameManager;
    const std::string name = game.getPlayerEntity().ranking_name;
    const StoryEntity* masterStory = requireRecord(game.storyMap, game.getPlayerStory().id);
    const SpeedRate rate = game.getSpeedRate();
    const int clearCount = game.getClearCount();
    const int deadCount = game.getDeadCount();
    const int walkCount = game.getWalkCount();
    const float playTime = game.getPlayTime();

    game.resetData();
    game.editPlayerEntity().ranking_name = name;
    game.updateSpeedRate(rate);
    game.setClearCount(clearCount);
    game.setDeadCount(deadCount);
    game.setWalkCount(walkCount);
    game.setPlayTime(playTime);
    // The master record replaces the player's own copy of the story, undoing changes such as the
    // main character that restoreGame sets. The start room is read from that copy, so it has to be
    // set afterwards.
    if (masterStory) game.setPlayerStory(*masterStory);
    game.setRoomId(game.getPlayerStory().startRoom);
}

void SaveScene::offerReview() {
    if (gameManager->isPassedEvent(gameManager->getIntParam("reviewNeedEvent")))
        gameManager->getCommonSvc()->showReviewPopupIfEnableInAlbumScene(kPopupZOrder, this);
}

// ---- Loading ----

void SaveScene::beginLoad(int slotId) {
    // A row without a save has nothing to load, so nothing happens.
    const PlayerSaveDataEntity* slot = findSlot(slotId);
    if (!slot) return;
    // Read before the popup tells the outcome; the current game changes only when the player closes it.
    auto records = gameManager->readSlot(slotId);
    // Stays false when the slot could not be read, which leaves the back key working and the
    // current game untouched.
    isLoading_ = records.has_value();
    progressPopup_->show(gameManager->getWord("save_load_now"),
                         gameManager->getWord(records ? "save_load_comp" : "save_load_failed"),
                         gameManager->getWordByOS("rect_id_save"));
    // The callback outlives this function, so it owns a copy of the slot and the records
    // themselves instead of pointing into slots_.
    progressPopup_->setOnHideCB([this, slot = *slot, records = std::move(records)] {
        if (!records) return;
        restoreGame(slot, *records);
        moveScene(kSceneType::Main);
    });
}

// The order is part of the result: the reset comes first, initPlayer starts the story, loadSlot
// adds the saved records, and the remaining values of the slot are laid over what the story began
// with.
void SaveScene::restoreGame(const PlayerSaveDataEntity& slot, GameManager::SlotRecords records) {
    GameManager& game = *gameManager;
    game.resetData();
    game.setCurGrid({slot.grid_x, slot.grid_y, direction::None});
    game.setPlayTime(static_cast<float>(slot.play_time));
    game.setWalkCount(slot.walk_count);
    game.setSaveCount(slot.save_count);
    game.setDeadCount(slot.dead_count);
    game.setNewDataNum(slot.new_data_number);
    game.initPlayer(slot.story_id, slot.player_name);
    game.loadSlot(std::move(records));

    // The room and the speed take the place of those with which the story starts.
    game.setRoomId(slot.room_id);
    game.changeSpeed(slot.play_mode);
    game.setClearCount(slot.clear_count);
    game.setCurHintId(slot.hint_id);
    game.setPartnerId(slot.partner_id);
    game.setIsEnableMap(slot.is_enable_map);

    // Done after loadSlot, so that the party is the saved one. Its first member becomes the
    // story's main character, by changing a copy of the story and setting it back; an empty party
    // keeps the story's own.
    if (const auto party = game.getParty(); !party.empty()) {
        StoryEntity story = game.getPlayerStory();
        story.mainCharaId = party.front().chara_id;
        game.setPlayerStory(std::move(story));
    }
}
