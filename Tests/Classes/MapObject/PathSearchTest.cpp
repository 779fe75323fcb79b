/*
 * Draws small rooms as text, walks PathSearch through them and compares the spelled route with the
 * expected one. The search is asked anew from each cell reached, so a route is a chain of first
 * steps and not one stored path. A test can forbid single steps with a predicate that gets the
 * cell entered and the cell left.
 */
#include "MapObject/PathSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Follows the search from 'S' to 'T' through a sketch of a room ('#' is a wall, the first line the top row), and
/// spells the steps as L, R, U and D; '?' where the search finds no path.
std::string route(const std::vector<std::string>& sketch, const PathSearch::StepTest& isForbidden = nullptr) {
    Grid at, target;
    std::vector<Grid> walls;
    for (int row = 0; row < std::ssize(sketch); ++row) {
        for (int x = 0; x < std::ssize(sketch[row]); ++x) {
            // Rows count from the bottom, so y grows upwards: in a sketch of four rows, row 2
            // becomes y = 1.
            const Grid cell{x, static_cast<int>(sketch.size()) - 1 - row};
            if (sketch[row][x] == '#') walls.push_back(cell);
            if (sketch[row][x] == 'S') at = cell;
            if (sketch[row][x] == 'T') target = cell;
        }
    }
    PathSearch search;
    std::string steps;
    while (!isSameCell(at, target)) {
        const Grid next = search.getNextGrid(
            at, target, walls, isForbidden ? isForbidden : [](const Grid&, const Grid&) { return false; });
        // An answer that is not exactly one cell away, the current cell included, means there is
        // no path; without this return the loop could run forever.
        if (std::abs(next.x - at.x) + std::abs(next.y - at.y) != 1) return steps + '?';
        steps += next.x < at.x ? 'L' : next.x > at.x ? 'R' : next.y > at.y ? 'U' : 'D';
        at = next;
    }
    return steps;
}

TEST(PathSearch, TiesGoToTheCellOpenedFirst) {
    // RU and UR are equally short here, so the expected string pins the order in which neighbours
    // are opened.
    EXPECT_EQ(route({"####", "#.T#", "#S.#", "####"}), "RU");
    EXPECT_EQ(route({"####", "#.S#", "#T.#", "####"}), "LD");
}

TEST(PathSearch, FollowsACorridorOneCellWideThatLeadsAwayFirst) {
    EXPECT_EQ(route({"#####", //
                     "#...#", //
                     "#.#.#", //
                     "#S#T#", //
                     "#####"}),
              "UURRDD");
}

TEST(PathSearch, GoesRoundAOneWayCell) {
    // The cell between S (x = 1) and T (x = 3) cannot be entered from S, so the route climbs to y
    // = 2 and comes down on T.
    const auto noEntryFromTheLeft = [](const Grid& to, const Grid& from) {
        return isSameCell(to, {2, 1}) && from.x < 2;
    };
    EXPECT_EQ(route({"#####", "#...#", "#S.T#", "#####"}, noEntryFromTheLeft), "URRD");
}

TEST(PathSearch, GivesUpWhenWalledOffAtTheMapsEdgeOrBeyondItsBound) {
    EXPECT_EQ(route({"######", "#S.#T#", "######"}), "?");
    // The bottom row would join the two cells, but it lies on the edge of the map, where the
    // search is expected not to go.
    EXPECT_EQ(route({"#####", "#S#T#", "#...#"}), "?");

    const auto corridor = [](size_t cells) {
        const std::string wall(cells + 3, '#');
        // S, cells - 1 dots and T make a way of exactly `cells` steps: 200 is the longest that is
        // found.
        return route({wall, "#S" + std::string(cells - 1, '.') + "T#", wall});
    };
    EXPECT_EQ(corridor(200), std::string(200, 'R'));
    EXPECT_EQ(corridor(201), "?");
}

} // namespace
