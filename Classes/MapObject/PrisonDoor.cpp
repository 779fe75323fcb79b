/*
 * Keeps a jail door in one of three states and gives each change its animation and a word for
 * `report`. Examining goes through `changeState` and words through `move`; both end in the same
 * methods, which do nothing when the present state does not allow the change.
 */
#include "MapObject/PrisonDoor.h"

#include "Service/SoundManager.h"
#include "Utils/Callback.h"

#include <array>

bool PrisonDoor::init() {
    loadCsb("gimmick_doorJail.csb");
    play("default_close");
    return true;
}

bool PrisonDoor::open(bool animated) {
    if (state_ != DoorState::Closed) return false;
    state_ = DoorState::Open;
    animated ? swing("open") : showEndOf("open");
    report("open");
    return true;
}

bool PrisonDoor::close() {
    if (state_ == DoorState::Closed) return false;
    state_ = DoorState::Closed;
    swing("close");
    // The word names the state reached, shut but not locked; `move` knows no "close".
    report("unlock");
    return true;
}

void PrisonDoor::lock() {
    if (state_ == DoorState::Locked) return;
    // Has to come before the new state is set, because `isOpen` reads it.
    play(isOpen() ? "lock" : "default_lock");
    state_ = DoorState::Locked;
    report("lock");
}

void PrisonDoor::unlock() {
    if (state_ != DoorState::Locked) return;
    state_ = DoorState::Closed;
    play("default_close");
    report("unlock");
}

bool PrisonDoor::changeState() {
    if (state_ != DoorState::Locked) return isOpen() ? close() : open(true);
    runCallback(onLockedCB_);
    return false;
}

void PrisonDoor::move(const std::string& word) {
    if (word == "unlock") unlock();
    if (word == "lock") lock();
    // Shows the open pose at once, without swing or sound.
    if (word == "open") open(false);
}

std::vector<Grid> PrisonDoor::getExamineCells() const {
    using enum direction;
    // Also through the bars on its left.
    return cellsAt(std::array{Grid{0, -1, Up}, Grid{-1, -1, Up}, Grid{0, 1, Down}, Grid{-1, 1, Down}});
}

void PrisonDoor::swing(std::string_view animation) {
    SoundManager::getInstance()->playEffect("se_prison_door.mp3", false);
    play(animation);
}
