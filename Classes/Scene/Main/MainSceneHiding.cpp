/*
 * Carries the hero into a piece of furniture and out again. A tap reaches examineCloset, which
 * opens the closet and, when no event starts, lets changeInCloset run two timed steps that end in
 * settleInCloset. With no monsters he peeks out and leaves after a pause; otherwise inCloset's
 * open, close and death callbacks decide what follows. Its state and room.closetInUse are shared
 * by both ways, and the latter must be set before leaveCloset runs.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Graph/Action.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "MapObject/InCloset.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

using engine::callAfter;
using HidingState = InCloset::InClosetState;

namespace {

constexpr float kStepSeconds = 0.3F; ///< Into the doorway, and out of it.
constexpr float kPeekSeconds = 2;
constexpr int kDefaultSearcherId = 5;

} // namespace

Closet* MainScene::createCloset(const Grid& cell, Closet::Mode mode) {
    // A room with a hiding place gives the player time to reach it.
    if (!std::exchange(isClosetBonus, true)) {
        // The flag goes up with the first closet, so a second one does not come here. The wait is
        // computed from enterWait, not from what is left of it.
        for (Character* monster : enemies) {
            monster->updateWaitTime(monster->getCharaEntity().enterWait + gameManager->getParam("closetBonus"));
        }
    }
    Closet* closet = addObject(room.closets, cell);
    closet->initCloset(mode);
    addTapCell(closet->getExamineCells(), [this, closet] { examineCloset(*closet); });
    return closet;
}

void MainScene::examineCloset(Closet& closet) {
    if (!myChara->isVisible() || (closet.getCharaId() > 0 && !enemies.empty())) return;
    closet.changeState();
    if (closet.getState() != Closet::state::Open) return talkWindow->hide(false);

    // Tried in this order; the first event that starts keeps the hero outside.
    for (const int eventId : {closet.getEventId(), closet.getEvent2Id(), closet.getEvent3Id()}) {
        if (startEvent(eventId)) return;
    }
    changeInCloset(&closet, closet.getCurMode());
}

void MainScene::changeInCloset(Closet* closet, Closet::Mode mode) {
    // A view that already exists is reused, and then the mode given here has no effect.
    if (!inCloset) createInCloset(mode);
    if (isHiding()) return;
    // Set before the steps are queued: isHiding() is true from here on, which holds back move()
    // and a second entry.
    inCloset->setState(HidingState::Entering);
    room.closetInUse = closet;

    const Closet::Kind& kind = Closet::kindOf(closet->getCurMode());
    closet->setOpenSe(kind.doorSound);
    soundManager->playEffect(closet->getOpenSe(), false);
    const CharaEntity searcher = getSearcher();
    inCloset->initEnemyImage(searcher.csbId);
    gameManager->updateKiller(searcher.id, kind.deathName);

    const auto stepIn = [this, closet] {
        closet->hideIn(myChara->getCharaEntity().closetId);
        myChara->setVisible(false);
    };
    closet->stopAllActions();
    closet->open();
    // With 0.3 s a step he vanishes at 0.3 s and settles at 0.6 s; a peek then reopens the door at
    // 2.6 s and lets him out at 2.9 s.
    closet->runAction(engine::sequence({
        callAfter(kStepSeconds, stepIn),
        callAfter(kStepSeconds, [this, closet] { settleInCloset(*closet); }),
    }));
}

void MainScene::createInCloset(Closet::Mode mode) {
    inCloset = engine::create<InCloset>();
    inCloset->initMode(mode);
    addChild(inCloset, kCinemaZOrder);
    initSceneScaleAndPosition(inCloset);

    inCloset->setOnDeathCB([this] { gameOver(); });
    inCloset->setOnOpenCB([this] {
        isEscapePending = true;
        soundManager->playEffect(room.closetInUse->getOpenSe(), false);
        leaveCloset();
    });
    inCloset->setOnCloseCB([this](bool isFound) {
        soundManager->playBGM("bgm_hidden.mp3", true);
        if (!isFound) isEscapePending = true;
    });
    const auto useDoor = [this] { soundManager->playEffect(gameManager->getLastDoorSe(), false); };
    inCloset->setOnVornEnterCB(useDoor);
    inCloset->setOnVornExitCB(useDoor);
}

CharaEntity MainScene::getSearcher() const {
    const int id = enemies.empty() ? kDefaultSearcherId : enemies.front()->getCharaEntity().id;
    // A record that is missing or has an empty ai falls back to the character with mask id 0.
    const CharaEntity* record = requireRecord(gameManager->charaMap, id);
    return record && !record->ai.empty() ? *record : gameManager->getCharaByMaskId(0);
}

void MainScene::settleInCloset(Closet& closet) {
    if (enemies.empty()) return peek(closet);
    if (isEnemyExists()) return inCloset->gameOver();
    inCloset->close();
    closet.open();
}

void MainScene::peek(Closet& closet) {
    const auto reopen = [this, &closet] {
        closet.hideIn(myChara->getCharaEntity().closetId);
        soundManager->playEffect(closet.getOpenSe(), false);
    };
    const auto stepOut = [this, &closet] {
        closet.setCharaId(0);
        leaveCloset();
        // Last, since it ends isHiding() and so frees the hero to move.
        inCloset->setState(HidingState::Unused);
    };
    closet.close();
    closet.runAction(engine::sequence({callAfter(kPeekSeconds, reopen), callAfter(kStepSeconds, stepOut)}));
}

void MainScene::leaveCloset() {
    room.closetInUse->close();
    myChara->setVisible(true);
    myChara->stop(direction::Down);
}

bool MainScene::isHiding() const {
    return inCloset && inCloset->getState() != HidingState::Unused;
}

bool MainScene::isBeingSearchedFor() const {
    return inCloset && inCloset->getState() == HidingState::Searching;
}

void MainScene::removeInCloset() {
    if (inCloset) std::exchange(inCloset, nullptr)->removeFromParent();
}
