#pragma once

#include "Popup/PopupBase.h"

/// A popup that presents one mask with its rarity. `OnOKCB` gets the mask's id. Its buttons act as the finger goes
/// down, and `OnHideCB` runs after every hiding.
class MaskPopupBase : public PopupWithOK<int> {
protected:
    MaskPopupBase() : PopupWithOK({.actsOnEveryPhase = true, .keepsHideCallback = true}) {}

    /// `beginShow`, which also puts the mask's picture into that node. False, too, for an unknown mask.
    [[nodiscard]] bool beginShowing(int maskId, std::string_view picturePath);
    void chooseMask() { onTapOK(maskId_); }

private:
    int maskId_ = 0;
};
