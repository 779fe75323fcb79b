#include "Popup/PopupCommonSingle.h"

#include "Engine/Widgets/Text.h"
#include "Ui/Ui.h"

#include <algorithm>
#include <utility>

namespace {

/// The card at its tallest, centred on the screen, stays clear of the bottom strip.
constexpr float kTallestCard = 880;

} // namespace

bool PopupCommonSingle::init() {
    closeOnBackKey();
    loadCentredLayout("popup_common_single.csb");
    return true;
}

void PopupCommonSingle::show(const std::string& description, const std::string& closeText) {
    if (!beginShow()) return;
    setText("node_popup/text_description", description);
    setText("node_popup/btn_close/text_close", closeText);
    fitCardToText();
    playShow({{"btn_close", [this] { onTapClose(); }}});
}

// The text and the card grow alike about the middle, and the button keeps its distance from the card's lower edge.
void PopupCommonSingle::fitCardToText() {
    auto* text = ui::require<engine::Text>(Csb, "node_popup/text_description");
    auto* card = ui::require(Csb, "node_popup/card");
    auto* button = ui::require(Csb, "node_popup/btn_close");
    if (!text || !card || !button) return;
    const engine::Size box = text->contentSize();
    const float authoredBox = box.height - growth_;
    const float authoredCard = card->contentSize().height - growth_;
    text->setContentSize({box.width, 0}); // Measures the text in its own font.
    const float growth = std::clamp(text->layout().size.height - authoredBox, 0.0F, kTallestCard - authoredCard);
    const float change = growth - std::exchange(growth_, growth);
    text->setContentSize({box.width, authoredBox + growth});
    card->setContentSize({card->contentSize().width, authoredCard + growth});
    button->setPositionY(button->position().y - change / 2);
}
