#pragma once

#include "Popup/PopupBase.h"

/// An item as it looks after its change.
class PopupChangeItem : public PopupBase {
public:
    bool init() override;
    /// The item's changed picture, with the name and text of what it has become: the item that the change's room event
    /// gives silently, if any. An unknown id shows nothing.
    void show(int itemId);
};
