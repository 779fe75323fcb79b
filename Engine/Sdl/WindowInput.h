#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"

#include <SDL.h>

namespace engine {
class EditBox;
}

namespace engine::sdl {

/// Turns a window's mouse and keyboard events into touches, the back key and edits of the focused box.
class WindowInput {
public:
    explicit WindowInput(SDL_Window* window);

    void handle(const SDL_Event& event);
    void cancelTouch();
    /// Keeps the input method on, and next to the box, while one is edited; and off otherwise.
    void followFocus();

private:
    void handleButton(const SDL_MouseButtonEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    /// Select all, copy, cut and paste; false for any other key, which goes on as if typed alone.
    bool editWithControl(SDL_Keycode code);
    void compose(const char* text);
    /// From design coordinates to the window's.
    Transform toWindow() const;
    Vec2 toDesign(int x, int y) const;

    SDL_Window* window_;
    bool touching_ = false;
    bool escapeDown_ = false;
    bool composing_ = false;
    WeakRef<EditBox> edited_;
    Rect editedArea_;
};

} // namespace engine::sdl
