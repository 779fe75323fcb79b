#pragma once

#include "Popup/PopupBase.h"

/// Offers a story for its price. Its buttons act as soon as they are touched; the back key is its owner's business.
class PopupStoryUnlock : public PopupBase {
public:
    PopupStoryUnlock() : PopupBase({.actsOnEveryPhase = true}) {}

    /// Builds the layout for that kind of story. An unknown id leaves the popup hidden.
    void show(int storyId);

    /// Runs once, and only for a player who can pay.
    const Callback& getOnTapCoinCB() const { return OnTapCoinCB; }
    void setOnTapCoinCB(Callback callback) { OnTapCoinCB = std::move(callback); }

private:
    void onTapCoin();

    Callback OnTapCoinCB;
};
