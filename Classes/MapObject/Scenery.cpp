/*
 * Gives the map's scenery its layouts and lets a crack play its opening once.
 */
#include "MapObject/Scenery.h"

#include <array>
#include <utility>

namespace {

/// By wall type.
constexpr std::array kWallLayouts{"gimmick_jail_left.csb", "gimmick_jail_center.csb", "gimmick_jail_right.csb"};

} // namespace

void PrisonWall::initWall(WallType type) {
    const auto index = static_cast<size_t>(type);
    // A value beyond the three layouts, such as a cast 3, falls back to the left wall instead of
    // reading past the array.
    loadCsb(index < kWallLayouts.size() ? kWallLayouts[index] : kWallLayouts.front());
}

void Crack::crack() {
    // The old state is tested and the new one stored in one step, so a second call plays nothing.
    if (std::exchange(state_, State::Cracked) == State::Intact) play("open");
}

bool CrackWall::init() {
    loadCsb("gimmick_crack.csb", middleOf(2));
    return true;
}

bool CrackFloor::init() {
    loadCsb("gimmick_crack_floor.csb");
    return true;
}

bool WallDirt::init() {
    loadCsb("gimmick_wallDirt.csb");
    return true;
}

void Statue::initObject(bool isLeft) {
    loadCsb(isLeft ? "gimmick_statue_left.csb" : "gimmick_statue_right.csb", middleOf(3));
}

bool Pellino::init() {
    loadCsb("gimmick_pellino.csb");
    return true;
}
