#pragma once

#include "Popup/PopupBase.h"

/// A frame with a close button around the rectangle advertisement. It closes as soon as the button is touched.
class PopupInterstitial : public PopupBase {
public:
    /// Adds a new one to the scene, fits it into the window and shows it.
    static PopupInterstitial* showOn(engine::Node& scene, const std::string& adId);

    PopupInterstitial() : PopupBase({.actsOnEveryPhase = true, .keepsHideCallback = true, .hideAnimation = "out"}) {}
    bool init() override;

    /// Asks for the advertisement. The frame follows a second later, or at once if the id is empty.
    void show(const std::string& adId);
    void hide() override;

private:
    void showFrame();
};
