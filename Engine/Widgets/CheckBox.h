#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// Changes its state at each tap. Anchored at its centre.
class CheckBox : public Widget {
public:
    using Listener = std::function<void(bool selected)>;

    CheckBox();

    /// Shown in place of the background while the box is selected.
    void setSelectedSkin(Skin skin) { selectedSkin_ = std::move(skin); }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    /// Hears what a tap changes, never `setSelected`.
    void setListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void onTouch(TouchPhase phase, const Touch& touch) override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Skin selectedSkin_;
    Listener listener_;
    bool selected_ = false;
};

} // namespace engine
