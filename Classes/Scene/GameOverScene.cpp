/*
 * Shows how the player died and offers the ways on: title, loading, hints, site and sharing. A
 * death straight from the game plays a sound, waits a moment and is counted; an arrival from
 * another scene builds the same panel at once and counts nothing. The panel comes first, then its
 * texts, its button callbacks and the hint popups, because the later steps work on it.
 */
#include "Scene/GameOverScene.h"

#include "Engine/Graph/Action.h"
#include "Engine/Services/Device.h"
#include "GameState/GameManager.h"
#include "Popup/PopupHint.h"
#include "Popup/PopupHintAlert.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/TimeUtil.h"

namespace {

constexpr float kBuildDelaySeconds = 0.1F;

} // namespace

// Decides on the sound, the delay and the count together. Coming back from the save screen is not
// a fresh death, so the same death is not counted twice.
bool GameOverScene::isFreshDeath() const {
    return gameManager->getBeforeScene() == kSceneType::Main;
}

void GameOverScene::onEnter() {
    SceneQuon::onEnter();
    if (isFreshDeath()) {
        soundManager->playEffect("se_gameover.mp3", false);
        // Until this delay is over gameOverCsb has not been built, so code that runs earlier must
        // not use it.
        runAction(engine::callAfter(kBuildDelaySeconds, [this] { initGameOverUI(); }));
    } else {
        initGameOverUI();
    }
    soundManager->stopBackgroundMusic();
}

void GameOverScene::update(float dt) {
    SceneQuon::update(dt);
    showShareReward();
}

void GameOverScene::initGameOverUI() {
    if (isFreshDeath()) {
        // Comes before describeDeath, which reads the count: a fifth death is shown as 5, not 4.
        // It is also saved before the panel is created, so it stands even if that fails and the
        // scene goes to the title.
        gameManager->setDeadCount(gameManager->getDeadCount() + 1);
        gameManager->saveGameOverCount();
    }
    gameOverCsb = engine::create<CSGameOverScene>();
    if (!gameOverCsb) return moveScene(kSceneType::Title);
    addChild(gameOverCsb);
    initSceneScaleAndPosition(gameOverCsb);

    gameOverCsb->playAnimation("show", false, nullptr);
    gameOverCsb->initSituation(describeDeath());
    connectPanel();
    initHintPopups();
    gameOverCsb->updateShareNoti();
}

CSGameOverScene::Dead GameOverScene::describeDeath() const {
    const auto [killerId, animation] = gameManager->getKiller();
    const CharaEntity masked = gameManager->getCharaByMaskId(0);
    const CharaEntity* known = requireRecord(gameManager->charaMap, killerId);
    // Id 0 is one of the blanks with which a game fills the gaps of the table.
    const CharaEntity& killer = known && known->id != 0 ? *known : masked;
    return {
        .animation = animation,
        .description = ui::shownName(gameManager->getKilledName()) + (killer.ai.empty() ? masked : killer).deadText,
        .count0 = std::to_string(gameManager->getDeadCount()) + gameManager->getWord("over_count"),
        .count1 = KTUtils::TimeUtil::convertPlayTime(gameManager->getPlayTime()),
        .place = gameManager->getRoom(0).name,
        .csbId = killer.csbId,
    };
}

void GameOverScene::connectPanel() {
    gameOverCsb->setOnTapTitle([this] { moveScene(kSceneType::Title); });
    gameOverCsb->setOnTapContinue([this] {
        // Tells the save screen to load, and so has to be set before the move.
        gameManager->setSaveSceneMode(SaveSceneMode::Load);
        moveScene(kSceneType::Save);
    });
    gameOverCsb->setOnTapSite([this] { openSite(); });
    gameOverCsb->setOnTapShare([this] { showSharePopup(CSPopupShare::kPlace::Normal); });
}

void GameOverScene::initHintPopups() {
    popupHintAlert = addPopup<PopupHintAlert>(this);
    popupHint = addPopup<PopupHint>(this);

    // A tap on the hint button opens the alert, its OK starts the video, and the hints follow.
    // "More" hides them and goes through the video again under a tag of its own.
    gameOverCsb->setOnTapHint([this] { popupHintAlert->show(); });
    popupHintAlert->setOnOKCB([this] { showHintAfterVideo("gameover"); });
    popupHint->updateHints(gameManager->getCurHintId());
    popupHint->setOnSiteCB([this] { openSite(); });
    popupHint->setOnMoreCB([this] {
        popupHint->hide();
        showHintAfterVideo("gameover_more");
    });
}

void GameOverScene::showHintAfterVideo(const char* analyticsTag) {
    // The callback keeps only the pointer to the tag and runs after this method has returned, so
    // callers must pass text that lives on, as string literals do.
    showMovieAd([this, analyticsTag] { popupHint->show(analyticsTag); });
}

void GameOverScene::openSite() const {
    engine::device::openUrl(gameManager->getWord("siteUrl"));
}

void GameOverScene::showSharePopup(CSPopupShare::kPlace place) {
    // Takes the panel out of the "capture" pose again and refreshes the share mark. If the popup
    // does not open, the pose is never taken.
    const auto restorePanel = [this] {
        gameOverCsb->updateShareNoti();
        gameOverCsb->playAnimation("default", false, nullptr);
    };
    // The picture is taken when this frame has been drawn, and so of the panel in its pose.
    if (CSPopupShare::open(*this, place, restorePanel)) gameOverCsb->playAnimation("capture", false, nullptr);
}
