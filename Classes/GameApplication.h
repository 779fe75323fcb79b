#pragma once

#include "Engine/Runtime/Application.h"

/// The game as a host sees it. The host sets the asset root, the writable folder and the Java bridge's far end before
/// the launch.
class GameApplication : public engine::Application {
public:
    engine::ViewSettings viewSettings() const override;
    /// Prepares what the logo scene needs and starts it; that scene does the rest of the start-up.
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    /// All of the launch but its first scene.
    void prepare();

private:
    /// Creates the player's tables, or adds the columns that older ones lack.
    bool initSqlite();
    /// Has the activity's advertisement codes posted as custom events.
    void setAdCB();
};
