/*
 * Shows the result of a finished run in one of two ways, chosen by the scene before. After a
 * clear, an entry animation leads to a roll of random numbers, then to the real score, then to a
 * closing animation, and the buttons are bound when that ends. On a return from the ranking or the
 * save screen the finished picture and the buttons are there at once. Captions, counts and grade
 * are filled in first in both cases.
 */
#include "Scene/GameClearScene.h"

#include <cstdlib>

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Scene/Grade.h"
#include "Ui/Ui.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"

using KTUtils::StringUtil;

namespace {

constexpr auto kLayoutFile = "gameclear_scene.csb";
/// From here to its end, the layout's timeline shows the finished screen.
constexpr int kRestingFrame = 205;

constexpr int kScoreDigits = 6;
constexpr int kRollRange = 10'000'000;
constexpr float kRollStepSeconds = 0.05F;

enum ButtonKey { kTitle, kShare, kSave, kRanking };

} // namespace

void GameClearScene::onEnter() {
    SceneQuon::onEnter();
    csb = addScreenLayout(kLayoutFile, kLayoutZOrder);
    // The later steps all work on the layout, so without it the scene goes straight to the title.
    if (!csb) return moveScene(kSceneType::Title);
    showCaptions();
    updateShareNoti();
    const PlayerRankingEntity record = gameManager->getPlayerRanking();
    // Must come before revealResult, which reports the grade letter that is found here.
    updateUI(record);

    // The ranking records no scene before, so a return from it finds this scene's own type.
    const kSceneType before = gameManager->getBeforeScene();
    if (before == kSceneType::Clear || before == kSceneType::Save) {
        showResultAtOnce(record.score);
    } else {
        revealResult(record.score);
    }
}

void GameClearScene::showCaptions() {
    ui::setText(csb, "node_info/text_description",
                ui::shownName(gameManager->getPlayerEntity().ranking_name) + gameManager->getWord("clear_record"));
    ui::setWords(csb, {{"node_info/label_dead", "clear_dead"},
                       {"node_info/label_time", "clear_time"},
                       {"node_info/label_step", "clear_step"},
                       {"node_score/label_maxscore", "clear_max"},
                       {"node_score/label_rank", "clear_rank"},
                       {"node_score/label_maxrank", "clear_maxrank"},
                       {"node_score/label_week", "clear_week"},
                       {"node_score/btn_ranking/text_ranking", "clear_ranking"},
                       {"node_contents/btn_share/text_share", "clear_share"},
                       {"node_contents/btn_save/text_save", "clear_save"},
                       {"node_contents/btn_title/text_title", "clear_title"}});
    // A placeholder that stands until the roll starts or the score is set at once.
    setScoreText("0");
}

void GameClearScene::updateUI(const PlayerRankingEntity& record) {
    ui::setText(csb, "node_info/text_dead", std::to_string(gameManager->getDeadCount()));
    ui::setText(csb, "node_info/text_time", KTUtils::TimeUtil::convertPlayTime(gameManager->getPlayTime()));
    ui::setText(csb, "node_info/text_step", std::to_string(gameManager->getWalkCount()));
    ui::setText(csb, "node_score/text_maxrank", std::to_string(record.rank));
    ui::setText(csb, "node_score/text_maxscore", std::to_string(record.best_score));
    ui::setVisible(csb, "node_score/icon_update", gameManager->isNewBestScore());

    // The letter that showGrade returns also names the background's animation, so the grade and
    // the background match.
    rankLetter = showGrade(ui::require(csb, "node_score/node_rank"), record.score);
    engine::playAnimation(ui::require(csb, "gameclear_bg"), "gameclear_bg.csb", rankLetter);
}

// Run on entry and again from the share popup's callback, so that the mark follows the state of
// the reward.
void GameClearScene::updateShareNoti() {
    ui::setVisible(csb, "node_contents/btn_share/noti_share", gameManager->isShareRewardOpen());
}

void GameClearScene::revealResult(int score) {
    // The roll is tied to the end of the entry animation, so that no numbers run while the screen
    // is still coming in.
    engine::playAnimation(csb, kLayoutFile, "show_0", false, [this, score] { startScoreRoll(score); });
    const int speed = static_cast<int>(gameManager->getSpeedRate());
    Norra2dExt::CommonNativeBridge::trackInAppActivity("clear",
                                                       "poteri_x" + std::to_string(speed) + "_rank" + rankLetter);
}

// Shows one random number per step. With rollCount at 50 and steps of 0.05 seconds the roll lasts
// about 2.5 seconds, and the next call, finding 0, puts up the real score. The count is not
// refilled, so a scene object rolls once.
void GameClearScene::startScoreRoll(int score) {
    const auto roll = [this, score] {
        if (rollCount == 0) return finishScoreRoll(score);
        setScoreText(StringUtil::zeroPadNumber(std::rand() % kRollRange, kScoreDigits));
        --rollCount;
    };
    // The action has no end of its own; it runs until finishScoreRoll stops it.
    csb->runAction(engine::repeatForever(engine::sequence({engine::call(roll), engine::delay(kRollStepSeconds)})));
}

void GameClearScene::finishScoreRoll(int score) {
    setScoreText(StringUtil::zeroPadNumber(score, kScoreDigits));
    // Ends the endless roll. It has to stand before the next animation, which plays on the same
    // node and would be stopped with it.
    csb->stopAllActions();
    // The buttons are bound only when this animation is over, so a tap cannot cut the reveal
    // short.
    engine::playAnimation(csb, kLayoutFile, "show_1", false, [this] { addBtnEvent(); });
}

void GameClearScene::showResultAtOnce(int score) {
    auto* timeline = csb->runAction(engine::create<engine::Timeline>(kLayoutFile));
    // Starts at the resting frame and so leaves out the entry, the roll and the closing animation,
    // whose end callback would have bound the buttons. That is why the next line binds them.
    timeline->playFrames({kRestingFrame, timeline->lastFrame()}, true);
    addBtnEvent();
    setScoreText(std::to_string(score));
}

void GameClearScene::setScoreText(const std::string& text) {
    ui::setText(csb, "node_score/text_score", text);
}

void GameClearScene::addBtnEvent() {
    // Reached once on either path: from the end of the reveal, or directly from showResultAtOnce.
    initBtn();
    bindButton(kTitle, csb, "btn_title", [this] { onTapTitle(); });
    bindButton(kShare, csb, "btn_share", [this] { onTapShare(); });
    // Comes after the binding, since the button is looked up by its key.
    getButtonQuon(kShare)->setPushSE(CSPopupShare::kCameraSound);
    bindButton(kSave, csb, "btn_save", [this] { onTapSave(); });
    bindButton(kRanking, csb, "btn_ranking", [this] { onTapRanking(); });
}

void GameClearScene::onTapSave() {
    // The mode is set before the move, so that it is in place when the save screen opens. On the
    // way back, onEnter finds Save as the scene before and does not play the reveal again.
    gameManager->setSaveSceneMode(SaveSceneMode::SaveAfterClear);
    moveScene(kSceneType::Save);
}

void GameClearScene::update(float dt) {
    SceneQuon::update(dt);
    // Asked on each update. Unlike the mask draw, this screen shows no money, so it has nothing to
    // refresh after a reward.
    showShareReward();
}

void GameClearScene::showSharePopup(CSPopupShare::kPlace place) {
    CSPopupShare::open(*this, place, [this] { updateShareNoti(); });
}

void GameClearScene::onMoveScene(kSceneType target) {
    leaveFor(target, {kSceneType::Save, kSceneType::Ranking}, kSceneType::Title);
}
