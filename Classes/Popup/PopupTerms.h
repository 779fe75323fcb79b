#pragma once

#include "Popup/PopupBase.h"

/// The first start's notice, with a link to the terms of use. It ignores the back key, and removes itself once hidden.
class PopupTerms : public PopupWithOK<> {
public:
    bool init() override;
    void show();

    /// These two, like `OnOKCB`, are only kept: the captions are words.
    const std::string& getBtnOkText() const { return BtnOkText; }
    void setBtnOkText(std::string text) { BtnOkText = std::move(text); }
    const std::string& getBtnCloseText() const { return BtnCloseText; }
    void setBtnCloseText(std::string text) { BtnCloseText = std::move(text); }

private:
    void onHidden() override { removeFromParent(); }
    static void onTapTerm();

    std::string BtnOkText;
    std::string BtnCloseText;
};
