#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace database {

/// How many characters of a quoted value an SQL line of the log shows.
inline constexpr std::size_t kMostLoggedValueCharacters = 200;

/// The statement as the log shows it: each quoted value longer than `kMostLoggedValueCharacters` is cut there and
/// followed by its length, as in 'abc…' (1000000 characters). A stored text may be millions of characters long, and
/// the player record is written whole many times a game.
std::string forLog(std::string_view sql);

} // namespace database
