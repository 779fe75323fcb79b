/*
 * Shows and hides the stick's layout, draws its knob and arrow, and lets its base trail the
 * finger. Callers supply the target position and the knob's offset; every frame `update` may step
 * the base towards the target and then keeps the new place as the axis too. `padState` takes a
 * passing state when an animation starts and the final one at its last frame.
 */
#include "MapObject/GamePad.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "Ui/Ui.h"

#include <array>

namespace {

constexpr const char* kLayout = "game_controller.csb";
constexpr float kKnobReach = 66;
constexpr std::array kArrowAnimations{"pad_up", "pad_left", "pad_right", "pad_down"}; ///< By direction.

} // namespace

bool GamePad::init() {
    csb_ = ui::addLayout(*this, kLayout);
    scheduleUpdate();
    setVisible(false);
    return true;
}

// The step has a constant length per call, whatever time has passed. The test for zero distance
// protects the division when `minLength_` is 0.
void GamePad::update(float /*dt*/) {
    if (GameManager::getInstance()->getPlayerEntity().fixed_gamepad != 0) return;
    const engine::Vec2 way = targetPos_ - position();
    const float distance = way.length();
    if (distance < minLength_ || distance == 0) return;
    axisLoc_ = position() + way * (followSpeed / distance);
    setPosition(axisLoc_);
}

void GamePad::show() {
    if (!isEnable_ || isUp() || isCheck_) return;
    setVisible(true);
    changeState(State::Showing, "show", State::Shown);
}

void GamePad::hide() {
    if (isEnable_ && isUp()) changeState(State::Hiding, "hide", State::Hidden);
}

void GamePad::changeState(State during, std::string_view animation, State after) {
    padState = during;
    csb_->stopAllActions();
    engine::playAnimation(csb_, kLayout, animation, false, [this, after] {
        // Visibility is settled only here, so the pad stays in sight while it hides.
        padState = after;
        setVisible(isUp());
    });
}

void GamePad::updateDirection(engine::Vec2 knob, direction dir) {
    // Shortens the offset but keeps its direction: (99, 0) is scaled by 66/99 to (66, 0).
    if (const float length = knob.length(); length > kKnobReach) knob = knob * (kKnobReach / length);
    if (engine::Node* body = csb_->find("//pad_body")) body->setPosition(knob);
    curDir_ = dir;
    engine::playAnimation(csb_, kLayout,
                          isCompassDirection(dir) ? kArrowAnimations[static_cast<size_t>(dir)] : "pad_default");
}
