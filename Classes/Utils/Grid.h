#pragma once

/// The side of a room cell in pixels.
inline constexpr int kCellSize = 48;

/// A facing. Scripts also use it to hide and show a figure.
enum class direction { Up = 0, Left = 1, Right = 2, Down = 3, Invisible = 4, Visible = 5, None = 6 };

/// A cell of the room map. Rows grow upward.
struct Grid {
    int x = 0;
    int y = 0;
    direction dir = direction::None;
    int occupant = 0; ///< In a chase's obstacle list the number of the monster that stands here, else 0.
    bool flag = false;

    bool operator==(const Grid&) const = default;
};

/// Compares column and row only.
constexpr bool isSameCell(const Grid& a, const Grid& b) {
    return a.x == b.x && a.y == b.y;
}
