/*
 * Opens the game's window and drives the game through it, and can show a message box without that
 * window. Each round of the loop takes the waiting SDL events, checks whether the window can be
 * seen, serves the host, and then runs the frames that are due or, while the director is halted,
 * naps. Events and the system's own answer feed two flags, minimised and hidden, and the
 * application hears of a change only when their combination flips. Failures during setup travel as
 * std::runtime_error.
 */
#include "Engine/Sdl/Window.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/FramePacer.h"
#include "Engine/Sdl/SdlRenderer.h"
#include "Engine/Sdl/WindowInput.h"
#include "Engine/Sdl/WindowSight.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

using WindowHandle = sdl::Handle<SDL_Window, SDL_DestroyWindow>;

constexpr float kShareOfDisplay = 0.9F;
constexpr float kSmallestScale = 0.25F;
constexpr std::chrono::milliseconds kHaltedNap{30};
/// How often the window system is asked whether the window can be seen, for the changes that come with no event.
constexpr std::chrono::milliseconds kSightLookInterval{500};

// Call it straight after the SDL call that failed, since a later one may replace the error text.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// A variable that is set but empty counts as not set.
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

/// The video subsystem, for as long as it lives.
class Video {
public:
    Video() {
        // Left to itself, SDL would fall back on a driver that shows nothing.
        if (!isSet("SDL_VIDEODRIVER")) {
            if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
                throw std::runtime_error("there is no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
            // SDL tries the drivers in the order listed, so Wayland's own is used only when X11
            // cannot be opened.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, isSet("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        }
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        // The hints come before this call because the video driver reads them as it starts. If it
        // throws, the destructor does not run, so a failed start is not matched by a quit. SDL
        // counts the starts of a subsystem, so a second Video may live beside the window's.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

SDL_Point scaledDesignSize(float scale) {
    return {static_cast<int>(kDesignSize.width * scale), static_cast<int>(kDesignSize.height * scale)};
}

// SDL reads the GL attributes when it creates a window, so they are set first.
WindowHandle createWindow(const ViewSettings& view) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, view.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, view.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, view.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, view.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, view.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, view.stencilBits);

    SDL_Rect display{};
    // Never larger than the design size: a display that could hold it 1.5 times over gives 1.5 *
    // 0.9 = 1.35, cut to 1, while one that holds it just once gives 0.9. If the display cannot be
    // measured, the scale stays 1.
    float scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &display) == 0)
        scale = std::min(scale, sdl::Letterbox(display.w, display.h).toPixels.a * kShareOfDisplay);
    const SDL_Point size = scaledDesignSize(scale);
    WindowHandle window(SDL_CreateWindow(view.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) fail("cannot open a window");
    return window;
}

sdl::RendererHandle createRenderer(SDL_Window* window) {
    sdl::RendererHandle renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) fail("cannot draw in the window");
    return renderer;
}

class SdlWindow final : public Window {
public:
    explicit SdlWindow(Application& application)
        : application_(application), window_(createWindow(application.viewSettings())),
          renderer_(createRenderer(window_.get())), input_(window_.get()) {
        // Only now: making the renderer may make the system's window again, and the new one has no smallest size.
        const SDL_Point smallest = scaledDesignSize(kSmallestScale);
        SDL_SetWindowMinimumSize(window_.get(), smallest.x, smallest.y);
        SDL_ShowWindow(window_.get());
    }

    void run(const std::function<void()>& serveHost) override {
        pacer_.restart(FramePacer::Clock::now());
        while (!director().isQuitting()) {
            for (SDL_Event event; SDL_PollEvent(&event) != 0;) handle(event);
            lookAtSight();
            serveHost();
            if (director().isHalted())
                idle();
            else
                runDueFrames();
            input_.followFocus();
        }
    }

    void runFrame() override {
        // Takes one frame at once, without asking the pacer whether it is due.
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) handle(event);
        renderer_.beginFrame();
        director().runFrame(&renderer_);
        renderer_.endFrame();
    }

