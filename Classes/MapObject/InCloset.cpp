/*
 * Plays a stay in a hiding place as timed actions, with `state_` guarding each step. A caller must
 * first load the view with `initMode` and set the state to `Entering`. From there `close` runs a
 * timed search with a roll for death in it, while `gameOver` has the door torn open after a fixed
 * wait. The room outside learns of each stage only through the callbacks.
 */
#include "MapObject/InCloset.h"

#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/Callback.h"

#include <array>
#include <cstdlib>

using engine::callAfter;

namespace {

constexpr const char* kFallbackLayout = "game_inIWell.csb";

// Each wait counts from the step before it, not from the closing of the door.
constexpr float kSecondsUntilEntry = 4;
constexpr float kSecondsUntilSearch = 4;
constexpr float kSecondsUntilOpening = 3; ///< From the death roll.
constexpr float kSecondsUntilFound = 6;

/// One roll picks the way of searching, and decides whether the hero gets to notice it.
constexpr int kRollSides = 10;
constexpr int kNoticedBelow = 5;

/// A sound or an animation, and how long the monster takes over it.
struct Search {
    const char* sound;
    const char* animation;
    float seconds;
};

constexpr Search kBanging{"se_door-dondon.mp3", nullptr, 6};
constexpr std::array kWalksRound{
    Search{"se_walk.mp3", nullptr, 9},
    Search{nullptr, "walk", 10},
    Search{nullptr, "walk_turn", 10},
};

} // namespace

void InCloset::initMode(Closet::Mode mode) {
    mode_ = mode;
    layoutFile_ = Closet::kindOf(mode).insideLayout;
    csb_ = engine::loadLayout(layoutFile_);
    if (csb_) {
        addChild(csb_);
    } else {
        // The name changes together with the layout, because `play` passes both to the engine and
        // they must match.
        layoutFile_ = kFallbackLayout;
        csb_ = ui::addLayout(*this, layoutFile_);
    }
    csb_->setVisible(false);
}

// Needs the view from `initMode`. Number 3 gives "3_head.png", "3_body.png" and, for both hands,
// "3_hand_0.png".
void InCloset::initEnemyImage(int csbNo) {
    const std::string number = std::to_string(csbNo);
    ui::setPicture(csb_, "//hand_right", number + "_hand_0.png");
    ui::setPicture(csb_, "//hand_left", number + "_hand_0.png");
    ui::setPicture(csb_, "//body", number + "_body.png");
    ui::setPicture(csb_, "//head", number + "_head.png");
}

void InCloset::close() {
    if (state_ != InClosetState::Entering) return;
    state_ = InClosetState::Searching;
    shutDoor(false);

    const int roll = std::rand() % kRollSides;
    // Where the monster walks round, rolls 0 to 4 are noticed and pick walks 0, 1, 2, 0, 1. A roll
    // of 7 picks walk 1 but stays unnoticed; its 10 seconds pass all the same.
    const Search search = Closet::kindOf(mode_).isLookedInto ? kWalksRound[roll % kWalksRound.size()] : kBanging;
    const auto beginSearch = [this, roll, search] {
        if (roll >= kNoticedBelow) return;
        if (search.sound) SoundManager::getInstance()->playEffect(search.sound, false);
        if (search.animation) play(search.animation);
    };
    // With `kBanging` the calls come 4, 8, 14 and 17 seconds after the start.
    runAction(engine::sequence({
        callAfter(kSecondsUntilEntry, [this] { runCallback(onVornEnterCB_); }),
        callAfter(kSecondsUntilSearch, beginSearch),
        callAfter(search.seconds, [this] { rollForDeath(); }),
        callAfter(kSecondsUntilOpening, [this] { open(); }),
    }));
}

void InCloset::rollForDeath() {
    // The roll is 0 to 99 and the comparison strict, so a parameter of 30 means death for 30 of
    // the 100 values, and 0 means none.
    const auto percent = static_cast<float>(std::rand() % 100);
    percent < GameManager::getInstance()->getParam("percentDeadCloset") ? tearOpen() : runCallback(onVornExitCB_);
}

void InCloset::open() {
    if (state_ != InClosetState::Searching) return;
    state_ = InClosetState::Leaving;
    // The callback below runs as the door starts to move; `Unused` returns only with the
    // animation's last frame.
    play("open", [this] { state_ = InClosetState::Unused; });
    runCallback(onOpenCB_);
}

void InCloset::gameOver() {
    if (state_ != InClosetState::Entering) return;
    state_ = InClosetState::Found;
    shutDoor(true);
    runAction(callAfter(kSecondsUntilFound, [this] { tearOpen(); }));
}

void InCloset::shutDoor(bool isFound) {
    csb_->setVisible(true);
    play("close", [this, isFound] { runCallback(onCloseCB_, isFound); });
}

void InCloset::tearOpen() {
    csb_->stopAllActions();
    play("open_death", [this] { runCallback(onDeathCB_); });
}

void InCloset::play(std::string_view animation, Callback onLastFrame) {
    engine::playAnimation(csb_, layoutFile_, animation, false, std::move(onLastFrame));
}
