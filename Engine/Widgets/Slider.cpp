/*
 * Maps the finger's x to a percent along barRect, the same rectangle by which draw places the
 * knob, so the knob's centre follows the finger. The inherited setPercent clamps a finger beyond
 * either end.
 */
#include "Engine/Widgets/Slider.h"

#include <cmath>

namespace engine {

void Slider::onTouch(TouchPhase phase, const Touch& touch) {
    const Rect bar = barRect();
    if (phase == TouchPhase::Cancelled || bar.isEmpty()) return;

    const float before = percent();
    // With the bar at x 20 and 200 wide, a finger at 75 gives 27.5, rounded to 28.
    setPercent(std::round((toLocal(touch.location).x - bar.x) / bar.width * kFull));
    // The call goes through a copy, so a listener may replace itself while it runs.
    if (const Listener listener = listener_; listener && percent() != before) listener(static_cast<int>(percent()));
}

void Slider::draw(Renderer& renderer, const DrawState& state) {
    const Rect bar = barRect();
    drawBar(renderer, bar, state);
    const auto [width, height] = knob_.size();
    const Vec2 centre{bar.x + bar.width * percent() / kFull, bar.center().y};
    knob_.draw(renderer, {centre.x - width / 2, centre.y - height / 2, width, height}, state);
}

Rect Slider::barRect() const {
    const auto [width, height] = contentSize();
    const float thickness = background().picture ? std::min(background().size().height, height) : height;
    const float knobWidth = knob_.size().width;
    return {knobWidth / 2, (height - thickness) / 2, width - knobWidth, thickness};
}

} // namespace engine
