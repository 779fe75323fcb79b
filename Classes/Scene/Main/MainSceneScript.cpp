/*
 * Carries out the steps of a running event. issueStep sends each step by its type to a movement,
 * an entrance, an event action or a command of the scene. Steps with a character wait in that
 * character's animQueue, which moveStack works off, and the others run at once. A step can also
 * raise isBreak, upon which startFollowUp drops the rest and starts the event in breakEventId.
 */
#include "Scene/Main/MainScene.h"

#include "Event/EventActionFactory.h"
#include "GameState/GameManager.h"
#include "MapObject/Character.h"
#include "Popup/PopupGet.h"
#include "Popup/PopupHint.h"
#include "Utils/Callback.h"

#include <algorithm>

namespace {

bool isMovement(std::string_view keyword) {
    return keyword == "move" || keyword == "wait" || keyword == "speed" || keyword == "anim";
}

} // namespace

void MainScene::progressEvent(bool force) {
    // force passes over running animations only. An effect being waited for, or the lack of a
    // further group, still stops the event.
    if (!hasNextGroup() || isWaitingEffect || (!force && isEventAnimationNow())) return;
    if (myChara) myChara->setEventProgress(eventIndex + 1);
    issueNextGroup();
    if (isBreak) startFollowUp();
}

void MainScene::startFollowUp() {
    isBreak = false;
    eventList.clear();
    // The id is cleared before the new event starts, so that a break raised by that event can set
    // its own.
    startEvent(std::exchange(breakEventId, 0));
}

bool MainScene::issueStep(const EventInfoEntity& step) {
    hintPopup->updateHints(KTUtils::numberOrZero<int>(step.hint));
    if (isMovement(step.type)) return queueMovement(step);

    if (step.type == "entrance") {
        openEntrance(step.content_id);
    } else if (const auto kind = EventActionFactory::findKind(step.type)) {
        if (kind == kEventType::Item) ensurePopup(getPopup);
        // EndIf is recognised but does nothing, and so it is not looked up as a command either.
        if (kind != kEventType::EndIf) pushOrExecuteEvent(step, EventActionFactory::createAnimCB(*kind, step, this));
    } else if (const Command command = findCommand(step.type)) {
        pushOrExecuteEvent(step, {step.action_order, [this, command, step] { command(*this, step); }});
    }
    return true;
}

bool MainScene::queueMovement(const EventInfoEntity& step) {
    Character* performer = findChara(step.chara_id);
    // The only false result of issueStep comes from here: a movement whose character is not in the
    // room.
    if (!performer) return false;
    performer->setVisible(darknessLevel != Darkness::PitchDark);
    performer->anim(step.action_order, step.content_id, step.type, step.move, gameManager->getCurGrid().dir);
    return true;
}

void MainScene::openEntrance(int entranceId) {
    PlayerAreaEntranceEntity record = gameManager->getPlayerAreaEntranceEntity(entranceId);
    record.ent_id = entranceId;
    // The state can only rise: an entrance already beyond kNew keeps what it has.
    record.state = std::max(record.state, PlayerAreaEntranceEntity::kNew);
    gameManager->updatePlayerAreaEntranceEntity(record);
}

void MainScene::pushOrExecuteEvent(const EventInfoEntity& step, AnimCB cb) {
    if (step.chara_id < 1) {
        // Without a character the action runs now, ahead of anything still queued. A step whose
        // character is absent is dropped.
        runCallback(std::move(cb.action));
    } else if (Character* performer = findChara(step.chara_id)) {
        performer->animQueue.push_back(std::move(cb));
    }
}

void MainScene::moveStack() {
    if (std::ranges::all_of(charas, [](const auto& entry) { return entry.second->animQueue.empty(); })) return;

    // A copy: a step may add, replace or remove actors, its own performer too.
    for (const auto& [id, actor] : decltype(charas)(charas)) {
        if (isLeaving_) return;
        // Passes over an actor that an earlier step in this loop has removed or replaced under the
        // same id.
        if (findChara(id) != actor) continue;
        actor->moveStack();
        // With a further group the break waits for the next touch. Without one, no scan would ever meet it.
        if (isBreak && !hasNextGroup()) startFollowUp();
    }
}

void MainScene::clearAnimQueue(const EventInfoEntity& /*step*/) {
    for (const auto& [id, actor] : charas) actor->clearAnimQueue();
}

void MainScene::setIsMoved(const EventInfoEntity& step) {
    if (Character* performer = findChara(step.chara_id)) performer->setIsMoved(true);
}

bool MainScene::isEventAnimationNow() {
    // Gives false while an effect is awaited, even with steps still in the queues.
    return !isWaitingEffect &&
           std::ranges::any_of(charas, [](const auto& entry) { return !entry.second->animQueue.empty(); });
}

bool MainScene::isEventBusy() {
    // Also true between two groups, when the queues are empty but the event has more to come.
    return isEventAnimationNow() || hasNextGroup();
}
