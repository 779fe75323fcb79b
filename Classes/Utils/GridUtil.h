#pragma once

#include "Utils/Grid.h"

#include <span>
#include <string_view>

namespace KTUtils {

class GridUtil {
public:
    GridUtil() = delete;

    /// Reads "up", "left", "right", "down" or "invisible". Any other text, "visible" too, is no direction.
    static direction getDirection(std::string_view name);

    /// The opposite; invisible and visible are each other's.
    static direction getFlipDirection(direction dir);

    /// The direction of a step. Columns decide before rows, and a step onto the same cell has none.
    static direction getStepDirection(const Grid& from, const Grid& to);

    /// Whether one of the cells has the column and row of `cell`.
    static bool contains(std::span<const Grid> cells, const Grid& cell);
};

} // namespace KTUtils
