#pragma once

#include "Popup/PopupBase.h"

/// Shows the hints of the current group one after another, round and round. Which group that is and how far the
/// player has read are kept by the game state.
class PopupHint : public PopupBase {
public:
    bool init() override;

    /// Starts on the hints of another group. An id below 1, or a group without hints, changes nothing.
    void updateHints(int groupId);
    /// `tag` tells the analytics where the hint was asked for.
    void show(const std::string& tag);
    void goNextHint();

    /// The popup stays open.
    const Callback& getOnSiteCB() const { return OnSiteCB; }
    void setOnSiteCB(Callback callback) { OnSiteCB = std::move(callback); }
    /// The player wants the next hint, which the popup shows a second later unless its owner has by then.
    const Callback& getOnMoreCB() const { return OnMoreCB; }
    void setOnMoreCB(Callback callback) { OnMoreCB = std::move(callback); }

private:
    void onTapSite();
    void onTapMore();

    Callback OnSiteCB;
    Callback OnMoreCB;
    std::vector<std::string> hints_;
};
