#include "Popup/PopupCoinAlert.h"

#include "GameState/GameManager.h"

namespace {

/// The length of the integer conversion, such as "%d" or "%3ld", that the text starts with; else 0.
std::size_t integerConversionLength(std::string_view text) {
    if (!text.starts_with('%')) return 0;
    const std::size_t end = text.find_first_not_of("+-.0123456789hl", 1);
    return end != text.npos && std::string_view("diu").find(text[end]) != text.npos ? end + 1 : 0;
}

/// The word is downloaded, so it is no format: only its first integer conversion and "%%" mean anything.
std::string withAmount(std::string_view word, int amount) {
    std::string text;
    bool isWritten = false;
    while (!word.empty()) {
        if (const std::size_t length = isWritten ? 0 : integerConversionLength(word)) {
            text += std::to_string(amount);
            isWritten = true;
            word.remove_prefix(length);
        } else {
            text += word.front();
            word.remove_prefix(word.starts_with("%%") ? 2 : 1);
        }
    }
    return text;
}

} // namespace

bool PopupCoinAlert::init() {
    loadCentredLayout("popup_coin_alert.csb");
    closeOnBackKey();
    return true;
}

void PopupCoinAlert::show(int amount) {
    if (!beginShow()) return;
    setText("node_popup/text_description", withAmount(GameManager::getInstance()->getWord("popCoin_desc"), amount));
    setWord("node_popup/btn_close/text_close", "popCoin_close");
    setWord("node_popup/btn_watch/text_watch", "popCoin_watch");
    playShow({{"btn_close", [this] { onTapClose(); }}, {"btn_watch", [this] { onTapOK(); }}});
}
