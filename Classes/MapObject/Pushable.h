#pragma once

#include "MapObject/MapObject.h"

/// A map object that a push moves by one cell. It takes the new cell at once, and its picture slides after it.
class Pushable : public MapObject {
public:
    /// From where it can be pushed, each cell with the facing that the hero must have there.
    virtual std::vector<Grid> getPushCells() const = 0;

    /// Puts it on a cell without a slide.
    void jumpTo(const Grid& cell);

    int getEventId() const { return eventId_; }
    void setEventId(int id) { eventId_ = id; }
    /// Runs when a push has come to its end.
    const std::function<void()>& getOnMovedCB() const { return onMovedCB_; }
    void setOnMovedCB(std::function<void()> callback) { onMovedCB_ = std::move(callback); }

protected:
    static float slideSeconds();
    /// `OnMovedCB` runs `restSeconds` after the slide.
    void slide(direction dir, float restSeconds = 0);
    virtual void onCameToRest() {}

private:
    int eventId_ = 0;
    std::function<void()> onMovedCB_;
};
