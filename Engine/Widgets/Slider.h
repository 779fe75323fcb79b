#pragma once

#include "Engine/Widgets/ProgressBar.h"

namespace engine {

/// A bar whose knob follows the finger in whole percents. All of its rectangle takes touches; the bar runs through the
/// middle, as high as its background's picture, and leaves room for the knob at both ends.
class Slider : public ProgressBar {
public:
    using Listener = std::function<void(int percent)>;

    Slider() { setTouchEnabled(true); }

    void setKnobSkin(Skin skin) { knob_ = std::move(skin); }
    /// Hears what the finger changes, never `setPercent`.
    void setListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void onTouch(TouchPhase phase, const Touch& touch) override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Rect barRect() const;

    Skin knob_;
    Listener listener_;
};

} // namespace engine
