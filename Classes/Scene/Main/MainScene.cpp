/*
 * Builds the room scene, drives it frame by frame and takes it down. Entering creates the layout,
 * popups, controls and room in that order, then starts the event that another screen left in the
 * game manager. update() moves the hero, partner, script steps, monsters and camera in turn.
 * Deaths, clears and other exits meet in onMoveScene(), where isLeaving_ lets the first request
 * through and the room is cleared.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Services/Device.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "Popup/PopupChoice.h"
#include "Popup/PopupGet.h"
#include "Popup/PopupHint.h"
#include "Popup/PopupHintAlert.h"
#include "Popup/PopupLongTap.h"
#include "Service/SoundManager.h"

namespace {

constexpr const char* kLayout = "game_scene.csb";

} // namespace

void MainScene::onEnter() {
    SceneQuon::onEnter();
    sceneCsb = addScreenLayout(kLayout, kLayoutZOrder);
    spotNode = ui::require(sceneCsb, "spot_area/spot");
    darkNode_ = ui::require(sceneCsb, "dark");
    headerNode = ui::require(sceneCsb, "game_header");
    // If a node is missing the popups are not made here, so isChaseSuspended() has to test
    // talkWindow for null.
    if (!spotNode || !darkNode_ || !headerNode) return;
    createSpotClip();

    gameManager->clearRoom(); // Its lists would point into an earlier scene that was replaced without leaving.
    createHeader();
    createPopups();
    createControls(); // Before the room, whose automatic event may use the stick.
    initTiledData();
    show(sceneCsb, kLayout);
    startUseEvent();
    listenForPlayers();
    OnKeyBackCB = [this] { onKeyBack(); };
}

void MainScene::createPopups() {
    initSceneScaleAndPosition(ensurePopup(talkWindow));
    ensurePopup(hintAlertPopup)->setOnOKCB([this] { showHintAfterVideo(); });
    ensurePopup(hintPopup)->updateHints(gameManager->getCurHintId());
    hintPopup->setOnSiteCB([this] { engine::device::openUrl(gameManager->getWord("siteUrl")); });
    hintPopup->setOnMoreCB([this] {
        hintPopup->hide();
        showHintAfterVideo();
    });
    ensurePopup(choicePopup);
}

void MainScene::showHintAfterVideo() {
    showMovieAd([this] { hintPopup->show(std::to_string(gameManager->getRoomId())); });
}

void MainScene::startUseEvent() {
    const int eventId = gameManager->getUseEventId();
    if (eventId == GameManager::kCannotUseItem) {
        talkWindow->show(gameManager->getWord("cantUseItem"));
    } else {
        startEvent(eventId);
    }
    // Cleared in both cases, so that coming back to this scene does not start the same event
    // twice.
    gameManager->setUseEventId(0);
    gameManager->setUseItemId(0);
}

void MainScene::onKeyBack() {
    // Either popup still owes an event, which leaving would lose.
    const bool isEventOwed = choicePopup->getIsShown() || (getPopup && getPopup->getIsShown());
    const bool isStoryOver = gachaPopup != nullptr; // Its only way out leads to the title.
    if (isShowMenu && !isEventOwed && !isStoryOver) onTapMenu();
}

void MainScene::update(float dt) {
    SceneQuon::update(dt);
    escape();
    move();
    movePartner();
    moveStack();
    moveEnemy(dt);
    movePlayers();
    moveCamera();
    updatePlayTime(dt);
    updateEnemyInterval(dt);
    raiseCeilings();
    // The play time above runs on while the player reads; the monsters' tiring pauses.
    if (!isChaseSuspended()) {
        for (Character* monster : enemies) monster->damage(dt);
    }
    payShareReward();
}

bool MainScene::isChaseSuspended() const {
    return (talkWindow && talkWindow->getIsShown()) || (getPopup && getPopup->getIsShown()) || sharePopup;
}

void MainScene::payShareReward() {
    if (const auto coins = collectShareReward()) ensurePopup(getPopup)->show(0, *coins);
}

void MainScene::onMoveScene(kSceneType type) {
    if (std::exchange(isLeaving_, true)) return;
    // A step or a hold that ended during the fade would spend an event that nobody gets to see.
    if (myChara) myChara->unscheduleUpdate();
    for (Character* monster : enemies) monster->unscheduleUpdate();
    if (longTapPopup) longTapPopup->hide();

    using enum kSceneType;
    leaveFor(type, {Title, GameOver, Clear, Question, World}, Menu);
    touchFlag = true;
    gameManager->clearRoom();
    gameManager->followingEnemies.clear();
    gameManager->setEntrance({});
}

void MainScene::gameOver() {
    // A death during the fade would otherwise still run the script's own game-over handling after
    // another exit has won.
    if (isLeaving_) return;
    AbstractEvent::gameOver();
    moveScene(kSceneType::GameOver);
}

void MainScene::gameclear(int cinemaId) {
    // Counted and sent before the cut-scene, so neither depends on its being played to the end.
    gameManager->setClearCount(gameManager->getClearCount() + 1);
    gameManager->sendScore();
    cinema(cinemaId, [this] {
        const StoryEntity& story = gameManager->getPlayerStory();
        // The main story and those marked isBeginner or isMuteki end on the clear screen; others
        // go straight to the title.
        const bool hasResultScreen = story.id == StoryEntity::kMainStoryId || story.isBeginner || story.isMuteki;
        moveScene(hasResultScreen ? kSceneType::Clear : kSceneType::Title);
    });
}

void MainScene::onExitTransitionStarted() {
    SceneQuon::onExitTransitionStarted();
    // Stops the frame loop for the rest of the transition; the updates of the hero and the
    // monsters were stopped in onMoveScene().
    unscheduleUpdate();
}

void MainScene::onExit() {
    SceneQuon::onExit();
    stopListeningForPlayers();
}
