/*
 * Fits a layout to the number of options and reports the tapped one's event. `initChoice` must
 * come before `show`; a tap stores the event id and hides, and the hide callback can then read it.
 */
#include "Popup/PopupChoice.h"

#include "Ui/Ui.h"

#include <algorithm>

namespace {

constexpr size_t kFewestButtons = 2;
constexpr size_t kMostButtons = 3;

std::string buttonName(size_t option) {
    return "btn_" + std::to_string(option);
}

} // namespace

void PopupChoice::initChoice(const std::vector<EventChoiceEntity>& options) {
    const size_t count = std::min(options.size(), kMostButtons);
    if (count == 0) return;
    if (count != options_.size()) loadCentredLayout(count > kFewestButtons ? "popup_choice3.csb" : "popup_choice2.csb");

    options_ = options;
    options_.resize(count);
    // Runs to at least 2, so a single option also hides the unused "btn_1".
    for (size_t i = 0; i < std::max(count, kFewestButtons); ++i) {
        const std::string button = "node_popup/" + buttonName(i);
        ui::setVisible(Csb, button, i < count);
        if (i < count) setText(button + "/text_" + std::to_string(i), options_[i].text);
    }
    Csb->setVisible(false);
}

void PopupChoice::show() {
    if (options_.empty() || !beginShow()) return;
    // Forgets the tap of an earlier showing.
    eventId_ = 0;
    std::vector<ButtonAction> buttons;
    for (size_t i = 0; i < options_.size(); ++i) buttons.push_back({buttonName(i), [this, i] { onTap(i); }});
    playShow(std::move(buttons));
}

void PopupChoice::onTap(size_t option) {
    eventId_ = options_[option].eventId;
    hide();
}
