#pragma once

#include <SDL.h>

#include <optional>

namespace engine::sdl {

/// Whether the window system shows the window now, where it can be asked. A window manager may unmap a window, or the
/// frame that it put around it (as some do with the windows of other workspaces), without any event of SDL's that says
/// so. Empty where the system cannot tell.
std::optional<bool> isShownBySystem(SDL_Window* window);

} // namespace engine::sdl
