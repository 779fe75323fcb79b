#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// A fill that grows from the left over the background. Anchored at its centre.
class ProgressBar : public Widget {
public:
    static constexpr float kFull = 100;

    ProgressBar() { setAnchor({0.5F, 0.5F}); }

    void setFillSkin(Skin skin) { fill_ = std::move(skin); }
    float percent() const { return percent_; }
    /// Limited to 0..100.
    void setPercent(float percent);

protected:
    void draw(Renderer& renderer, const DrawState& state) override;
    void drawBar(Renderer& renderer, const Rect& bar, const DrawState& state) const;

private:
    Skin fill_ = Skin::solid(kWhite);
    float percent_ = 0;
};

} // namespace engine
