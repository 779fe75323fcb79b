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

private:
    CandleState state_ = CandleState::Out;
};
