#pragma once

#include "Popup/MaskPopupBase.h"

/// A mask that the player has just won, to be worn (`OnOKCB`), shared or put away. The back key hides it.
class PopupGacha : public MaskPopupBase {
public:
    bool init() override;
    /// An unknown id shows nothing.
    void show(int maskId);
    /// Also brings the music back, unless the menu was the scene before.
    void hide() override;

    /// Shows the share button's badge while today's reward is still to be had.
    void updateShareNoti();

    /// Runs once a touch, and the popup stays.
    const Callback& getOnShareCB() const { return OnShareCB; }
    void setOnShareCB(Callback callback) { OnShareCB = std::move(callback); }

private:
    void bindShareButton();
    void onTapShare() { runCallback(OnShareCB); }

    Callback OnShareCB;
};
