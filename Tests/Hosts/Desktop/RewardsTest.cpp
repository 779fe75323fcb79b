/*
 * Accepts the game's offers of a reward for a video or a share, and checks that the reward
 * arrives. The fixture drives the game and the desktop's activity frame by frame, with a clock
 * that counts frames instead of real time. Each offer is a pair of functions: one walks to the
 * button and accepts, the other looks for the coins or the hint. The offers share one game and run
 * in order, as some continue on the screen that the one before left open.
 */
#include "Engine/Runtime/Director.h"
#include "Hosts/Desktop/DesktopActivity.h"
#include "MapObject/Coin.h"
#include "Popup/PopupCoinAlert.h"
#include "Support/Screens.h"

#include <functional>

namespace {

using enum kSceneType;

/// The bundled game on the desktop's stand-in, which plays each video as a card and lets each share finish, and a
/// player who waits for each button before tapping it.
class EveryOffer : public support::Screens {
protected:
    EveryOffer() {
        engine::java::install(desktop);
        // The activity is served before the frame runs, and the count moves the clock on
        // afterwards. Without that step the clock would stand still, and a card that waits for
        // time to pass would not end.
        setFrameRunner([this] {
            desktop->serve();
            engine::director().runFrame();
            ++frames;
        });
        state().setIsDebugSkipCinemaAndMonologue(true);
        // With each event of the list saved as seen, and no coins at first, the offers start from
        // a known state.
        for (const EventInfoEntity& step : state().eventInfoList) state().saveEvent(step.event_id);
        player().mo_zeni = 0;
    }

    static int money() { return state().getPlayerEntity().mo_zeni; }

    // A cell with an x above 0 places the hero there and enters from the menu. Without one, the
    // room is entered from the main scene through door 1.
    void enterRoom(int roomId, Grid heroCell = {}) {
        state().setRoomId(roomId);
        state().setDoorId(1);
        if (heroCell.x > 0) state().setCurGrid(heroCell);
        arrive(Main, heroCell.x > 0 ? Menu : Main);
    }
    /// Stands below the room's strong box and opens it.
    void openTheBox(int roomId) {
        // The first visit is to learn the box's cell, the second to stand beside it: a box at (5,
        // 8) puts the hero at (5, 7), facing up.
        enterRoom(roomId);
        const Grid box = findByClass<Coin>()->getCurGrid();
        enterRoom(roomId, {box.x, box.y - 1, direction::Up});
        tapAt({320, 700});
        ASSERT_TRUE(waitUntil([&] { return findByClass<PopupCoinAlert>() != nullptr; }));
        // Kept so that the offer can compare the money with the box's own amount after the video.
        boxCoins = findByClass<Coin>()->getCoin();
    }
    /// Sits through the card, and the few frames in which the reward may come.
    void watchTheCard() {
        // The card must first appear and then go. Waiting just for its absence would succeed at
        // once, before it had opened.
        ASSERT_TRUE(waitUntil([&] { return isShown("node_card"); }, 1));
        ASSERT_TRUE(waitUntil([&] { return !isShown("node_card"); }, 5));
        step(3);
    }
    void drawAMask() {
        // Exactly the price of one draw, so nothing is left after it and the share's coins are all
        // the money there is.
        player().mo_zeni = state().getIntParam("gachaCost");
        arrive(Gacha, Title);
        tapWhenReady("btn_draw");
        tapWhenReady("btn_skip");
    }
    void share() {
        tapWhenReady("node_popup/btn_share");
        step(3);
    }

    int frames = 0;
    int boxCoins = 0;
    // The clock turns frames into milliseconds at 60 a second: frame 90 is 1500 ms, and frame 1 is
    // 16 ms, rounded down. It reads the frame count of this fixture, which is declared above it
    // and so is set up first.
    const std::shared_ptr<desktop::DesktopActivity> desktop = std::make_shared<desktop::DesktopActivity>(
        [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(frames * 1000 / 60)); });
};

TEST_F(EveryOffer, PaysItsRewardOnceTheVideoOrTheShareIsOver) {
    constexpr int kOilStore = 9;
    const int shareCoins = state().getIntParam("shareCoin");
    const auto hintIsShown = [&] { return isShown("hint_bg/text_hint"); };
    // The day's first share of a screen reached from the save screen, with no coins to begin with.
    const auto shareOn = [&](kSceneType scene) {
        // The scene is copied into the inner function, since the parameter is gone by the time the
        // offer is accepted. The rest is captured by reference and lives until the test ends.
        return [&, scene] {
            player().mo_zeni = 0;
            player().is_daily_shared = false;
            arrive(scene, Save);
            tapWhenReady("btn_share");
            share();
        };
    };
    struct Offer {
        const char* where;
        std::function<void()> accept;
        std::function<bool()> isPaid;
    };
    // The order matters: a "next hint" has no way to its screen and starts from the hint that the
    // offer before it opened.
    const std::vector<Offer> offers{
        {"the room's hint",
         [&] {
             enterRoom(kOilStore);
             tapWhenReady("btn_hint");
             tapWhenReady("btn_watch");
             watchTheCard();
         },
         hintIsShown},
        {"the room's next hint",
         [&] {
             tapWhenReady("btn_watch");
             watchTheCard();
         },
         hintIsShown},
        {"the room's strong box",
         [&] {
             openTheBox(kOilStore);
             tapWhenReady("btn_watch");
             // The money was 0 before, so it must equal the box's amount exactly. The test for
             // more than 0 keeps an empty box from passing.
             watchTheCard();
         },
         [&] { return boxCoins > 0 && money() == boxCoins; }},
        {"the room's share",
         [&] {
             player().mo_zeni = 0;
             enterRoom(kOilStore);
             tapWhenReady("btn_share");
             share();
         },
         [&] { return money() == shareCoins; }},
        {"the game over's hint",
         [&] {
             arrive(GameOver, Main);
             tapWhenReady("btn_hint");
             tapWhenReady("btn_watch");
             watchTheCard();
         },
         [&] { return isShown("panel_hint"); }},
        {"the game over's next hint",
         [&] {
             tapWhenReady("btn_watch");
             watchTheCard();
         },
         [&] { return isShown("panel_hint"); }},
        {"the game over's share", shareOn(GameOver), [&] { return money() == shareCoins; }},
        {"the gacha's share of a draw that spent every coin",
         [&] {
             player().is_daily_shared = false;
             drawAMask();
             tapWhenReady("btn_share");
             // The amount on the screen must follow too, not just the saved one.
             share();
         },
         [&] { return money() == shareCoins && textOf("text_money") == std::to_string(shareCoins); }},
        {"the clear's share", shareOn(Clear), [&] { return money() == shareCoins; }},
    };
    for (const auto& [where, accept, isPaid] : offers) {
        accept();
        EXPECT_TRUE(isPaid()) << where;
        EXPECT_FALSE(engine::director().isHalted()) << where;
    }
    // Read once at the end, so an error logged during any of the offers fails the test.
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

} // namespace
