#pragma once

#include <vector>

#include "DataModel/PlayerEntities.h"
#include "GameState/GameManager.h"
#include "Scene/SceneQuon.h"

class PopupCommon;
class PopupSave;
namespace engine {
class ListView;
}

/// The save slots, for saving or for loading as the game state's `SaveSceneMode` says. It returns to the scene that
/// opened it; a load leads into the game.
class SaveScene : public SceneQuon {
public:
    SaveScene() : SceneQuon(kSceneType::Save) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }
    /// The game's clocks run on while the player saves from the menu.
    void update(float dt) override;

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    bool isSaveMode() const;
    /// Null for an empty slot.
    const PlayerSaveDataEntity* findSlot(int slotId) const;

    void buildScreen();
    void updateList();
    void createCell(const PlayerSaveDataEntity& slot);
    void createNewDataCell(int slotId);
    /// What used and empty cells have in common.
    engine::Node* addCell(int slotId, const char* animation, engine::Size size = {});
    std::string placeName(const PlayerSaveDataEntity& slot) const;
    void showFace(const engine::Node* cell, const PlayerSaveDataEntity& slot) const;
    std::string speedText(int playMode) const;
    void updateNoDataNode(bool visible);

    void onKeyBack();
    void onTapBack();
    void onTapCell(int slotId);
    std::string questionFor(int slotId) const;

    void save(int slotId);
    /// Starts the cleared story over, with the name, the speed and the counters carried.
    void restartStory();
    void offerReview();

    void beginLoad(int slotId);
    /// Makes the slot's game the current one.
    void restoreGame(const PlayerSaveDataEntity& slot, GameManager::SlotRecords records);

    engine::Node* layout_ = nullptr;
    engine::ListView* list_ = nullptr;
    PopupCommon* dialog_ = nullptr;
    PopupSave* progressPopup_ = nullptr;
    std::vector<PlayerSaveDataEntity> slots_; ///< As listed.
    bool isLoading_ = false;                  ///< From the dialog's yes on.
};
