#pragma once

#include "Popup/PopupBase.h"

/// A question with a no button (`OnCloseCB`) and a yes button (`OnOKCB`). The back key answers no.
class PopupCommon : public PopupWithOK<> {
public:
    bool init() override;
    void show(const std::string& description, const std::string& noText, const std::string& yesText);
};
