#pragma once

#include "DataModel/PlayerEntities.h"
#include "Popup/CSPopupShare.h"
#include "Scene/SceneQuon.h"

/// The result of a cleared story: the run's counts, and the ranking record as it stands on entry. After a clear that is
/// not ranked that is the old record.
class GameClearScene : public SceneQuon {
public:
    GameClearScene() : SceneQuon(kSceneType::Clear) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }
    void update(float dt) override;

    void showSharePopup(CSPopupShare::kPlace place);

protected:
    void onMoveScene(kSceneType target) override;

private:
    void showCaptions();
    void updateUI(const PlayerRankingEntity& record);
    void updateShareNoti();
    /// Straight after the clear: the entry, the roll and the grade, and only then the buttons.
    void revealResult(int score);
    void startScoreRoll(int score);
    void finishScoreRoll(int score);
    /// Back from the ranking or the save slots.
    void showResultAtOnce(int score);
    void setScoreText(const std::string& text);

    void addBtnEvent();
    void onTapTitle() { moveScene(kSceneType::Title); }
    void onTapShare() { showSharePopup(CSPopupShare::kPlace::Normal); }
    void onTapSave();
    void onTapRanking() { moveScene(kSceneType::Ranking); }

    int rollCount = 50; ///< The random numbers still to be shown.
    std::string rankLetter = "D";
    engine::Node* csb = nullptr;
};
