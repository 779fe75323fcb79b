/*
 * Draws a curtain open or shut and tells from which cells it can be reached, with layout, width
 * and cells taken from a table by type. open() and close() play the movement and report it, while
 * move() sets the state at once, without a report, and so also serves initCurtain().
 */
#include "MapObject/Curtain.h"

#include <array>

using enum direction;

namespace {

// Right of the post and one row up, facing back to it; canBeDrawnFrom() compares with this cell.
constexpr Grid kBehindPost{3, 1, Left};

// From where a curtain is examined, counted from its own cell.
constexpr std::array kFromBothSides{Grid{1, -1, Up}, Grid{2, -1, Up}, Grid{1, 1, Down}, Grid{2, 1, Down}};
constexpr std::array kRoundCorner{Grid{0, -1, Up}, Grid{1, -1, Up}, Grid{2, 0, Left}};
constexpr std::array kRoundPost{Grid{0, -1, Up}, Grid{1, -1, Up}, Grid{2, -1, Up}, Grid{3, 0, Left}, kBehindPost};

struct Kind {
    const char* layout;
    int columns;
    std::span<const Grid> examinedFrom;
};

/// By type.
constexpr std::array kKinds{
    Kind{"gimmick_curtain.csb", 4, kFromBothSides},  Kind{"gimmick_curtain2.csb", 2, kRoundCorner},
    Kind{"gimmick_curtainHint0.csb", 3, kRoundPost}, Kind{"gimmick_curtainHint1.csb", 3, kRoundPost},
    Kind{"gimmick_curtainHint2.csb", 3, kRoundPost}, Kind{"gimmick_curtainHint3.csb", 3, kRoundPost},
};

const Kind& kindOf(Curtain::Type type) {
    // Throws std::out_of_range for a type outside the table, so isKnown() has to be asked first.
    return kKinds.at(static_cast<size_t>(type));
}

} // namespace

void Curtain::initCurtain(Type type, bool open) {
    type_ = type;
    isOpenOnly_ = type == Type::OpenOnly;
    loadCsb(kindOf(type).layout, middleOf(kindOf(type).columns));
    move(open ? "open" : "close");
}

bool Curtain::open() {
    if (isOpen()) return false;
    state_ = DoorState::Open;
    play("open");
    report("open");
    return true;
}

bool Curtain::close() {
    // An open-only curtain refuses here, but move("close") still shuts it.
    if (isOpenOnly_ || !isOpen()) return false;
    state_ = DoorState::Closed;
    play("close");
    report("close");
    return true;
}

void Curtain::move(const std::string& word) {
    // Other words leave the state and picture alone.
    if (word != "open" && word != "close") return;
    state_ = word == "open" ? DoorState::Open : DoorState::Closed;
    play(isOpen() ? "default_open" : "default_close");
}

std::vector<Grid> Curtain::getExamineCells() const {
    return cellsAt(kindOf(type_).examinedFrom);
}

bool Curtain::canBeDrawnFrom(const Grid& cell) const {
    // With an open hint curtain at (5,2) only (8,3) will do.
    return !isHint() || !isOpen() || isSameCell(cell, cellAt(kBehindPost));
}
