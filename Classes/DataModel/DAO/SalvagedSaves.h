#pragma once

#include "DataModel/DAO/DiskRefusal.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// What a salvage carried into the fresh file.
struct Salvage {
    /// Saved games carried over, and those left out because rows of their own were lost.
    int carried = 0;
    int lost = 0;
    /// The table of the slots could not be read: no game could be carried, and `lost` counts those that the other
    /// tables name.
    bool isSlotsUnread = false;
    /// The player's tables that lost rows which cannot be laid at the door of a game left out: rows that may be any
    /// carried game's, or of what the player keeps across games. By name, in the order of the names.
    std::vector<std::string> unreadTables;
    /// The tables of the games' rows that lost rows which can only be those of some of the carried games, with those
    /// games: by the numbers of their slots in the fresh file, rising.
    std::map<std::string, std::vector<int>> mayHaveLost;
};

/// Makes a fresh database file at `fresh` that holds what still reads of `source`, a file some of whose pages do not
/// read, the schema's own among them. Every table is made as `source` describes it; a table whose description does not
/// read or parse is left to be made afresh, and what is described beyond a damaged page of the schema is read where
/// its description can be written again before that page. A saved game is left out only where rows of its own are known
/// to be lost; those left out close up, so that the slots that remain are numbered from 1 without gaps, as the game
/// keeps them. Of the other player tables every row that reads is carried. A master table is carried whole or left
/// empty; an empty one, or a schema that does not read whole, counts the master data as never installed. `source` may
/// be changed: pass a copy. Answers nothing when the fresh file could not be written, or nothing of `source` reads;
/// `refusal` then tells why the disk did not take the first.
std::optional<Salvage> salvageSaves(const std::string& source, const std::string& fresh,
                                    DiskRefusal* refusal = nullptr);
