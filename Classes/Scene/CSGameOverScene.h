#pragma once

#include "Ui/BaseCsb.h"
#include "Utils/Callback.h"

/// The game-over screen's panel: how, when and where the player died, and the buttons, whose meaning is its owner's.
class CSGameOverScene : public BaseCsb {
public:
    using Callback = std::function<void()>;

    struct Dead {
        std::string animation; ///< Of the background; empty means "dead".
        std::string description;
        std::string count0; ///< The deaths.
        std::string count1; ///< The play time.
        std::string place;
        int csbId = 0; ///< The number with which the killer's pictures begin.
    };

    CSGameOverScene() : BaseCsb("gameover_scene.csb") {}

    void initSituation(const Dead& dead);
    /// Straight after a death it plays, and the end of "show" binds the buttons. On a return from another screen it
    /// only shows the finished panel with live buttons, and the callback never runs.
    void playAnimation(const std::string& name, bool loop, Callback onLastFrame) override;
    void updateShareNoti();

    /// These two lead away, and so run only once.
    const Callback& getOnTapTitle() const { return OnTapTitle; }
    void setOnTapTitle(Callback callback) { OnTapTitle = std::move(callback); }
    const Callback& getOnTapContinue() const { return OnTapContinue; }
    void setOnTapContinue(Callback callback) { OnTapContinue = std::move(callback); }

    const Callback& getOnTapHint() const { return OnTapHint; }
    void setOnTapHint(Callback callback) { OnTapHint = std::move(callback); }
    const Callback& getOnTapSite() const { return OnTapSite; }
    void setOnTapSite(Callback callback) { OnTapSite = std::move(callback); }
    const Callback& getOnTapShare() const { return OnTapShare; }
    void setOnTapShare(Callback callback) { OnTapShare = std::move(callback); }

private:
    void showKiller(const Dead& dead);
    void addBtnEvent();

    void onTapTitle() { runCallbackOnce(OnTapTitle); }
    void onTapContinue() { runCallbackOnce(OnTapContinue); }
    void onTapHint() { runCallback(OnTapHint); }
    void onTapSite() { runCallback(OnTapSite); }
    void onTapShare() { runCallback(OnTapShare); }
    void onTapVorn1();
    void onTapVorn2();

    Callback OnTapTitle;
    Callback OnTapHint;
    Callback OnTapContinue;
    Callback OnTapSite;
    Callback OnTapShare;
};
