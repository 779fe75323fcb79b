#pragma once

#include "Popup/CSPopupShare.h"
#include "SceneQuon.h"

class PopupCommon;

/// The home screen. Entering it forgets the game that was being played.
class TitleScene : public SceneQuon {
public:
    TitleScene() : SceneQuon(kSceneType::Title) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

    void showSharePopup(CSPopupShare::kPlace place);

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void showLogo();
    void addBtnEvent();
    void markAsAdvertisement(int buttonKey);
    void updateGachaNoti();
    void onKeyBack();
    void askToQuit();

    void onTapNewGame() { moveScene(kSceneType::Story); }
    void onTapContinue();
    void onTapGacha() { moveScene(kSceneType::Gacha); }
    void onTapMask() { moveScene(kSceneType::Mask); }
    void onTapConfig() { moveScene(kSceneType::Config); }
    void onTapRanking() { moveScene(kSceneType::Ranking); }
    void onTapVorn1();
    void onTapVorn2();

    engine::Node* layout_ = nullptr;
    PopupCommon* quitPopup_ = nullptr;
};
