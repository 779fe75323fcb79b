/*
 * Loads an event's steps into `eventList` and issues them in groups by `action_order`, counting
 * from 1. `startEvent` resets the group to 0 and calls `progressEvent`, behind which
 * `issueNextGroup` hands the steps to the scene's `issueStep`. Since a step may start or advance
 * an event itself, each scan remembers its `scanSerial_` and returns once the number has changed,
 * before it touches a list that is no longer its own.
 */
#include "Event/AbstractEvent.h"

#include "Event/EventActionFactory.h"
#include "GameState/GameManager.h"
#include "Service/SoundManager.h"
#include "Utils/ValueMapUtil.h"

#include <algorithm>

bool AbstractEvent::startEvent(int eventId, bool save, kEventScene scene) {
    GameManager& game = *GameManager::getInstance();
    if (eventId < 1 || game.isPassedEvent(eventId)) return false;
    if (save) game.saveEvent(eventId);

    if (scene == kEventScene::Room) eventList = game.getRoomEvents(eventId);
    if (scene == kEventScene::Question) eventList = game.getQuestionEvents(eventId);
    ++scanSerial_;
    eventIndex = 0;
    isBreak = false;
    breakEventId = 0;
    progressEvent(false);
    return true;
}

void AbstractEvent::playBgm(const std::string& path) {
    SoundManager::getInstance()->playBGM(path, true);
    GameManager::getInstance()->setBgmPath(path);
}

void AbstractEvent::gameOver() {
    GameManager::getInstance()->followingEnemies.clear();
    SoundManager::getInstance()->stopAll();
}

// Looks for exactly the next number, so a gap ends the event: with groups 1, 2 and 4, nothing
// follows 2.
bool AbstractEvent::hasNextGroup() const {
    return std::ranges::find(eventList, eventIndex + 1, &EventInfoEntity::action_order) != eventList.end();
}

void AbstractEvent::breakEvent(const EventInfoEntity& step, int followUpId) {
    isBreak = true;
    clearAnimQueue(step);
    breakEventId = followUpId;
}

void AbstractEvent::breakEvent(const EventInfoEntity& step) {
    const bool namesFollowUp = !step.move.empty() && step.move != "0";
    breakEvent(step, namesFollowUp ? KTUtils::numberOrZero<int>(step.move) : breakEventId);
}

void AbstractEvent::issueNextGroup() {
    ++eventIndex;
    const unsigned serial = ++scanSerial_;
    for (size_t i = 0; i < eventList.size() && !isBreak; ++i) {
        if (eventList[i].action_order != eventIndex) continue;
        const EventInfoEntity step = eventList[i]; // A copy: the step may replace the list.

        const auto kind = EventActionFactory::findKind(step.type);
        // Conditions run even while `isSkip` is set; otherwise a failed "if" would also skip its
        // "endif" and the flag would never be cleared.
        if (kind == kEventType::If || kind == kEventType::NotIf || kind == kEventType::EndIf) {
            EventActionFactory::createAnimCB(*kind, step, this).action();
            // An "endif" goes on to the interpreter, which takes its hint.
            if (kind != kEventType::EndIf) continue;
        }
        if (isSkip) continue;
        if (!issueStep(step) || serial != scanSerial_) return;
    }
    if (isBreak) eventList.clear();
}

void AbstractEvent::clearEvent() {
    eventList.clear();
    eventIndex = 0;
    ++scanSerial_;
}
