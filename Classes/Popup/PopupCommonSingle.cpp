#include "Popup/PopupCommonSingle.h"

bool PopupCommonSingle::init() {
    closeOnBackKey();
    loadCentredLayout("popup_common_single.csb");
    return true;
}

void PopupCommonSingle::show(const std::string& description, const std::string& closeText) {
    if (!beginShow()) return;
    setText("node_popup/text_description", description);
    setText("node_popup/btn_close/text_close", closeText);
    playShow({{"btn_close", [this] { onTapClose(); }}});
}
