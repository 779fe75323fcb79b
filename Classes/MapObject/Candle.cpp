#include "MapObject/Candle.h"

#include <utility>

bool Candle::init() {
    loadCsb("gimmick_candle.csb");
    play("default");
    return true;
}

void Candle::ignite() {
    if (std::exchange(state_, CandleState::Lit) == CandleState::Out) play("loop", true);
}

void Candle::putOut() {
    if (std::exchange(state_, CandleState::Out) == CandleState::Lit) play("default");
}
