/*
 * Flips its state when a touch ends, then tells the listener.
 */
#include "Engine/Widgets/CheckBox.h"

namespace engine {

CheckBox::CheckBox() {
    setAnchor({0.5F, 0.5F});
    setTouchEnabled(true);
}

void CheckBox::onTouch(TouchPhase phase, const Touch& /*touch*/) {
    if (phase != TouchPhase::Ended) return;
    selected_ = !selected_;
    // Calls a copy, so that a listener may replace itself while it runs.
    if (const Listener listener = listener_) listener(selected_);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
    (selected_ ? selectedSkin_ : background()).draw(renderer, contentRect(), state);
}

} // namespace engine
