/*
 * Turns touches into walking, examining and the answering of prompts. A touch meant for the hero
 * raises isTouching and gives the game pad a start point; onTouchMoved updates the current point,
 * and move() steers by the difference until touchEnd lowers the flag. The pad's check flag marks a
 * touch that may still count as a tap: a long drag clears it, and isSkipTap can cancel the tap as
 * well. Long-tap prompts and waiting callbacks are served first and take the touch for themselves.
 */
#include "Scene/Main/MainScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Input.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "MapObject/GamePad.h"
#include "Popup/PopupLongTap.h"
#include "Utils/Callback.h"

#include <cmath>

using engine::Touch;

namespace {

// Not a cell of the map: tells isExistsChara to start from wherever the hero stands.
constexpr Grid kHeroCell{-1, -1};

/// Along the longer axis; a tie goes up or down.
direction directionOf(engine::Vec2 stick) {
    // (30, -10) gives Right; (10, 10) fails the strict comparison and gives Up.
    if (std::abs(stick.x) > std::abs(stick.y)) return stick.x > 0 ? direction::Right : direction::Left;
    return stick.y > 0 ? direction::Up : direction::Down;
}

} // namespace

void MainScene::createControls() {
    engine::input().listenToTouches(this, {.began = std::bind_front(&MainScene::onTouchBegan, this),
                                           .moved = std::bind_front(&MainScene::onTouchMoved, this),
                                           .ended = std::bind_front(&MainScene::onTouchEnded, this),
                                           .cancelled = std::bind_front(&MainScene::onTouchCancelled, this)});
    gamePad = engine::create<GamePad>();
    addChild(gamePad, kStickZOrder);
    gamePad->setScale(getStickScale());
    gamePad->setIsEnable(gameManager->getPlayerEntity().enable_gamepad != 0);
    gamePad->setMinLength(gameManager->getMinLength());
}

float MainScene::getStickScale() const {
    const bool isFixed = gameManager->getPlayerEntity().fixed_gamepad != 0;
    return gameManager->getParam(isFixed ? "gamepadScaleFixed" : "gamepadScaleDefault") * ui::designScale();
}

bool MainScene::onTouchBegan(const Touch& touch) {
    if (!myChara || !touchFlag) return false;
    // The prompt takes the touch; isTouching stays as it is, so the finger does not start the hero
    // walking.
    if (longTapPopup && longTapPopup->getState() == PopupLongTap::State::Ready) {
        longCheck(EventStartType::TouchDown, longTapPopup->getEntity());
        return true;
    }
    if (onNextTouchCB) {
        runCallbackOnce(onNextTouchCB);
        return false;
    }
    examine(EventStartType::TouchDown);
    if (hasNextGroup() || isBeingSearchedFor() || isCinema) {
        // A refused touch has no end to use the examine's answer up, and the next tap's end must not be taken for it.
        isSkipTap = false;
        if (hasNextGroup()) progressEvent(false);
        return false;
    }

    // Axis and touch point start out equal, so the stick reads zero and the hero stands until the
    // finger moves.
    gamePad->setAxisLoc(touch.location);
    gamePad->setTouchLoc(touch.location);
    gamePad->setTargetPos(touch.location);
    gamePad->setPosition(touch.location);
    if (gameManager->getPlayerEntity().enable_gamepad != 0) showTapRipple(touch.location);
    isTouching = true;
    gamePad->setIsCheck(true);
    return true;
}

void MainScene::examine(EventStartType start) {
    // An event that started in a room being left would be spent and cut off.
    if (myChara && !isChangingRoom) myChara->check(start);
}

void MainScene::showTapRipple(engine::Vec2 location) {
    constexpr const char* kLayout = "game_tap.csb";
    engine::Node* ripple = ui::addLayout(*this, kLayout, kStickZOrder);
    ripple->setScale(getStickScale());
    ripple->setPosition(location);
    engine::playAnimation(ripple, kLayout, "tap", false, [ripple] { ripple->removeFromParent(); });
}

void MainScene::onTouchMoved(const Touch& touch) {
    if (hasNextGroup() || !isTouching) return;
    // Measured from where the touch began. Coming back to the start does not make it a tap again,
    // as nothing here raises the flag a second time.
    if ((touch.location - touch.startLocation).length() > gameManager->getMinLength()) {
        gamePad->setIsCheck(false);
        if (longTapPopup) longTapPopup->hide();
    }
    gamePad->show();
    gamePad->setTouchLoc(touch.location);
    gamePad->setTargetPos(touch.location);
    if (tutorialNode) std::exchange(tutorialNode, nullptr)->removeFromParent();
}

