#pragma once

#include "DataModel/EventEntities.h"
#include "DataModel/PlayerEntities.h"
#include "Popup/PopupBase.h"

#include <utility>

/// The prompt and progress bar of a press-and-hold action. It takes no touches: its scene tells it of them.
class PopupLongTap : public PopupBase {
public:
    enum class State { Hidden, Ready, Holding };

    /// A stored progress above this marks a resumable action as done.
    static constexpr float kDoneAbove = 0.99F;

    bool init() override;
    /// Fills the bar by one frame's worth.
    void update(float dt) override;

    /// Opens the prompt or, when that is open, starts holding. An unknown id does nothing.
    void show(int longTapId);
    /// Closes at once. A resumable action's progress goes to the game state.
    void hide() override;
    bool getIsShown() const override { return state_ != State::Hidden; }
    /// True once after each completion.
    bool isCompleted() { return std::exchange(completed, false); }

    State getState() const { return state_; }
    void setState(State state) { state_ = state; }
    const LongTapEntity& getEntity() const { return entity_; }
    void setEntity(LongTapEntity entity) { entity_ = std::move(entity); }
    /// Runs when the bar is full, before the popup hides.
    const Callback& getOnCompleteCB() const { return OnCompleteCB; }
    void setOnCompleteCB(Callback callback) { OnCompleteCB = std::move(callback); }
    /// Runs with the event of each milestone that a hold reaches.
    const std::function<void(int)>& getOnUpdateCB() const { return OnUpdateCB; }
    void setOnUpdateCB(std::function<void(int)> callback) { OnUpdateCB = std::move(callback); }

private:
    void showReady();
    void updateProgressBar(float progress);
    void reportMilestones();

    State state_ = State::Hidden;
    bool completed = false;
    LongTapEntity entity_; ///< Its milestones are those still to come.
    PlayerLongTapEntity progressRecord;
    Callback OnCompleteCB;
    std::function<void(int)> OnUpdateCB;
};
