#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

/// The game's resizable window, with the mouse as finger and Escape as back key.
class Window {
public:
    /// Throws std::runtime_error, with a line for the player, when there is no display to open it on.
    static std::unique_ptr<Window> open(Application& application);
    virtual ~Window() = default;

    /// Runs frames until the director quits or the window is closed. `serveHost` is called between frames, and also
    /// while the director is halted.
    virtual void run(const std::function<void()>& serveHost) = 0;
    /// Serves the window's events, then runs one frame at once and shows it: for a caller that keeps game time itself.
    virtual void runFrame() = 0;
};

/// Shows the text in the system's own message box, with no window of the game needed, and waits until the player
/// closes it with its one button. Without a display it shows nothing and answers at once: false, with the reason in
/// the log.
bool showSystemMessage(const std::string& title, const std::string& text, const std::string& button);

} // namespace engine
