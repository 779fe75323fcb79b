/*
 * Writes the fixed captions once in `init()`; `show()` leaves the mask to `beginShowing()` and
 * binds the buttons only if that succeeds.
 */
#include "Popup/PopupMask.h"

bool PopupMask::init() {
    loadCentredLayout("popup_mask.csb");
    setWord("node_popup/text_description", "popMask_desc");
    setWord("node_popup/btn_close/text_close", "popMask_close");
    setWord("node_popup/btn_change/text_change", "popMask_change");
    return true;
}

void PopupMask::show(int maskId) {
    if (!beginShowing(maskId, "node_popup/thumb")) return;
    playShow({{"btn_close", [this] { onTapClose(); }}, {"btn_change", [this] { onTapChange(); }}});
}
