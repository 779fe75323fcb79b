#pragma once

#include "Engine/Runtime/Application.h"

#include <string>

/// The game as a host sees it. The host sets the asset root, the writable folder and the Java bridge's far end before
/// the launch.
class GameApplication : public engine::Application {
public:
    engine::ViewSettings viewSettings() const override;
    /// Prepares what the logo scene needs and starts it; that scene does the rest of the start-up.
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    /// All of the launch but its first scene. False where the start must end, before anything was written.
    bool prepare();
    /// Why the launch ended, in the player's words, for the host to tell; empty where it did not end.
    const std::string& refusal() const { return refusal_; }

private:
    /// Creates the player's tables, or adds the columns that older ones lack.
    bool initSqlite();
    /// Has the activity's advertisement codes posted as custom events.
    void setAdCB();

    std::string refusal_;
};
