#pragma once

// Arithmetic on the cells of a room.

#include "Engine/Core/Geometry.h"
#include "Utils/Grid.h"

#include <vector>

/// The next cell that way, without a facing. Anything but the four directions gives `cell` as it is.
constexpr Grid neighbour(const Grid& cell, direction dir) {
    switch (dir) {
    case direction::Up: return {cell.x, cell.y + 1};
    case direction::Left: return {cell.x - 1, cell.y};
    case direction::Right: return {cell.x + 1, cell.y};
    case direction::Down: return {cell.x, cell.y - 1};
    default: return cell;
    }
}

constexpr bool isCompassDirection(direction dir) {
    return dir >= direction::Up && dir <= direction::Down;
}

/// Whether somebody who faces `facing` meets a condition on the facing; none accepts any.
constexpr bool acceptsFacing(direction required, direction facing) {
    return required == direction::None || required == facing;
}

/// The four neighbours (right, left, above, below), each facing `cell`.
inline std::vector<Grid> cellsFacing(const Grid& cell) {
    return {{cell.x + 1, cell.y, direction::Left},
            {cell.x - 1, cell.y, direction::Right},
            {cell.x, cell.y + 1, direction::Down},
            {cell.x, cell.y - 1, direction::Up}};
}

/// Where something on the floor is picked up from: its own cell with any facing, then its neighbours facing it.
inline std::vector<Grid> cellsReaching(const Grid& cell) {
    std::vector<Grid> cells = cellsFacing(cell);
    cells.insert(cells.begin(), Grid{cell.x, cell.y});
    return cells;
}

/// Where a map object on the cell has its origin: the bottom-left corner.
constexpr engine::Vec2 cornerOf(const Grid& cell) {
    return {static_cast<float>(cell.x) * kCellSize, static_cast<float>(cell.y) * kCellSize};
}

/// Where a figure on the cell has its feet: the middle of the bottom edge.
constexpr engine::Vec2 footOf(const Grid& cell) {
    return cornerOf(cell) + engine::Vec2{kCellSize / 2.0F, 0};
}
