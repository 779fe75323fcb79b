#pragma once

#include <string>
#include <vector>

namespace support {

/// What is wrong with the texts that the running scene shows, one line a fault: a missing word, or a text that does not
/// fit its box. It holds at any moment, also in the middle of an animation.
std::vector<std::string> textFaults();

/// The same and, for a screen that has come to rest, texts and buttons that are too small, leave the screen or reach
/// under the bottom strip.
std::vector<std::string> screenFaults();

/// The texts of the running scene that a player can see now, in drawing order.
std::vector<std::string> shownTexts();

} // namespace support
