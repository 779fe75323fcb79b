#pragma once

#include "Utils/Grid.h"

#include <bitset>
#include <functional>
#include <optional>
#include <vector>

/// The search by which monsters find their way: a bounded relative of A* that never reopens a cell.
/// Rooms are tuned to the paths that it takes, so its ties and its bound are rules of the game.
class PathSearch {
public:
    /// Whether a one-way cell forbids the step into `to` from `from`.
    using StepTest = std::function<bool(const Grid& to, const Grid& from)>;

    struct AstarNode {
        Grid cell;
        int g = 0;      ///< Steps from the start.
        int h = 0;      ///< Manhattan distance to the target.
        int parent = 0; ///< The node that this one was opened from.
        bool isOpen = true;
    };

    /// The first cell of a path from `start` to `target`, or `target` itself when none was found.
    Grid getNextGrid(const Grid& start, const Grid& target, const std::vector<Grid>& blocked,
                     const StepTest& isForbidden);

private:
    static constexpr int kMaxExpansions = 201;
    /// No search gets farther than its bound, so a square around the start holds every cell that it can touch.
    static constexpr int kWindowSide = 2 * kMaxExpansions + 1;

    /// Expands one node and chooses the one to expand next.
    std::optional<int> searchAster(int node, const Grid& target, const StepTest& isForbidden);
    std::optional<int> walkOpenList();
    std::optional<size_t> placeInWindow(const Grid& cell) const;

    std::vector<AstarNode> nodes_; ///< The start comes first.
    std::vector<int> openList_;
    std::bitset<kWindowSide * kWindowSide> seen_;
};
