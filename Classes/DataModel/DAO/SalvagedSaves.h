#pragma once

#include <optional>
#include <string>

/// Makes a fresh database file at `fresh` that holds what still reads of `source`, a file whose schema reads but some
/// of whose pages do not. Every table is made as `source` describes it. A saved game is carried over when its slot row
/// and all its rows in the other tables read; those left out close up, so that the slots that remain are numbered from
/// 1 without gaps, as the game keeps them. Any other table is carried whole or left empty; an empty master table
/// counts its data as never installed. `source` may be changed: pass a copy. Answers how many saved games were left
/// out, or nothing when the fresh file could not be written.
std::optional<int> salvageSaves(const std::string& source, const std::string& fresh);
