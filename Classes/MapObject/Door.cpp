/*
 * Loads one of two door layouts and plays its animations; the layout's name is what marks a door
 * as hidden.
 */
#include "MapObject/Door.h"

namespace {

constexpr const char* kDoorLayout = "gimmick_door.csb";
constexpr const char* kHiddenDoorLayout = "gimmick_hiddenDoor.csb";

} // namespace

void Door::initDoor(bool hidden) {
    loadCsb(hidden ? kHiddenDoorLayout : kDoorLayout);
    play("close");
}

void Door::open() {
    play("open");
    state_ = DoorState::Open;
}

bool Door::isHiddenDoor() const {
    return getCsbName() == kHiddenDoorLayout;
}
