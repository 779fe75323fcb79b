#pragma once

#include "Popup/PopupBase.h"

/// An item as it looks after its change.
class PopupChangeItem : public PopupBase {
public:
    bool init() override;
    /// An unknown id shows nothing.
    void show(int itemId);
};
