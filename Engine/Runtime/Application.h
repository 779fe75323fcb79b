#pragma once

#include <string>

namespace engine {

/// What the game asks of the window before it exists.
struct ViewSettings {
    std::string name;
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 0;
    int stencilBits = 0;
};

/// The hooks through which a host hands control to the game.
class Application {
public:
    virtual ~Application() = default;

    /// Asked once, before the window is made.
    virtual ViewSettings viewSettings() const = 0;
    /// Once, before the first frame. False ends the game.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

} // namespace engine
