#pragma once

#include "Utils/Grid.h"

#include <functional>
#include <utility>
#include <vector>

/// How an event cell was reached.
enum class EventStartType {
    Tap,       ///< A tap has ended, or the hero takes a step.
    TouchDown, ///< A finger went down.
};

/// Something that happens when the hero examines, or steps out of, one of a set of cells.
class EventCell {
public:
    /// `isPassable`: no wall is in the way of the step. `isCheck`: an examine, not a step.
    /// Answering false refuses a step; an examine ignores the answer.
    using Action = std::function<bool(bool isPassable, bool isCheck, EventStartType start)>;

    /// Where the cell answers, each with the facing that the hero must have there (none for any).
    std::vector<Grid> grids;

    const Action& getEventAction() const { return action_; }
    void setEventAction(Action action) { action_ = std::move(action); }
    bool getIsCheckOnly() const { return isCheckOnly_; }
    void setIsCheckOnly(bool isCheckOnly) { isCheckOnly_ = isCheckOnly; }
    /// The cells that answer one examine run in ascending order.
    int getOrder() const { return order_; }
    void setOrder(int order) { order_ = order; }

    bool runEvent(bool isPassable, bool isCheck, EventStartType start) const {
        if (!action_ || (isCheckOnly_ && !isCheck)) return false;
        return action_(isPassable, isCheck, start);
    }

private:
    Action action_;
    bool isCheckOnly_ = false;
    int order_ = 1;
};
