#include "Engine/Sdl/Window.h"

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Director.h"
#include "Support/Stage.h"
#include "Support/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

/// Stops its frames in the background and starts them again in the foreground, as the game does.
class Sleeper : public Application {
public:
    ViewSettings viewSettings() const override { return {.name = "fennik"}; }
    bool onLaunch() override { return true; }
    void onEnterBackground() override {
        director().stopAnimation();
        ++backgrounds;
    }
    void onEnterForeground() override {
        director().startAnimation();
        ++foregrounds;
    }

    int backgrounds = 0;
    int foregrounds = 0;
};

/// The real window, told by the window system that the player has put it out of sight or brought it back.
class AWindowOutOfSight : public support::Stage {
protected:
    void tell(Uint8 change) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        SDL_PushEvent(&event);
        step();
    }

    Sleeper game;
    support::HostWindow window{*this, game};
};

TEST_F(AWindowOutOfSight, HaltsTheGameUntilItIsNeitherMinimisedNorHidden) {
    struct Change {
        Uint8 event;
        bool halted; ///< Afterwards.
    };
    // Some desktops hide the windows of other workspaces without minimising them; one that minimises may also hide.
    const std::vector<std::pair<std::string, std::vector<Change>>> cases{
        {"minimised", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_RESTORED, false}}},
        {"minimised, maximised", {{SDL_WINDOWEVENT_MINIMIZED, true}, {SDL_WINDOWEVENT_MAXIMIZED, false}}},
        {"hidden", {{SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}}},
        {"minimised, then hidden",
         {{SDL_WINDOWEVENT_MINIMIZED, true},
          {SDL_WINDOWEVENT_HIDDEN, true},
          {SDL_WINDOWEVENT_SHOWN, true},
          {SDL_WINDOWEVENT_RESTORED, false}}},
        {"hidden, then minimised",
         {{SDL_WINDOWEVENT_HIDDEN, true},
          {SDL_WINDOWEVENT_MINIMIZED, true},
          {SDL_WINDOWEVENT_RESTORED, true},
          {SDL_WINDOWEVENT_SHOWN, false}}},
        {"hidden twice",
         {{SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_HIDDEN, true}, {SDL_WINDOWEVENT_SHOWN, false}}},
        {"shown and restored in sight", {{SDL_WINDOWEVENT_SHOWN, false}, {SDL_WINDOWEVENT_RESTORED, false}}},
    };
    step();
    for (const auto& [story, changes] : cases) {
        const int backgrounds = game.backgrounds;
        const int foregrounds = game.foregrounds;
        for (std::size_t told = 0; told < changes.size(); ++told) {
            tell(changes[told].event);
            EXPECT_EQ(director().isHalted(), changes[told].halted) << story << ", change " << told + 1;
        }
        // Once into the background and once out of it, whatever the window system said meanwhile.
        const bool wentAway = changes.front().halted;
        EXPECT_EQ(game.backgrounds - backgrounds, wentAway ? 1 : 0) << story;
        EXPECT_EQ(game.foregrounds - foregrounds, wentAway ? 1 : 0) << story;
    }
}

} // namespace
} // namespace engine
