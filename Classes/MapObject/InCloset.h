#pragma once

#include "MapObject/Closet.h"

/// The view from inside a hiding place, and the clock of the monster's search.
class InCloset : public engine::Node {
public:
    enum class InClosetState {
        Unused,
        Entering,  ///< The hero is inside and the door still open.
        Searching, ///< The door is shut.
        Leaving,
        Found, ///< A monster has seen him go in.
    };
    using Callback = std::function<void()>;

    /// Loads the view of that kind of place, hidden.
    void initMode(Closet::Mode mode);
    /// Gives the monster that is seen through the gap the pictures of that layout number.
    void initEnemyImage(int csbNo);

    /// From `Entering`: shuts the door and runs the search, which ends in `open` or, by bad luck, in `OnDeathCB`.
    void close();
    /// From `Searching`: lets the hero out.
    void open();
    /// From `Entering`: shuts the door, only for the monster to tear it open.
    void gameOver();

    InClosetState getState() const { return state_; }
    void setState(InClosetState state) { state_ = state; }
    engine::Node* getCsb() const { return csb_; }
    void setCsb(engine::Node* csb) { csb_ = csb; }

    const Callback& getOnDeathCB() const { return onDeathCB_; }
    void setOnDeathCB(Callback callback) { onDeathCB_ = std::move(callback); }
    /// The door begins to open and the hero comes out.
    const Callback& getOnOpenCB() const { return onOpenCB_; }
    void setOnOpenCB(Callback callback) { onOpenCB_ = std::move(callback); }
    /// The searching monster comes into the room, and leaves it.
    const Callback& getOnVornEnterCB() const { return onVornEnterCB_; }
    void setOnVornEnterCB(Callback callback) { onVornEnterCB_ = std::move(callback); }
    const Callback& getOnVornExitCB() const { return onVornExitCB_; }
    void setOnVornExitCB(Callback callback) { onVornExitCB_ = std::move(callback); }
    /// The door has shut; told whether the hero was seen going in.
    const std::function<void(bool)>& getOnCloseCB() const { return onCloseCB_; }
    void setOnCloseCB(std::function<void(bool)> callback) { onCloseCB_ = std::move(callback); }

private:
    void play(std::string_view animation, Callback onLastFrame = nullptr);
    void shutDoor(bool isFound);
    void rollForDeath();
    void tearOpen();

    Closet::Mode mode_ = Closet::Mode::Closet;
    InClosetState state_ = InClosetState::Unused;
    engine::Node* csb_ = nullptr;
    std::string layoutFile_;
    Callback onDeathCB_;
    Callback onOpenCB_;
    Callback onVornEnterCB_;
    Callback onVornExitCB_;
    std::function<void(bool)> onCloseCB_;
};
