#pragma once

#include "Ui/PopupCsb.h"

namespace engine {
class EditBox;
}

/// Shows a capture and a text that can be edited before they are sent to one target. Its opener plays "alert_show" and
/// calls `addBtnEvent` at the end. It stays open after sending, ignores the back key, and removes itself when
/// cancelled.
class CSCommonShareAlert : public PopupCsb {
public:
    enum class kShareType { Twitter = 0, Facebook = 1, Line = 2 };

    /// Null if the layout cannot be loaded.
    static CSCommonShareAlert* create(kShareType type, std::string imagePath, std::string text);

    CSCommonShareAlert(kShareType type, std::string imagePath, std::string text);
    bool init() override;
    using PopupCsb::addBtnEvent;

private:
    void initUI();
    void initPreparedBtnName() override;
    void addBtnEventListener() override;
    void send() const;

    kShareType shareType_;
    std::string imagePath_;
    std::string text_;
    engine::EditBox* textField_ = nullptr;
};
