/*
 * Works out which cells a curtain blocks and which a path must avoid, from one table of offsets
 * per curtain type. Both methods add these offsets to the curtain's own cell. The object does not
 * know whether the curtain is open, so the caller of `blocks` has to say.
 */
#include "GameState/CurtainFootprint.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

enum class Blocks { Always, WhileClosed };

struct Piece {
    int dx;
    int dy;
    Blocks blocks;
    bool isPathWall;
};

/// Two posts with a doorway between them.
constexpr std::array kBetweenPosts{
    Piece{0, 0, Blocks::Always, true},       Piece{3, 0, Blocks::Always, true},       Piece{0, 1, Blocks::Always, true},
    Piece{0, 2, Blocks::Always, true},       Piece{3, 1, Blocks::Always, true},       Piece{3, 2, Blocks::Always, true},
    Piece{1, 0, Blocks::WhileClosed, false}, Piece{2, 0, Blocks::WhileClosed, false},
};

constexpr std::array kRoundCorner{
    Piece{0, 0, Blocks::WhileClosed, false},
    Piece{1, 0, Blocks::WhileClosed, false},
    Piece{1, 1, Blocks::WhileClosed, false},
    Piece{1, 2, Blocks::WhileClosed, false},
};

// With its origin at (5, 3), a closed curtain blocks (5, 3), (6, 3), (7, 3) and (7, 4), an open
// one only (7, 4). All four are path walls either way.
constexpr std::array kBesideOnePost{
    Piece{0, 0, Blocks::WhileClosed, true},
    Piece{1, 0, Blocks::WhileClosed, true},
    Piece{2, 0, Blocks::WhileClosed, true},
    Piece{2, 1, Blocks::Always, true},
};

// The position is the type, so types 2 to 5 share one shape.
constexpr std::array<std::span<const Piece>, 6> kPiecesByType{
    kBetweenPosts, kRoundCorner, kBesideOnePost, kBesideOnePost, kBesideOnePost, kBesideOnePost,
};

std::span<const Piece> piecesOf(int type) {
    return type >= 0 && type < std::ssize(kPiecesByType) ? kPiecesByType[type] : std::span<const Piece>();
}

} // namespace

bool CurtainFootprint::blocks(const Grid& cell, bool isOpen) const {
    return std::ranges::any_of(piecesOf(type_), [&](const Piece& piece) {
        return isSameCell(cell, {origin_.x + piece.dx, origin_.y + piece.dy}) &&
               (piece.blocks == Blocks::Always || !isOpen);
    });
}

void CurtainFootprint::appendPathWalls(std::vector<Grid>& walls) const {
    for (const Piece& piece : piecesOf(type_)) {
        if (!piece.isPathWall) continue;
        // The origin is pushed as it is and keeps its `dir`; the other cells are built from x and
        // y alone.
        const bool isOrigin = piece.dx == 0 && piece.dy == 0;
        walls.push_back(isOrigin ? origin_ : Grid{origin_.x + piece.dx, origin_.y + piece.dy});
    }
}
