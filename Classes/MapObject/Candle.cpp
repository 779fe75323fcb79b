/*
 * Plays each animation in two layouts at once, the candle's own and that of a separate light node,
 * so that both change together. The light may hang elsewhere in the tree and takes its place from
 * the candle each time it is drawn.
 */
#include "MapObject/Candle.h"

#include "Engine/Layout/Timeline.h"
#include "Ui/Ui.h"

#include <utility>

namespace {

constexpr auto kLayout = "gimmick_candle.csb";
constexpr auto kLightLayout = "gimmick_candle_light.csb";

/// Draws what it holds in the place of the candle's layout, however far from it it hangs in the tree.
class CandleLight : public engine::Node {
public:
    explicit CandleLight(Candle& candle) : candle_(&candle) {}

protected:
    void drawTree(engine::Renderer& renderer, const engine::DrawState& state) override {
        // The light does not keep the candle alive: once the candle is gone, it draws nothing.
        const engine::Ref<Candle> candle = candle_.lock();
        if (!candle || !candle->isLit() || !candle->isVisibleInTree()) return;
        engine::Node::drawTree(renderer, {candle->getCsb()->worldTransform(), state.color, state.opacity});
    }

private:
    engine::WeakRef<Candle> candle_;
};

} // namespace

bool Candle::init() {
    loadCsb(kLayout);
    light_ = engine::create<CandleLight>(*this);
    ui::addLayout(*light_, kLightLayout);
    show("default");
    return true;
}

void Candle::ignite() {
    // The old state decides, so lighting a candle that burns does not start its loop anew.
    if (std::exchange(state_, CandleState::Lit) == CandleState::Out) show("loop", true);
}

void Candle::putOut() {
    if (std::exchange(state_, CandleState::Out) == CandleState::Lit) show("default");
}

void Candle::show(std::string_view animation, bool loop) {
    play(animation, loop);
    light_->stopAllActions();
    engine::playAnimation(light_.get(), kLightLayout, animation, loop);
}
