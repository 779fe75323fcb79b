#pragma once

#include "MapObject/MapObject.h"

/// One of the lights of a pitch-dark room. It is out whenever its room is built.
class Candle : public MapObject {
public:
    enum class CandleState { Out, Lit };

    bool init() override;
    void ignite();
    void putOut();
    void changeState() { isLit() ? putOut() : ignite(); }
    bool isLit() const { return state_ == CandleState::Lit; }

    CandleState getState() const { return state_; }
    void setState(CandleState state) { state_ = state; }

    /// Its flame, and the wax that the flame lights, for hanging above a darkness that covers the candle. Wherever it
    /// hangs, it is drawn where the candle stands, and only while the candle burns and can be seen; its flame moves in
    /// step with the candle's own.
    engine::Node* getLight() const { return light_.get(); }

private:
    void show(std::string_view animation, bool loop = false);

    CandleState state_ = CandleState::Out;
    engine::Ref<engine::Node> light_;
};
