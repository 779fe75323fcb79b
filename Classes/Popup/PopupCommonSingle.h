#pragma once

#include "Popup/PopupBase.h"

/// A message with one button. The button and the back key both run `OnCloseCB` and hide it. A message that its text's
/// box cannot hold makes the card taller, as far as the screen allows, before its letters shrink.
class PopupCommonSingle : public PopupBase {
public:
    bool init() override;
    void show(const std::string& description, const std::string& closeText);

private:
    void fitCardToText();

    /// How much taller the card is than its layout makes it, for the message shown.
    float growth_ = 0;
};
