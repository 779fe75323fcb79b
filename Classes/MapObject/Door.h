#pragma once

#include "MapObject/MapObject.h"

/// The picture of a hidden door. An ordinary door is drawn by the map's tiles.
class Door : public MapObject {
public:
    enum class DoorState { Closed, Open };

    void initDoor(bool hidden);
    void open();
    bool isOpen() const { return state_ == DoorState::Open; }
    bool isHiddenDoor() const;

    DoorState getState() const { return state_; }
    void setState(DoorState state) { state_ = state; }

private:
    DoorState state_ = DoorState::Closed;
};
