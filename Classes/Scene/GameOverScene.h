#pragma once

#include "Popup/CSPopupShare.h"
#include "Scene/CSGameOverScene.h"
#include "Scene/SceneQuon.h"

class PopupHint;
class PopupHintAlert;

/// Counts a death and offers a hint, a saved game or the title. A return from the save slots counts nothing.
class GameOverScene : public SceneQuon {
public:
    GameOverScene() : SceneQuon(kSceneType::GameOver) {}

    void onEnter() override;
    /// Pays for a finished share.
    void update(float dt) override;

    void showSharePopup(CSPopupShare::kPlace place);

protected:
    void onMoveScene(kSceneType target) override { leaveFor(target, {kSceneType::Save}, kSceneType::Title); }

private:
    bool isFreshDeath() const;
    void initGameOverUI();
    CSGameOverScene::Dead describeDeath() const;
    void connectPanel();
    void initHintPopups();
    void showHintAfterVideo(const char* analyticsTag);
    void openSite() const;

    CSGameOverScene* gameOverCsb = nullptr;
    PopupHint* popupHint = nullptr;
    PopupHintAlert* popupHintAlert = nullptr;
};
