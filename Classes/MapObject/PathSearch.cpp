/*
 * Finds the next step towards a target by expanding the cheapest open cell until the target is
 * chosen, then following the parents back to the first step. `getNextGrid` drives the loop,
 * `searchAster` opens the neighbours of one node, and `walkOpenList` chooses the next. Nodes refer
 * to each other by their index in `nodes_`. All working data is reset at the start of a search, so
 * one instance can run only one at a time.
 */
#include "MapObject/PathSearch.h"

#include "MapObject/Cells.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kStart = 0;
constexpr int kCostLimit = 999;

int manhattan(const Grid& a, const Grid& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

} // namespace

Grid PathSearch::getNextGrid(const Grid& start, const Grid& target, const std::vector<Grid>& blocked,
                             const StepTest& isForbidden) {
    nodes_.assign({AstarNode{.cell = start, .h = manhattan(start, target)}});
    openList_.clear();
    seen_.reset();
    // Needs the start in `nodes_`, from which the window is measured. Blocked cells are marked as
    // seen too, so they are never opened.
    seen_.set(*placeInWindow(start));
    for (const Grid& cell : blocked) {
        if (const auto place = placeInWindow(cell)) seen_.set(*place);
    }

    int node = kStart;
    // When start and target are the same cell, the loop is skipped and the start is returned.
    for (int count = 1; !isSameCell(nodes_[node].cell, target); ++count) {
        const auto next = searchAster(node, target, isForbidden);
        // Gives up when nothing is left to open, when the chosen cell has a coordinate of 0 or
        // less, or at the 201st expansion.
        if (!next || nodes_[*next].cell.x <= 0 || nodes_[*next].cell.y <= 0 || count == kMaxExpansions) return target;
        node = *next;
    }
    while (nodes_[node].parent != kStart) node = nodes_[node].parent;
    return nodes_[node].cell;
}

std::optional<int> PathSearch::searchAster(int node, const Grid& target, const StepTest& isForbidden) {
    nodes_[node].isOpen = false;
    // A copy, since `push_back` below may move the nodes in memory.
    const AstarNode from = nodes_[node];
    // The order matters: among entries of equal cost, the one opened first wins.
    for (const direction side : {direction::Left, direction::Right, direction::Down, direction::Up}) {
        const Grid cell = neighbour(from.cell, side);
        const size_t place = *placeInWindow(cell);
        if (seen_[place] || isForbidden(cell, from.cell)) continue;
        seen_.set(place);
        openList_.push_back(static_cast<int>(nodes_.size()));
        nodes_.push_back({.cell = cell, .g = from.g + 1, .h = manhattan(cell, target), .parent = node});
    }

    // In a corridor the one open cell is the very entry that a walk passes over: look again.
    while (true) {
        const size_t entries = openList_.size();
        const auto best = walkOpenList();
        if (best || openList_.size() == entries) return best;
    }
}

std::optional<int> PathSearch::walkOpenList() {
    std::optional<int> best;
    // Compares the total first, then the steps taken: of two totals of 10, the one with 3 steps
    // beats the one with 5. Totals of 1000 or more are never chosen.
    std::pair bestCost{kCostLimit, kCostLimit};
    for (size_t i = 0; i < openList_.size(); ++i) {
        const AstarNode& entry = nodes_[openList_[i]];
        if (!entry.isOpen) {
            // The entry that moves up is passed over in this walk, which gives the monsters their gait.
            openList_.erase(openList_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (const std::pair cost{entry.g + entry.h, entry.g}; cost < bestCost) {
            bestCost = cost;
            best = openList_[i];
        }
    }
    return best;
}

// With the start at (10, 20), cell (11, 18) lies in column 202 and row 199, which gives 199 * 403
// + 202 = 80399.
std::optional<size_t> PathSearch::placeInWindow(const Grid& cell) const {
    const int column = cell.x - nodes_[kStart].cell.x + kMaxExpansions;
    const int row = cell.y - nodes_[kStart].cell.y + kMaxExpansions;
    if (column < 0 || column >= kWindowSide || row < 0 || row >= kWindowSide) return std::nullopt;
    return static_cast<size_t>(row * kWindowSide + column);
}
