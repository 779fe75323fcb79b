#pragma once

#include "Popup/PopupBase.h"

/// Offers coins for watching a video. Its owner plays the video (`OnOKCB`) and pays; the close button and the back key
/// run `OnCloseCB`.
class PopupCoinAlert : public PopupWithOK<> {
public:
    bool init() override;
    void show(int amount);
};
