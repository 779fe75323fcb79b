#pragma once

#include <functional>
#include <string>

namespace desktop {

/// Shows a message over the game, which goes on meanwhile. Like a platform's own box it stays until it is closed,
/// however the scenes change beneath it. `onClosed` runs once it is.
void showMessageBox(const std::string& message, std::function<void()> onClosed = nullptr);

} // namespace desktop
