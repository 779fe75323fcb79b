// In a file of its own: the headers of X define macros such as None, Bool and Status.

#include "Engine/Sdl/WindowSight.h"

#include <SDL_syswm.h>

namespace engine::sdl {

std::optional<bool> isShownBySystem(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window, &system) != SDL_TRUE || system.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(system.info.x11.display, system.info.x11.window, &attributes) == 0) return std::nullopt;
    // Unviewable: mapped, inside a frame that is not.
    return attributes.map_state == IsViewable;
#else
    static_cast<void>(window);
    return std::nullopt;
#endif
}

} // namespace engine::sdl
