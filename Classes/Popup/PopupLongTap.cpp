#include "Popup/PopupLongTap.h"

#include "Engine/Widgets/ProgressBar.h"
#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

#include <algorithm>

namespace {

constexpr float kProgressPerRate = 0.01F;
/// Below `kDoneAbove`, so that a hold released at the last moment can be taken up again.
constexpr float kMostUnfinished = 0.989F;

} // namespace

bool PopupLongTap::init() {
    loadCentredLayout("game_long_tap.csb");
    return true;
}

void PopupLongTap::show(int longTapId) {
    if (state_ == State::Holding) return;
    const GameManager& game = *GameManager::getInstance();
    const LongTapEntity* record = requireRecord(game.longTapMap, longTapId);
    if (!record) return;

    entity_ = *record;
    progressRecord = game.getPlayerLongTapEntity(longTapId);
    if (!entity_.is_save) progressRecord.progress = 0;
    updateProgressBar(progressRecord.progress);
    if (state_ == State::Hidden) return showReady();

    Csb->stopAllActions();
    setText("node/text_tap", game.getWordOr(entity_.progress_text));
    scheduleUpdate();
    state_ = State::Holding;
}

void PopupLongTap::showReady() {
    // The table keeps one text for every language: a word of that name gives it in the player's.
    setText("node/text_tap", GameManager::getInstance()->getWordOr(entity_.first_text));
    play("show");
    state_ = State::Ready;
}

void PopupLongTap::update(float /*dt*/) {
    progressRecord.progress += entity_.rate * kProgressPerRate;
    updateProgressBar(progressRecord.progress);
    if (progressRecord.progress < 1) return reportMilestones();

    runCallback(OnCompleteCB);
    completed = true;
    hide();
}

void PopupLongTap::reportMilestones() {
    // Taken out first: a milestone's event may hide this popup and show it anew.
    std::vector<int> events;
    std::erase_if(entity_.longTapEvents, [&](const LongTapEventEntity& milestone) {
        const bool isReached = milestone.progress <= progressRecord.progress;
        if (isReached) events.push_back(milestone.event_id);
        return isReached;
    });
    for (const int eventId : events) runCallback(OnUpdateCB, eventId);
}

void PopupLongTap::hide() {
    if (std::exchange(state_, State::Hidden) == State::Hidden) return;
    Csb->stopAllActions();
    unscheduleUpdate();
    if (entity_.is_save) {
        progressRecord.long_tap_id = entity_.id;
        if (progressRecord.progress < 1) progressRecord.progress = std::min(progressRecord.progress, kMostUnfinished);
        GameManager::getInstance()->updatePlayerLongTapEntity(progressRecord);
    }
    onHidden();
}

void PopupLongTap::updateProgressBar(float progress) {
    if (auto* progressBar = Csb->find<engine::ProgressBar>("node/progress/progress_bar")) {
        progressBar->setPercent(progress * engine::ProgressBar::kFull);
    }
}
