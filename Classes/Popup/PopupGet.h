#pragma once

#include "DataModel/WorldEntities.h"
#include "Popup/PopupBase.h"

/// Shows what the player has just obtained. It counts as shown until its hiding has ended, and a `show` while it is
/// open replaces what it shows. The owner plays the sound.
class PopupGet : public PopupBase {
public:
    PopupGet() : PopupBase({.shownWhileVisible = true}) {}
    bool init() override;

    /// An id below 1 shows `count` of the currency.
    void show(int itemId, int count);
    void show(ItemEntity entity, int count);
};
