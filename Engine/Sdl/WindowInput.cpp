/*
 * Translates SDL mouse and keyboard events into touches, the back key and text edits. `handle`
 * sorts each event by type: touches go straight to `input()`, while edits are queued there and
 * look for the focused box only when they run. `followFocus` is the other half, matching SDL's
 * text input to the box that has the focus. The two share `composing_`, which is set while an
 * input method has unfinished text and keeps key presses away from the box.
 */
#include "Engine/Sdl/WindowInput.h"

#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/SdlRenderer.h"
#include "Engine/Widgets/EditBox.h"

#include <array>
#include <utility>

namespace engine::sdl {

namespace {

using SdlText = Handle<char, SDL_free>;

struct KeyBinding {
    SDL_Keycode code;
    EditKey key;
};

constexpr std::array kEditKeys{
    KeyBinding{SDLK_BACKSPACE, EditKey::Backspace}, KeyBinding{SDLK_DELETE, EditKey::Delete},
    KeyBinding{SDLK_LEFT, EditKey::Left},           KeyBinding{SDLK_RIGHT, EditKey::Right},
    KeyBinding{SDLK_HOME, EditKey::Home},           KeyBinding{SDLK_END, EditKey::End},
    KeyBinding{SDLK_RETURN, EditKey::Return},       KeyBinding{SDLK_KP_ENTER, EditKey::Return},
};

/// Queued behind the touches, so that it reaches the box that has the focus by then.
template <class Argument, class Value>
void edit(void (EditBox::*operation)(Argument), Value value) {
    // The closure owns its value, so text copied out of an SDL event stays valid until the queue
    // runs. With no box focused by then, the edit is dropped.
    input().enqueue([operation, value = std::move(value)] {
        if (EditBox* box = EditBox::focused()) (box->*operation)(value);
    });
}

} // namespace

WindowInput::WindowInput(SDL_Window* window) : window_(window) {
    // SDL can start with text input already on; switching it off leaves `followFocus` to turn it
    // on for a box.
    SDL_StopTextInput();
}

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleButton(event.button); break;
    case SDL_MOUSEMOTION:
        if (touching_) input().touch(TouchPhase::Moved, toDesign(event.motion.x, event.motion.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    case SDL_TEXTINPUT:
        // Committed text ends the composition, so the next key press is acted on again.
        composing_ = false;
        edit(&EditBox::type, std::string(event.text.text));
        break;
    case SDL_TEXTEDITING: compose(event.edit.text); break;
    // SDL leaves the text of the extended event to its receiver to free. The temporary does so
    // after `compose` has copied it.
    case SDL_TEXTEDITING_EXT: compose(SdlText(event.editExt.text).get()); break;
    default: break;
    }
}

void WindowInput::cancelTouch() {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    // The flag is cleared here, so the button's later release sends no Ended after the Cancelled.
    if (std::exchange(touching_, false)) input().touch(TouchPhase::Cancelled, toDesign(x, y));
}

void WindowInput::followFocus() {
    EditBox* box = EditBox::focused();
    // Also true when the focus went straight from one box to another: stopping and starting again
    // keeps a composition begun for the old box out of the new one.
    if (SDL_IsTextInputActive() && (!box || box != edited_.get())) {
        SDL_StopTextInput();
        composing_ = false;
    }
    edited_ = box;
    if (!box) return;

    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    const Rect area = toWindow().bounds(box->worldBounds());
    // SDL is told of the area only when it differs from the last one, since this may run often
    // while the box stays put.
    if (area == std::exchange(editedArea_, area)) return;
    const SDL_Rect pixels = toWhole(area);
    SDL_SetTextInputRect(&pixels);
}

void WindowInput::handleButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Vec2 location = toDesign(event.x, event.y);
    if (event.state == SDL_PRESSED) {
        // A press outside the design area begins no touch, and its motion and release are then
        // ignored too.
        touching_ = kDesignArea.contains(location);
        if (touching_) input().touch(TouchPhase::Began, location);
    } else if (std::exchange(touching_, false)) {
        // Sent wherever the button comes up, even outside the design area, so that a touch that
        // began also ends.
        input().touch(TouchPhase::Ended, location);
    }
}

// Keys that go to an unfinished composition are the input method's, the Escape that drops it included.
void WindowInput::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    if (event.state == SDL_RELEASED) {
        // Counts only if the press was accepted below. An Escape that went to a composition never
        // set the flag, so its release does not act as the back key.
        if (code == SDLK_ESCAPE && std::exchange(escapeDown_, false)) input().releaseKey(kBackKey);
        return;
    }
    if (composing_) return;

    if (code == SDLK_ESCAPE) {
        escapeDown_ = true;
    } else if ((event.keysym.mod & KMOD_CTRL) != 0 && EditBox::focused() && editWithControl(code)) {
        return;
    } else if (const auto* binding = std::ranges::find(kEditKeys, code, &KeyBinding::code);
               binding != kEditKeys.end()) {
        edit(&EditBox::press, binding->key);
    }
}

bool WindowInput::editWithControl(SDL_Keycode code) {
    switch (code) {
    case SDLK_a: edit(&EditBox::press, EditKey::SelectAll); return true;
    // `SDL_GetClipboardText` hands over a copy that the caller must free, which `SdlText` does
    // once the string is built.
    case SDLK_v: edit(&EditBox::type, std::string(SdlText(SDL_GetClipboardText()).get())); return true;
    case SDLK_c:
    case SDLK_x:
        input().enqueue([isCut = code == SDLK_x] {
            EditBox* box = EditBox::focused();
            if (!box) return;
            const std::string taken = isCut ? box->cut() : box->selection();
            // With nothing selected, the clipboard keeps what it had.
            if (!taken.empty()) SDL_SetClipboardText(taken.c_str());
        });
        return true;
    default: return false;
    }
}

void WindowInput::compose(const char* text) {
    // An empty text means that nothing is being composed any more. It is passed on as well, so the
    // box learns of it.
    composing_ = *text != '\0';
    edit(&EditBox::setComposition, std::string(text));
}

Transform WindowInput::toWindow() const {
    int width = 0;
    int height = 0;
    // Asked anew on each call, so a resized window needs no event of its own here.
    SDL_GetWindowSize(window_, &width, &height);
    return Letterbox(width, height).toPixels;
}

Vec2 WindowInput::toDesign(int x, int y) const {
    // Half a pixel is added to aim at the pixel's centre: the mouse at 0 maps from 0.5, not from
    // the pixel's edge.
    return toWindow().inverse().apply({static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F});
}

} // namespace engine::sdl
