#pragma once

#include <atomic>

#include "Popup/CSCommonShareAlert.h"
#include "Ui/PopupCsb.h"

/// Takes a picture of the screen and offers to share or keep it. One is made for each showing.
class CSPopupShare : public PopupCsb {
public:
    /// Where it was opened. Only the normal place has a say in the daily reward.
    enum class kPlace { Normal = 0, Interruption = 2 };
    /// The push sound of every button that opens one.
    static constexpr auto kCameraSound = "common_camera.mp3";

    /// Opens one on the scene. `onClosed` runs once it has left the scene again, also after a failed capture. Null, and
    /// nothing runs, if the scene has one open already or the layout cannot be loaded.
    static CSPopupShare* open(engine::Node& scene, kPlace place, std::function<void()> onClosed);
    /// A hidden popup, which arms today's reward.
    static CSPopupShare* create(kPlace place);

    explicit CSPopupShare(kPlace place);
    bool init() override;
    void update(float dt) override;
    /// "show" first captures the screen, without the popup.
    void playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) override;

    /// Has the next frame show whether the reward is still open. It may be called from the activity's thread.
    void updateInsentiveImage() { isIncentiveStale_ = true; }

    void onTapTwitter();
    /// These two ask first. The layout has no button for them.
    void onTapFacebook();
    void onTapLine();
    /// Opens the alert beside this popup. With `sendOnePart`, Facebook gets only the picture and the others only the
    /// text.
    void showShareAlert(CSCommonShareAlert::kShareType type, bool sendOnePart);

protected:
    void addBtnEvent() override;
    void initPreparedBtnName() override;
    void addBtnEventListener() override;

private:
    void initDefaultText();
    void initFeverPromoText();
    void onCaptured(const std::string& path, bool loop, std::function<void()> onShown);
    void onCaptureFailed();
    static void saveScreenShot(const std::string& path);
    void close();
    void leaveScene();

    kPlace place_;
    std::atomic<bool> isIncentiveStale_ = false;
    bool isClosing_ = false;
    std::string imagePath_;
    std::string shareText_;
    std::function<void()> onClosed_;
};
