#pragma once

#include "Popup/MaskPopupBase.h"

/// A mask of the collection, which the change button puts on (`OnOKCB`). The back key is its owner's business.
class PopupMask : public MaskPopupBase {
public:
    bool init() override;
    /// An unknown id shows nothing.
    void show(int maskId);

private:
    void onTapChange() { chooseMask(); }
};
