/*
 * Shows and hides the rectangle advertisement together with the popup, and notes when "show" has
 * ended.
 */
#include "Popup/PopupSave.h"

#include "Native/AdNativeBridge.h"

bool PopupSave::init() {
    loadCentredLayout("popup_save.csb");
    return true;
}

void PopupSave::show(const std::string& progressText, const std::string& completeText, const std::string& /*adId*/) {
    if (!beginShow()) return;
    // An earlier showing may have left this true.
    IsCompleted = false;
    setText("node_popup/text_save", progressText);
    setText("node_popup/text_complete", completeText);
    setWord("node_popup/btn_close/text_close", "popSave_close");
    playShow({{"btn_close", [this] { hide(); }}}, [this] { IsCompleted = true; });
    Norra2dExt::AdNativeBridge::showRectangle();
}

void PopupSave::hide() {
    // Hiding a popup that is not shown leaves the rectangle alone.
    if (!getIsShown()) return;
    PopupBase::hide();
    Norra2dExt::AdNativeBridge::hideRectangle();
}
