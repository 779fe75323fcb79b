/*
 * Shows a hiding place shut, open, rattling or with a figure inside, with looks taken from a table
 * by mode. state_ makes a second open() or close() do nothing, and charaId_ decides what each
 * shows: with somebody inside, opening reveals the figure and closing starts the rattle again.
 */
#include "MapObject/Closet.h"

#include "GameState/GameManager.h"
#include "Utils/MasterRecord.h"

#include <array>

namespace {

constexpr const char* kDoorSound = "se_closet.mp3";

/// By mode.
constexpr std::array kKinds{
    Closet::Kind{"gimmick_closet.csb", "game_inCloset.csb", "inCloset", kDoorSound, 1, false},
    Closet::Kind{"gimmick_locker.csb", "game_inLocker.csb", "inLocker", kDoorSound, 1, false},
    Closet::Kind{"gimmick_toilet.csb", "game_inToilet.csb", "inToilet", kDoorSound, 1, false},
    Closet::Kind{"gimmick_dustBox.csb", "game_inDustbox.csb", "inDustbox", kDoorSound, 1, true},
    Closet::Kind{"gimmick_well.csb", "game_inWell.csb", "inWell", "", 2, true},
    Closet::Kind{"gimmick_closetVorn.csb", "game_inCloset.csb", "inCloset", "", 1, false},
};

} // namespace

// A mode outside the table, a negative one included, gets the first entry.
const Closet::Kind& Closet::kindOf(Mode mode) {
    const auto index = static_cast<size_t>(mode);
    return index < kKinds.size() ? kKinds[index] : kKinds.front();
}

void Closet::initCloset(Mode mode) {
    mode_ = mode;
    loadCsb(kindOf(mode).layout, middleOf(kindOf(mode).columns));
    play("close");
}

void Closet::open() {
    if (std::exchange(state_, state::Open) == state::Open) return;
    const CharaEntity* hidden = charaId_ > 0 ? requireRecord(GameManager::getInstance()->charaMap, charaId_) : nullptr;
    // hideIn() needs the closetId of the character's record, not charaId_ itself.
    hidden ? hideIn(hidden->closetId) : play("open");
}

void Closet::close() {
    if (std::exchange(state_, state::Closed) == state::Closed) return;
    charaId_ > 0 ? shake(charaId_) : play("close");
}

void Closet::changeState() {
    state_ == state::Closed ? open() : close();
}

void Closet::shake(int charaId) {
    // Kept after opening, so that close() can rattle again. state_ is left as it is.
    charaId_ = charaId;
    play("shake", true);
}

void Closet::hideIn(int closetId) {
    state_ = state::Open;
    play("chara_" + std::to_string(closetId));
}

std::vector<Grid> Closet::getExamineCells() const {
    std::vector<Grid> cells;
    // A well, two columns wide, gives the cells below both columns.
    for (int column = 0; column < kindOf(mode_).columns; ++column) cells.push_back(cellAt({column, -1, direction::Up}));
    return cells;
}
