#pragma once

#include <utility>
#include <vector>

#include "Popup/CSPopupShare.h"
#include "Scene/SceneQuon.h"

class PopupCommon;
class PopupCommonSingle;
class PopupGacha;

/// The home screen. Entering it forgets the game that was being played.
class TitleScene : public SceneQuon {
public:
    TitleScene() : SceneQuon(kSceneType::Title) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }
    void update(float dt) override;

    void showSharePopup(CSPopupShare::kPlace place);

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void showLogo();
    void addBtnEvent();
    void markAsAdvertisement(int buttonKey);
    void updateGachaNoti();
    void askToQuit();

    // The greeting (TitleSceneGreeting.cpp).
    /// A sibling app's number, and the mask that is the present for installing it.
    using Present = std::pair<int, int>;
    /// Shows the first of the notices and advertisements that is due, if any.
    void greetPlayer();
    /// What only follows the start of the app, and is all that is shown then. False if none is due.
    bool showStartUpNotice();
    void showSiblingNotice();
    /// Announces and grants the last present, and then the others.
    void showGetMaskPop(std::vector<Present> presents);
    void grantMask(int maskId, std::function<void()> onHidden);
    void showTimePopIfEnable();

    void onTapNewGame() { moveScene(kSceneType::Story); }
    void onTapContinue();
    void onTapGacha() { moveScene(kSceneType::Gacha); }
    void onTapMask() { moveScene(kSceneType::Mask); }
    void onTapConfig() { moveScene(kSceneType::Config); }
    void onTapRanking() { moveScene(kSceneType::Ranking); }
    void onTapVorn1();
    void onTapVorn2();

    engine::Node* layout_ = nullptr;
    PopupCommonSingle* presentPopup_ = nullptr;
    PopupGacha* maskPopup_ = nullptr;
    PopupCommon* quitPopup_ = nullptr;
};
