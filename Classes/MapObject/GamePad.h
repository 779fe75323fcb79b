#pragma once

#include "Engine/Graph/Node.h"
#include "Utils/Grid.h"

#include <functional>
#include <string_view>

/// The on-screen stick. Its base lies where the touch began and, unless the player has fixed it, trails a finger that
/// runs away, so that turning round never takes a long drag.
class GamePad : public engine::Node {
public:
    bool init() override;
    void update(float dt) override;

    /// Refused while the touch is still a tap. A disabled stick steers unseen.
    void show();
    void hide();
    bool isAnimationNow() const { return padState == State::Showing || padState == State::Hiding; }
    /// Moves the knob and lights the arrow of that direction.
    void updateDirection(engine::Vec2 knob, direction dir);

    direction getCurDir() const { return curDir_; }
    void setCurDir(direction dir) { curDir_ = dir; }
    /// Whether the present touch is still a tap.
    bool getIsCheck() const { return isCheck_; }
    void setIsCheck(bool isCheck) { isCheck_ = isCheck; }
    engine::Node* getCsb() const { return csb_; }
    void setCsb(engine::Node* csb) { csb_ = csb; }
    /// Where the base heads.
    engine::Vec2 getTargetPos() const { return targetPos_; }
    void setTargetPos(engine::Vec2 position) { targetPos_ = position; }
    /// The centre of the base, from which the stick's vector is measured.
    engine::Vec2 getAxisLoc() const { return axisLoc_; }
    void setAxisLoc(engine::Vec2 location) { axisLoc_ = location; }
    engine::Vec2 getTouchLoc() const { return touchLoc_; }
    void setTouchLoc(engine::Vec2 location) { touchLoc_ = location; }
    /// Only kept: taps are the scene's business.
    const std::function<void()>& getOnTap() const { return onTap_; }
    void setOnTap(std::function<void()> callback) { onTap_ = std::move(callback); }
    bool getIsEnable() const { return isEnable_; }
    void setIsEnable(bool isEnable) { isEnable_ = isEnable; }
    /// The base follows a finger that is at least this far away.
    float getMinLength() const { return minLength_; }
    void setMinLength(float length) { minLength_ = length; }

private:
    enum class State { Shown, Showing, Hidden, Hiding };

    static constexpr float followSpeed = 14; ///< Pixels a frame.

    bool isUp() const { return padState == State::Shown || padState == State::Showing; }
    void changeState(State during, std::string_view animation, State after);

    State padState = State::Hidden;
    direction curDir_ = direction::None;
    bool isCheck_ = false;
    engine::Node* csb_ = nullptr;
    engine::Vec2 targetPos_;
    engine::Vec2 axisLoc_;
    engine::Vec2 touchLoc_;
    std::function<void()> onTap_;
    bool isEnable_ = true;
    float minLength_ = 50;
};
