#pragma once

#include "Popup/PopupBase.h"

/// A question with a no button (`OnCloseCB`) and a yes button (`OnOKCB`). The back key is held while it is
/// shown: only a button answers.
class PopupCommon : public PopupWithOK<> {
public:
    bool init() override;
    void show(const std::string& description, const std::string& noText, const std::string& yesText);
};
