/*
 * Fills a two-button dialog with the caller's texts and routes no to `onTapClose` and yes to
 * `onTapOK`; each runs its callback and then hides.
 */
#include "Popup/PopupCommon.h"

bool PopupCommon::init() {
    loadCentredLayout("popup_common.csb");
    holdBackKey();
    return true;
}

void PopupCommon::show(const std::string& description, const std::string& noText, const std::string& yesText) {
    if (!beginShow()) return;
    setText("node_popup/text_description", description);
    setText("node_popup/btn_no/text_no", noText);
    setText("node_popup/btn_yes/text_yes", yesText);
    playShow({{"btn_no", [this] { onTapClose(); }}, {"btn_yes", [this] { onTapOK(); }}});
}
