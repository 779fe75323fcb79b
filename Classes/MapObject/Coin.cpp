/*
 * Plays the looks of a coin's two states, with state_ keeping a repeated open() or close() from
 * doing anything.
 */
#include "MapObject/Coin.h"

#include "Utils/Callback.h"

bool Coin::initCoin(bool isStrong, bool opened) {
    isStrong_ = isStrong;
    loadCsb(isStrong ? "gimmick_strongBox.csb" : "gimmick_twinkle.csb");
    // An opened coin goes through open(), so a callback that is already set runs here too.
    opened ? open() : play(isStrong ? "close_loop" : "default_loop", true);
    return !opened;
}

void Coin::open() {
    if (std::exchange(state_, CoinState::Open) == CoinState::Open) return;
    if (isStrong_) return play("open", false, [this] { runCallback(onOpenCB_); });
    setVisible(false);
    runCallback(onOpenCB_);
}

void Coin::close() {
    if (std::exchange(state_, CoinState::Closed) == CoinState::Open) play("close_loop", true);
}
