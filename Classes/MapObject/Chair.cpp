/*
 * Slides an object when it is pushed, once every cell that it covers has been tested. A push is
 * refused, with nothing changed, for a frozen object, too small a party, a wall, object or figure
 * in the way, or when isExistsPlane objects to the pusher's own next cell.
 */
#include "MapObject/Chair.h"

#include "GameState/GameManager.h"
#include "MapObject/Cells.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kChairLayout = "gimmick_chairDown.csb";
constexpr std::string_view kSchoolChairLayout = "gimmick_chairSchool_down.csb";
/// By mode.
constexpr std::array<std::string_view, 5> kLayouts{kChairLayout, kSchoolChairLayout, "gimmick_chairUp.csb",
                                                   "gimmick_rock.csb", "gimmick_bigPot.csb"};

/// A push is over just before the step in which the hero follows it.
constexpr float kRestLeadSeconds = 0.01F;

// The mode is the index into kLayouts. A number beyond the known modes falls back to the plain
// chair.
std::string_view layoutOf(Chair::Mode mode, std::string_view ownLayout) {
    if (mode == Chair::Mode::Ride || mode == Chair::Mode::Press) return ownLayout;
    const auto index = static_cast<size_t>(mode);
    return index < kLayouts.size() ? kLayouts[index] : kChairLayout;
}

} // namespace

void Chair::initMoveObject(Mode mode, const std::string& csbName, float width) {
    mode_ = mode;
    loadCsb(std::string(layoutOf(mode, csbName)), width / 2);
    initTimeline(getCsbName());
}

bool Chair::move(const Grid& pusher, direction dir) {
    if (isFreeze_ || isTooHeavy()) return false;
    const bool isHeldBack = std::ranges::any_of(getCurGrids(), [&](const Grid& cell) {
        return isExistsWallChair(cell, dir) || (isExistsCharaCB_ && isExistsCharaCB_(dir, cell));
    });
    if (isHeldBack || GameManager::getInstance()->isExistsPlane(neighbour(pusher, dir), pusher)) return false;

    slide(dir, slideSeconds() - kRestLeadSeconds);
    setCurGridsFromSize(size_);
    return true;
}

bool Chair::isExistsWallChair(const Grid& cell, direction dir) const {
    const GameManager& game = *GameManager::getInstance();
    return game.isExistsWall(cell, getCurGrid(), true, getObjectId()) ||
           game.isExistsWall(neighbour(cell, dir), getCurGrid(), false, getObjectId());
}

// Goes by the layout as well as the mode: a Press that brings the school chair's layout counts as
// a chair.
bool Chair::isChair() const {
    return mode_ == Mode::Ride || getCsbName() == kChairLayout || getCsbName() == kSchoolChairLayout;
}

// With heavy_ at 3, a party of two is too small and a party of three can push.
bool Chair::isTooHeavy() const {
    return std::ssize(GameManager::getInstance()->getParty()) < heavy_;
}

// An object on (2,3) and (3,3) gives eight cells, four for each. Two of them are its own, such as
// (3,3) facing left.
std::vector<Grid> Chair::getPushCells() const {
    std::vector<Grid> cells;
    for (const Grid& covered : getCurGrids()) std::ranges::copy(cellsFacing(covered), std::back_inserter(cells));
    return cells;
}

void Chair::setSize(engine::Size size) {
    size_ = size;
    setCurGridsFromSize(size);
}

void Chair::setHeavy(int heavy) {
    if (heavy > 0) heavy_ = heavy;
}
