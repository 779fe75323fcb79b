#pragma once

#include "Utils/Grid.h"

#include <vector>

/// The cells that a curtain takes up, by its type in the room's map. An unknown type takes up none.
class CurtainFootprint {
public:
    /// `origin` is the curtain's own cell.
    CurtainFootprint(int type, const Grid& origin) : type_(type), origin_(origin) {}

    bool blocks(const Grid& cell, bool isOpen) const;
    /// Appends the cells that a monster's path avoids, which do not depend on whether the curtain is open.
    void appendPathWalls(std::vector<Grid>& walls) const;

private:
    int type_;
    Grid origin_;
};
