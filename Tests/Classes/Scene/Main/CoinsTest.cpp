/*
 * Tests the two kinds of coin spot: a twinkle, which pays at a tap, and a strong box, which offers
 * its money for a video. The spot lies in front of the hero, so examine reaches it at once. The
 * popups come one after another and have to be dismissed in order before the next tap counts.
 * Where saving matters, a new GameManager is asked instead of the running state.
 */
#include "Support/Exploration.h"

#include "MapObject/Coin.h"
#include "Popup/PopupCoinAlert.h"
#include "Popup/PopupCommon.h"

namespace {

using enum direction;

class Coins : public support::Exploration {
protected:
    static constexpr int kAmount = 7;

    Coins() {
        // The list is indexed by room id: room 1 pays the second entry, 7.9 cut to 7, and the 99
        // would show an index that is off by one.
        state().mozeniList = {{.coin = 99}, {.coin = kAmount + 0.9F}};
        // Seconds until an opened box is full again; the test of the box counts on this number.
        state().paramMap["recoverMovie"] = 3600;
        state().editPlayerEntity().mo_zeni = 0;
    }

    static int money() { return state().getPlayerEntity().mo_zeni; }
    Coin& coin() const { return *findByClass<Coin>(); }
    bool isOffered() const { return findByClass<PopupCoinAlert>() != nullptr; }
    void enterWithBox() { enter({{{"coin", {5, 6}, {{"isStrong", true}}}}}); }

    void dismiss(std::string_view button = "btn_close") {
        tapWhenReady(button);
        settle();
    }
    void openBox() {
        examine();
        // The offer comes some time after the tap, so it is waited for.
        ASSERT_TRUE(waitUntil([&] { return isOffered(); }));
    }
};

TEST_F(Coins, ATwinklePaysOnceAndWritesTheMoneyWithTheSpot) {
    enter({{{"coin", {5, 6}}}});
    examine();
    wait(2);
    EXPECT_EQ(GameManager().getPlayerEntity().mo_zeni, kAmount);
    EXPECT_EQ(GameManager().getCoinState(1), PlayerCoinEntity::kTakenForGood);

    // Entering again must not bring the coin back: the second tap finds it hidden and pays
    // nothing.
    resume();
    examine();
    EXPECT_FALSE(coin().isVisible());
    EXPECT_EQ(money(), kAmount);
    EXPECT_EQ(timesPlayed("se_get_coin.mp3"), 1);
}

TEST_F(Coins, OnlyTheFirstCoinAsksAboutNotifications) {
    enter({{{"coin", {5, 6}}}});
    examine();
    // The popup of the coin has to go before the question about notifications appears.
    dismiss();
    EXPECT_THAT(shownTexts(), testing::Contains(word("pushPopDesc")));
    dismiss("btn_yes");
    EXPECT_EQ(activity->count("onSetSubscription"), 1);
    EXPECT_EQ(GameManager().getPlayerEntity().enable_push, 1);
    EXPECT_FALSE(GameManager().getPlayerEntity().first_coin);

    addRoom(2, {{{"coin", {5, 5}}}});
    state().setRoomId(2);
    resume();
    examine();
    dismiss();
    EXPECT_EQ(findByClass<PopupCommon>(), nullptr);
    EXPECT_EQ(money(), kAmount + 2) << "a room beyond the list pays the default";
}

TEST_F(Coins, ATwinkleWaitsWhileThePopupShowsSomethingElse) {
    addEvent(10, {{1, "item", kRope}});
    // One tap reaches both the check under the hero and the coin in front of him. The item's popup
    // wins, and the coin stays unpaid until the next tap.
    enter({{{"check", {5, 5}, {{"event", 10}, {"order", 0}}}, {"coin", {5, 6}}}});
    examine();
    EXPECT_EQ(money(), 0);
    dismiss();
    examine();
    EXPECT_EQ(money(), kAmount);
}

TEST_F(Coins, ABoxDoesNotCostTheEventOfAnItemThatTheSameTapPickedUp) {
    // Without this the question about notifications would come up as well.
    state().editPlayerEntity().first_coin = false;
    enter({{{"coin", {5, 6}, {{"isStrong", true}}}, {"item", {5, 5}, {{"id", kRope}, {"event", 10}}}}});
    openBox();
    dismiss("btn_watch");
    watchVideo();
    // Closes the popup that is left after the video; the event of the item must have survived
    // until then.
    pressBack();
    settle();
    EXPECT_EQ(money(), kAmount);
    EXPECT_TRUE(state().isPassedEvent(10));
}

TEST_F(Coins, TheBackKeyTurnsDownTheOfferAndOpensNothingElse) {
    enterWithBox();
    openBox();
    wait(0.5F);
    pressBack();
    wait(0.5F);
    EXPECT_TRUE(isOn(kSceneType::Main));
    EXPECT_FALSE(isOffered());
    EXPECT_EQ(coin().getState(), Coin::CoinState::Closed);
}

TEST_F(Coins, AStrongBoxPaysForAVideoAndFillsUpAgainInTime) {
    enterWithBox();
    EXPECT_TRUE(isPlaying("bgm_coin.mp3"));
    openBox();
    dismiss();
    EXPECT_FALSE(isOffered());
    EXPECT_EQ(coin().getState(), Coin::CoinState::Closed);

    openBox();
    dismiss("btn_watch");
    // Starting the video pays nothing; the money comes when it has been watched.
    EXPECT_EQ(money(), 0);
    watchVideo();
    EXPECT_EQ(money(), kAmount);

    // 1800 of 3600 seconds are not enough, so no offer comes. The 1801 added below make 3601, and
    // the box opens again.
    skipSeconds(1800);
    resume();
    examine(); // While its lid goes up.
    wait(2);
    EXPECT_FALSE(isOffered());
    skipSeconds(1801);
    resume();
    openBox();
}

TEST_F(Coins, AnAnswerMayComeAfterTheBoxHasGone) {
    for (const char* button : {"btn_close", "btn_watch"}) {
        enterWithBox();
        openBox();
        // The room is rebuilt under the open popup, so the answer comes when the box that asked is
        // gone. Closing must do no harm, and watching must still pay and mark the spot as
        // recovering.
        leaveAndReturn();
        dismiss(button);
    }
    watchVideo();
    EXPECT_EQ(money(), kAmount);
    EXPECT_EQ(state().getCoinState(1), PlayerCoinEntity::kRecovering);
}

} // namespace
