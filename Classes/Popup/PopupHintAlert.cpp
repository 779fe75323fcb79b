/*
 * Sets its words once in `init`, so `show` only plays the animation and binds the buttons; a call
 * while shown does nothing.
 */
#include "Popup/PopupHintAlert.h"

bool PopupHintAlert::init() {
    loadCentredLayout("popup_hint_alert.csb");
    setWord("node_popup/text_description", "popHintAl_desc");
    setWord("node_popup/btn_watch/text_watch", "popHintAl_watch");
    setWord("node_popup/btn_close/text_close", "popHintAl_close");
    closeOnBackKey();
    return true;
}

void PopupHintAlert::show() {
    if (beginShow()) playShow({{"btn_close", [this] { onTapClose(); }}, {"btn_watch", [this] { onTapOK(); }}});
}
