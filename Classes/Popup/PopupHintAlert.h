#pragma once

#include "Popup/PopupBase.h"

/// Asks whether the player will watch a video for a hint.
class PopupHintAlert : public PopupWithOK<> {
public:
    bool init() override;
    void show();
};
