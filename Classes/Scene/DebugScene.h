#pragma once

#include <functional>
#include <string>

#include "Engine/Widgets/EditBox.h"
#include "GameState/GameManager.h"
#include "Scene/SceneQuon.h"

class PopupCommon;

namespace engine {
class ListView;
}

/// The developer's screen: one page at a time of rows that change the game's state, in memory. Nothing in the game
/// leads here but `moveScene(kSceneType::Debug)` on the item list. Its texts are not translated.
class DebugScene : public SceneQuon, public engine::EditBoxDelegate {
public:
    DebugScene() : SceneQuon(kSceneType::Debug) {}

    /// None of the game's clocks run here.
    void update(float /*dt*/) override {}
    void editBoxReturn(engine::EditBox* box) override;

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    using Action = std::function<void()>;
    struct Page;

    // The frame (DebugScene.cpp).
    /// Null for a mode that has no page.
    const Page* currentPage() const;
    /// Rebuilds the page where it is scrolled to.
    void updateItem();
    /// A tap on the row hands its record's id to `onTap`. A key that was registered before is taken over.
    engine::Node* addRow(int key, const std::string& caption, int recordId, std::function<void(int)> onTap);
    engine::Node* addRecordRow(const std::string& caption, int recordId);
    void onTapItem(int recordId);
    void createSettingBtn(const std::string& caption, Action onTap);
    void confirm(const std::string& question, Action onYes);
    void createInputArea(std::function<void(int)> onNumber);
    /// Turns to the next page.
    void onTapAd();
    void onTapBack() { moveScene(kSceneType::Item); }

    // The pages (DebugScenePages.cpp).
    void listSettings();
    /// A row whose tap rebuilds the page.
    void addValueRow(const std::string& caption, Action change);
    void listSwitches();
    void listCharacterSettings();
    void askForCharacter(void (GameManager::*set)(int charaId));
    void listItems();
    void askToToggleItem(int itemId);
    void listRooms();
    void askToEnterRoom(int roomId);
    void listEvents();
    void askToToggleEvent(int eventId);
    void listEntrances();
    void stepEntranceState(int entranceId);

    /// The next settings row's button key.
    int settingBtnKey = 0;
    DebugMode debugMode = DebugMode::Settings;
    engine::EditBox* editBox = nullptr;
    std::function<void(int)> inputCB;
    engine::Node* csb = nullptr;
    engine::ListView* list_ = nullptr;
    PopupCommon* popupCommon = nullptr;
};