void MainScene::onTouchEnded(const Touch&) {
    touchEnd(true);
}

void MainScene::onTouchCancelled(const Touch&) {
    touchEnd(true);
}

void MainScene::touchEnd(bool force) {
    if (longTapPopup) {
        if (longTapPopup->getState() == PopupLongTap::State::Holding) return longTapPopup->hide();
        if (longTapPopup->isCompleted()) return;
    }
    if (hasNextGroup() && !force) return;

    isTouching = false;
    if (myChara) myChara->stop();
    // Used up first: the event that the tap starts may end the touch once more.
    const bool isTap = gamePad->getIsCheck();
    gamePad->setIsCheck(false);
    // The exchange stands first so that isSkipTap is used up even when the touch was a drag; with
    // the operands swapped it would linger and swallow a later tap.
    if (!std::exchange(isSkipTap, false) && isTap) {
        if (talkWindow->getIsShown()) {
            talkWindow->hide(true);
        } else {
            examine(EventStartType::Tap);
        }
    }
    gamePad->hide();
}

void MainScene::move() {
    if (!myChara || !isTouching || isLeaving_ || isInTransit() || isHiding()) return;
    if (isEventAnimationNow() && !myChara->getIsForceMovable()) return;

    const engine::Vec2 stick = gamePad->getTouchLoc() - gamePad->getAxisLoc();
    // Sum of both axes against half the minimum: with a minimum of 40, (12, 7) adds up to 19 and
    // stops him, (12, 9) to 21 and walks.
    if (std::abs(stick.x) + std::abs(stick.y) < gameManager->getMinLength() / 2) {
        gamePad->updateDirection({}, direction::None);
        myChara->stop();
        return;
    }

    const direction dir = directionOf(stick);
    const bool isBarred = isExistsChara(dir, kHeroCell);
    if (isLeaving_) return; // He has run into a monster.
    if (isBarred) {
        myChara->stop(dir);
    } else {
        myChara->move(dir);
    }
    // Stored even when the way is barred, for he still turns; isOnItemSpot compares this
    // direction.
    Grid stored = gameManager->getCurGrid();
    stored.dir = dir;
    gameManager->setCurGrid(stored);
    gamePad->updateDirection(stick, dir);
}

// Tells whether somebody bars the next cell, and may catch the hero as a side effect. A partner
// there never bars, and invisible characters are skipped.
bool MainScene::isExistsChara(direction dir, Grid from) {
    const Grid heroCell = myChara->getCurGrid();
    const Grid target = neighbour(isSameCell(from, kHeroCell) ? heroCell : from, dir);
    if (partner && isSameCell(partner->getCurGrid(), target)) return false;

    for (const auto& [id, actor] : charas) {
        if (!actor->isVisible() || !isSameCell(actor->getCurGrid(), target)) continue;
        if (!actor->getCharaEntity().isEnemy) return true;
        if (actor->getDollState() == Character::DollState::Dropping) return false;
        // A monster bars like anybody else while isMuteki is set, or when the cell asked about is
        // not the one right before the hero.
        if (gameManager->getPlayerStory().isMuteki || !isSameCell(target, neighbour(heroCell, dir))) return true;
        actor->catchPlayer(heroCell, myChara->getCharaEntity().charaName, true);
        return false;
    }
    return false;
}

void MainScene::longCheck(EventStartType start, const LongTapEntity& entity) {
    PopupLongTap& popup = *ensurePopup(longTapPopup);
    // Progress past the limit counts as done, and the prompt does not come up again.
    if (gameManager->getPlayerLongTapEntity(entity.id).progress > PopupLongTap::kDoneAbove) return;

    if (start == EventStartType::TouchDown) {
        // A touch starts a prompt that is Ready and leaves the callbacks it already has.
        if (popup.getState() == PopupLongTap::State::Ready) popup.show(entity.id);
    } else if (!popup.getIsShown()) {
        // Whoever opens the prompt decides what it leads to: a cell has a completion event of its own.
        popup.setOnCompleteCB([this, eventId = entity.completeEventId] { startEvent(eventId); });
        popup.setOnUpdateCB([this](int eventId) { startEvent(eventId); });
        popup.show(entity.id);
    }
}
