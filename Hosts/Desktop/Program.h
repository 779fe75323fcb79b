#pragma once

#include <string_view>
#include <vector>

namespace desktop {

/// The desktop game, from the arguments after the program's name to its exit status: it answers a question about
/// itself, or plays until the player quits. A reason not to start is told to the player and fails.
int runProgram(const std::vector<std::string_view>& arguments);

} // namespace desktop
