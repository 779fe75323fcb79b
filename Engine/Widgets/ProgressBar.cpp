/*
 * Draws the fill at the bar's full size and clips away what lies past percent_, so its picture is
 * uncovered, not squeezed.
 */
#include "Engine/Widgets/ProgressBar.h"

#include "Engine/Graph/Renderer.h"

namespace engine {

void ProgressBar::setPercent(float percent) {
    // NaN fails the comparison and becomes 0.
    percent_ = percent > 0 ? std::min(percent, kFull) : 0;
}

void ProgressBar::draw(Renderer& renderer, const DrawState& state) {
    drawBar(renderer, contentRect(), state);
}

void ProgressBar::drawBar(Renderer& renderer, const Rect& bar, const DrawState& state) const {
    background().draw(renderer, bar, state);
    renderer.pushClip(state.transform.bounds({bar.x, bar.y, bar.width * percent_ / kFull, bar.height}));
    fill_.draw(renderer, bar, state);
    renderer.popClip();
}

} // namespace engine
