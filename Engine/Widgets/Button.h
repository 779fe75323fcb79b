#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// Anchored at its centre. Its caption is a child.
class Button : public Widget {
public:
    /// Cancelled means released elsewhere, or dragged until the enclosing list took over.
    using Handler = std::function<void(Button* sender, TouchPhase phase)>;

    Button();

    void setTouchHandler(Handler handler) { handler_ = std::move(handler); }

    /// Only a look: a button that is not bright shows its dimmed skin, and still takes touches.
    void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    /// Without them the background serves.
    void setPressedSkin(Skin skin) { pressedSkin_ = std::move(skin); }
    void setDimmedSkin(Skin skin) { dimmedSkin_ = std::move(skin); }
    /// The one picture for all three looks.
    void setTexture(Texture* texture) override;

protected:
    void onTouch(TouchPhase phase, const Touch& touch) override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    Handler handler_;
    Skin pressedSkin_;
    Skin dimmedSkin_;
    bool bright_ = true;
};

} // namespace engine
