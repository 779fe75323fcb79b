#pragma once

#include "MapObject/Barrier.h"

/// The door of a jail cell, which monsters open too. Its words are "open", "lock" and "unlock" (shut but not locked).
class PrisonDoor : public Barrier {
public:
    enum class DoorState { Closed, Open, Locked };

    bool init() override;
    /// Only a door that is shut and not locked opens. Answers whether it did.
    bool open(bool animated);
    /// Also undoes a lock. Answers whether anything has changed.
    bool close();
    /// Shows the padlock, which a door that is only shut does not show; an open door swings shut first.
    void lock();
    void unlock();
    /// What examining does; a locked door runs `OnLockedCB`. Answers whether it has opened or closed.
    bool changeState();
    void move(const std::string& word) override;

    bool isOpen() const { return state_ == DoorState::Open; }
    std::vector<Grid> getExamineCells() const;

    DoorState getState() const { return state_; }
    void setState(DoorState state) { state_ = state; }
    const std::function<void()>& getOnLockedCB() const { return onLockedCB_; }
    void setOnLockedCB(std::function<void()> callback) { onLockedCB_ = std::move(callback); }

private:
    void swing(std::string_view animation);

    DoorState state_ = DoorState::Closed;
    std::function<void()> onLockedCB_;
};
