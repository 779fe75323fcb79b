#pragma once

#include <string>

#include "Scene/SceneQuon.h"

/// The settings, and a banner picked at random. A switch is written at once, the volumes on leaving.
class ConfigScene : public SceneQuon {
public:
    ConfigScene() : SceneQuon(kSceneType::Config) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

private:
    void bindSwitches();
    void bindSliders();
    /// Without any banner the layout's own stays, and links to nothing.
    void updateBanner();

    void onTapBack();
    void onTapRule() const;
    void onTapLicense() const;
    void onTapInfo() const;

    engine::Node* layout_ = nullptr;
    std::string bannerLink_;
};
