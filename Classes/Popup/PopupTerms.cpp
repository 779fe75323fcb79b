/*
 * Shows the notice with its two buttons: the terms button opens the address kept under a word and
 * leaves the popup open.
 */
#include "Popup/PopupTerms.h"

#include "Engine/Services/Device.h"
#include "GameState/GameManager.h"

bool PopupTerms::init() {
    loadCentredLayout("popup_terms.csb");
    setWord("node_popup/text_description", "popTerm_desc");
    setWord("node_popup/btn_close/text_close", "popTerm_close");
    setWord("node_popup/btn_terms/text_terms", "popTerm_term");
    return true;
}

void PopupTerms::show() {
    // Once hidden the popup removes itself, so a later notice needs a new one.
    if (!beginShow()) return;
    playShow({{"btn_terms", onTapTerm}, {"btn_close", [this] { onTapClose(); }}});
}

void PopupTerms::onTapTerm() {
    engine::device::openUrl(GameManager::getInstance()->getWord("rule_url"));
}