private:
    void handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT: director().quit(); break;
        // The textures are gone with the device, so the cached ones must not be drawn again.
        case SDL_RENDER_DEVICE_RESET: renderer_.dropUploads(); break;
        case SDL_WINDOWEVENT: handleWindowChange(event.window.event); break;
        default: input_.handle(event);
        }
    }

    void handleWindowChange(Uint8 change) {
        // Set for every window event, also those the switch ignores, such as a resize. Only the
        // halted loop reads it; running frames redraw anyway.
        needsRedraw_ = true;
        // Taken before the flags change; afterwards there would be no difference for followSight
        // to notice.
        const bool wasAway = isAway();
        switch (change) {
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
        default: break;
        }
        followSight(wasAway);
    }

    void lookAtSight() {
        const auto now = FramePacer::Clock::now();
        if (now < nextSightLook_) return;
        nextSightLook_ = now + kSightLookInterval;
        followSight(isAway());
    }

    /// Out of sight, minimised or hidden, the game is in the background. The two overlap, so it comes back only when
    /// neither holds.
    void followSight(bool wasAway) {
        // The system's answer, when it gives one, overrides what the events said; otherwise the
        // flag stays. A minimised window that also becomes hidden was away already, so nothing is
        // reported twice.
        if (const auto shown = sdl::isShownBySystem(window_.get())) hidden_ = !*shown;
        if (isAway() == wasAway) return;
        if (isAway()) {
            log("The window is out of sight: the game waits");
            input_.cancelTouch();
            application_.onEnterBackground();
        } else {
            log("The window is in sight again: the game goes on");
            application_.onEnterForeground();
        }
    }

    bool isAway() const { return minimized_ || hidden_; }

    void runDueFrames() {
        const int due = pacer_.takeDueFrames(FramePacer::Clock::now());
        // Returns after the sleep without a frame, so that events are taken before the next one
        // runs.
        if (due == 0) return std::this_thread::sleep_until(pacer_.nextFrameTime());

        // Late frames are caught up without drawing: with three due, two run here and only the
        // third is drawn.
        for (int frame = 1; frame < due; ++frame) director().runFrame();
        renderer_.beginFrame();
        // One of the frames before may have halted the director, and a halted one draws nothing by itself.
        if (director().isHalted())
            director().draw(renderer_);
        else
            director().runFrame(&renderer_);
        renderer_.endFrame();
    }

    // A halted game keeps its last picture on the screen, so it is drawn again only after a window
    // event, not at every nap.
    void idle() {
        director().runFrame(); // Only drops the input.
        if (std::exchange(needsRedraw_, false) && !isAway()) {
            renderer_.beginFrame();
            director().draw(renderer_);
            renderer_.endFrame();
        }
        std::this_thread::sleep_for(kHaltedNap);
        // Pacing starts over from here, so that the nap is not made up for in frames once the game
        // goes on.
        pacer_.restart(FramePacer::Clock::now());
    }

    Application& application_;
    // The order of these members matters: they are built downwards and destroyed upwards, so the
    // renderer goes before its window, and the window before the video subsystem.
    Video video_;
    WindowHandle window_;
    sdl::SdlRenderer renderer_;
    sdl::WindowInput input_;
    FramePacer pacer_;
    bool minimized_ = false;
    bool hidden_ = false;
    FramePacer::Clock::time_point nextSightLook_;
    bool needsRedraw_ = false;
};

} // namespace

// Never returns null: a missing display, window or renderer ends in an exception.
std::unique_ptr<Window> Window::open(Application& application) {
    return std::make_unique<SdlWindow>(application);
}

// Waits until the box is closed, and returns true however that was done. Without a display the
// exception from Video is caught here, and the result is false.
bool showSystemMessage(const std::string& title, const std::string& text, const std::string& button) {
    std::string reason;
    try {
        const Video video;
        const SDL_MessageBoxButtonData close{
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()};
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), text.c_str(), 1, &close, nullptr};
        // The box draws with the fonts of the character type's locale, which is "C" and so only ASCII in the game.
        const std::string before = std::setlocale(LC_CTYPE, nullptr);
        // The user's own locale comes first; the fallback is for an environment that names one the
        // system does not have.
        if (!std::setlocale(LC_CTYPE, "")) std::setlocale(LC_CTYPE, "C.UTF-8");
        int pressed = 0;
        const int shown = SDL_ShowMessageBox(&box, &pressed);
        // Restored from a copy, because the text that setlocale returns may be overwritten by the
        // calls in between.
        std::setlocale(LC_CTYPE, before.c_str());
        if (shown == 0) return true;
        // Copied while the video subsystem is still up, before its shutdown can touch the error.
        reason = SDL_GetError();
    } catch (const std::runtime_error& error) {
        reason = error.what();
    }
    log("No message box: %s", reason.c_str());
    return false;
}

} // namespace engine
