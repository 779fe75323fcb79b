/*
 * Passes touches to one handler and draws the skin for its state, where dimmed goes before
 * pressed.
 */
#include "Engine/Widgets/Button.h"

namespace engine {

Button::Button() {
    setAnchor({0.5F, 0.5F});
    setTouchEnabled(true);
}

void Button::setTexture(Texture* texture) {
    Widget::setTexture(texture);
    pressedSkin_ = dimmedSkin_ = {};
}

void Button::onTouch(TouchPhase phase, const Touch& /*touch*/) {
    // Calls a copy, so that a handler may replace itself while it runs.
    if (const Handler handler = handler_) handler(this, phase);
}

void Button::draw(Renderer& renderer, const DrawState& state) {
    const Skin& look = !bright_ ? dimmedSkin_ : isPressed() ? pressedSkin_ : background();
    (look.isEmpty() ? background() : look).draw(renderer, contentRect(), state);
}

} // namespace engine
