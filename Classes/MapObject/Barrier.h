#pragma once

#include "MapObject/MapObject.h"

/// What curtains and jail doors share: they bar a way while shut, and report each change as a word that can be stored.
class Barrier : public MapObject {
public:
    using StateCallback = std::function<void(const std::string& word)>;

    /// Takes the state that a reported word names, silently. Other words are ignored.
    virtual void move(const std::string& word) = 0;

    const StateCallback& getOnChangeStateCB() const { return onChangeStateCB_; }
    void setOnChangeStateCB(StateCallback callback) { onChangeStateCB_ = std::move(callback); }

    // Only kept.
    int getEventId() const { return eventId_; }
    void setEventId(int id) { eventId_ = id; }
    int getEvent2Id() const { return event2Id_; }
    void setEvent2Id(int id) { event2Id_ = id; }

protected:
    void report(const std::string& word) const {
        if (onChangeStateCB_) onChangeStateCB_(word);
    }

private:
    StateCallback onChangeStateCB_;
    int eventId_ = 0;
    int event2Id_ = 0;
};
