#pragma once

#include "Popup/PopupBase.h"

/// A message with one button. The button and the back key both run `OnCloseCB` and hide it.
class PopupCommonSingle : public PopupBase {
public:
    bool init() override;
    void show(const std::string& description, const std::string& closeText);
};
