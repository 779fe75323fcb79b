/*
 * Translates between words, steps and facings, and looks cells up by position; the small tables
 * are searched in order, and what they lack becomes `None`.
 */
#include "Utils/GridUtil.h"

#include <algorithm>
#include <array>
#include <utility>

namespace KTUtils {
namespace {

constexpr std::array<std::pair<std::string_view, direction>, 5> kNames{{
    {"right", direction::Right},
    {"left", direction::Left},
    {"up", direction::Up},
    {"down", direction::Down},
    {"invisible", direction::Invisible},
}};

// Each pair stands here once, because `getFlipDirection` searches it from both sides. `None` is in
// no pair and flips to itself.
constexpr std::array kOpposites{
    std::pair{direction::Up, direction::Down},
    std::pair{direction::Left, direction::Right},
    std::pair{direction::Invisible, direction::Visible},
};

} // namespace

direction GridUtil::getDirection(std::string_view name) {
    for (const auto& [word, dir] : kNames) {
        if (word == name) return dir;
    }
    return direction::None;
}

direction GridUtil::getFlipDirection(direction dir) {
    for (const auto& [one, other] : kOpposites) {
        if (dir == one) return other;
        if (dir == other) return one;
    }
    return direction::None;
}

direction GridUtil::getStepDirection(const Grid& from, const Grid& to) {
    // A step from (2, 3) to (1, 5) is Left, although the row changes more.
    if (from.x != to.x) return to.x < from.x ? direction::Left : direction::Right;
    if (from.y != to.y) return to.y > from.y ? direction::Up : direction::Down;
    return direction::None;
}

bool GridUtil::contains(std::span<const Grid> cells, const Grid& cell) {
    // The `==` of `Grid` would also compare facing, occupant and flag, and miss a cell that
    // differs only in those.
    return std::ranges::any_of(cells, [&](const Grid& other) { return isSameCell(other, cell); });
}

} // namespace KTUtils
