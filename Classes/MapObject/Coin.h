#pragma once

#include "MapObject/MapObject.h"

/// Where the player finds money: a twinkle on the floor, or a strong box that opens for a video.
class Coin : public MapObject {
public:
    enum class CoinState { Closed, Open };

    /// Answers whether there is anything to take.
    bool initCoin(bool isStrong, bool opened);
    /// A twinkle vanishes and runs `OnOpenCB` at once, a box when its lid is up. Ignored while open.
    void open();
    void close();
    bool isStrongBox() const { return isStrong_; }

    CoinState getState() const { return state_; }
    void setState(CoinState state) { state_ = state; }
    /// The amount paid.
    int getCoin() const { return amount_; }
    void setCoin(int amount) { amount_ = amount; }
    /// Of the record that says when it was taken.
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    const std::function<void()>& getOnOpenCB() const { return onOpenCB_; }
    void setOnOpenCB(std::function<void()> callback) { onOpenCB_ = std::move(callback); }

private:
    static constexpr int kDefaultAmount = 2;

    bool isStrong_ = false;
    CoinState state_ = CoinState::Closed;
    int amount_ = kDefaultAmount;
    int id_ = 0;
    std::function<void()> onOpenCB_;
};
