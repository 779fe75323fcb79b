#pragma once

#include <string>

namespace desktop {

/// From now on, each link that this machine cannot open is logged, and the player is told in their language, with the
/// address to type where it is one.
void reportLinkFailures();

/// What the player is told of a link that could not be opened. A long address is cut short.
std::string linkFailureMessage(const std::string& url);

} // namespace desktop
