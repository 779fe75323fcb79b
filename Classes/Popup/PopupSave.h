#pragma once

#include "Popup/PopupBase.h"

/// Covers a save, a load or a journey with a progress message, beside the rectangle advertisement. Its "show" ends on
/// the completion text. The back key is its owner's business.
class PopupSave : public PopupBase {
public:
    bool init() override;
    /// The activity chooses the advertisement itself, so its id is not used.
    void show(const std::string& progressText, const std::string& completeText, const std::string& adId);
    void hide() override;

    /// Whether "show" has ended.
    bool getIsCompleted() const { return IsCompleted; }
    void setIsCompleted(bool completed) { IsCompleted = completed; }

private:
    bool IsCompleted = false;
};
