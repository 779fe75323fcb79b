#pragma once

#include "Popup/PopupBase.h"

/// A special notice, whose text is a word. Its buttons act as the finger goes down, the back key hides it, and
/// `OnHideCB` runs after every hiding.
class PopupSpecial : public PopupWithOK<> {
public:
    PopupSpecial() : PopupWithOK({.actsOnEveryPhase = true, .keepsHideCallback = true}) {}

    bool init() override;
    void show();
};
