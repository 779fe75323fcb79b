/*
 * Puts up a notice whose close button is handed to `playShow()` directly, while the OK button is
 * bound by hand once "show" has ended.
 */
#include "Popup/PopupSpecial.h"

namespace {

constexpr int kOKKey = 1;

} // namespace

bool PopupSpecial::init() {
    loadCentredLayout("popup_special.csb");
    setWord("node_popup/text_title", "popSpecial_title");
    setWord("node_popup/btn_close/text_close", "popSpecial_close");
    setWord("node_popup/btn_ok/text_ok", "popSpecial_ok");
    closeOnBackKey();
    return true;
}

void PopupSpecial::show() {
    // Nothing is rewritten or bound again when the showing is refused.
    if (!beginShow()) return;
    setWord("node_popup/text_description", "popSpecialText");
    playShow({{"btn_close", [this] { onTapClose(); }}},
             [this] { bindButtonBegan(kOKKey, Csb, "btn_ok", [this] { onTapOK(); }); });
}
