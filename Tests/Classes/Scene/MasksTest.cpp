/*
 * Drives the mask list, the gacha and its result popup by taps and back presses, then checks
 * coins, ownership and the screen. Before each test the fixture loads the game data and makes
 * Title the scene to go back to; most tests then reshape the shared state() before they open a
 * scene. A freshly built GameManager holds what was stored, so comparing it with state() tells a
 * written change from one that lives only in memory.
 */
#include <cstdlib>
#include <limits>

#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/Services/Audio.h"
#include "Engine/Widgets/Button.h"
#include "Popup/PopupGacha.h"
#include "Service/SoundManager.h"
#include "Support/Game.h"

namespace {

class Masks : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        state().setBeforeScene(kSceneType::Title);
    }
    static int money() { return state().getPlayerEntity().mo_zeni; }
    static int wornMask() { return state().getPlayerEntity().current_mask_id; }
    // The tag of a button is its mask's id plus 2, so mask 5 is found by tag 7. Answers nullptr
    // for a mask that has no shown button.
    engine::Node* cell(int maskId) {
        for (auto* button : shownNodes("btn_mask")) {
            if (button->tag() == maskId + 2) return button;
        }
        return nullptr;
    }
    // Coins and cost go into state() before the scene opens. The coins change only in memory here;
    // a test that compares stored coins has to save them itself.
    void openGacha(int coins, float cost = 100) {
        state().editPlayerEntity().mo_zeni = coins;
        state().paramMap["gachaCost"] = cost;
        open(kSceneType::Gacha);
        settle();
    }
    // With a single lot in the whole draw the result is certain, so no seed is needed.
    static void offerOnly(int maskId) {
        for (auto& [id, mask] : state().maskMap) mask.gacha_num = id == maskId ? 1 : 0;
    }
    /// Seeds `rand()` so that its next draw picks that one of so many lots.
    static void seedForLot(int lot, int lots) {
        // The trial draw uses up the number it finds, so the same seed is set again to make it the
        // next one. The lot must lie between 0 and lots - 1, or the loop never ends.
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            if (std::rand() % lots != lot) continue;
            std::srand(seed);
            return;
        }
    }
    void drawAndSkip() {
        tapWhenReady("btn_draw");
        tap("btn_skip");
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(waitUntil([&] { return isShown("face"); }, 1.5F));
        settle();
    }
    static float musicVolume() {
        return engine::audio().sounds().at(SoundManager::getInstance()->getBgmAudioId()).volume;
    }
};

TEST_F(Masks, OnlyAnOwnedMaskCanBeWornAndTheChoiceIsNotWritten) {
    state().getMask(5);
    open(kSceneType::Mask);
    settle();
    EXPECT_TRUE(state().isGotMask(1));
    tap(cell(2));
    settle();
    EXPECT_FALSE(isShown("node_popup"));

    tap(cell(5));
    wait(1);
    EXPECT_EQ(node("star_2").scaleX(), 1);
    EXPECT_EQ(node("star_3").scaleX(), 0);
    tap("btn_change");
    settle();
    EXPECT_EQ(wornMask(), 5);
    EXPECT_THAT(shownNodes("tick"), testing::ElementsAre(cell(5)->childByName("tick")));
    // Wearing a mask changes state() alone: a new GameManager still has another one.
    EXPECT_NE(GameManager().getPlayerEntity().current_mask_id, 5);

    tap(cell(1));
    // The first press closes the mask's popup, and only the second leaves the scene.
    pressBack();
    EXPECT_TRUE(isOn(kSceneType::Mask));
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Title));
}

TEST_F(Masks, AnUnreleasedOrMissingMaskLeavesItsPlaceEmpty) {
    state().maskMap[2].gacha_ver = "99.0.0";
    state().maskMap.erase(3);
    state().setBeforeScene(kSceneType::Menu);
    open(kSceneType::Mask);
    settle();
    EXPECT_EQ(shownNodes("btn_mask").size(), 7U);
    // Places belong to ids and do not close up: mask 4 stays in btn_3 although 2 and 3 are gone.
    EXPECT_EQ(cell(4)->parent()->name(), "btn_3");
    tap("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(Masks, ADrawWritesTheChargeAndTheMaskBeforeItIsShown) {
    offerOnly(7);
    openGacha(10, 2.5F);
    tap("btn_draw");
    // Built while the draw is still running, so the coins and the mask must be stored by then. 10
    // coins less 2.5 are 7.5, kept as the whole number 7.
    const GameManager stored;
    EXPECT_EQ(stored.getPlayerEntity().mo_zeni, 7);
    EXPECT_TRUE(stored.isGotMask(7));
    EXPECT_EQ(node<engine::Sprite>("head").picture(), std::to_string(state().getCharaByMaskId(7).csbId) + "_head.png");

    // The back key does not cut the draw short: seven seconds later the face is still hidden,
    // whereas btn_skip brings it within 1.5.
    pressBack();
    wait(7);
    EXPECT_FALSE(isShown("face"));
    tapWhenReady("btn_use");
    settle();
    EXPECT_EQ(wornMask(), 7);
    EXPECT_EQ(textOf("text_money"), "7");
    tap("btn_close");
    EXPECT_TRUE(reaches(kSceneType::Title));
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Masks, AMaskThatCannotBeWrittenLeavesTheStoredCoinsAlone) {
    openGacha(100);
    // Stores the 100 coins first, since openGacha() sets them only in memory. Dropping the mask
    // table then makes the mask's write fail, and the charge must not be stored without it.
    state().savePlayerEntityData();
    PlayerDAO<PlayerMaskEntity>::getInstance()->dropTable();
    tap("btn_draw");
    EXPECT_EQ(GameManager().getPlayerEntity().mo_zeni, 100);
}

TEST_F(Masks, TappingOnThroughADrawNeitherChargesAgainNorRepeatsTheResult) {
    openGacha(300);
    // Remembered before the draw, so that the loop can tap this place whatever has become of the
    // button.
    const auto skip = node("btn_skip").position();
    tap("btn_draw");
    for (int i = 0; i < 2; ++i) {
        tapAt(skip);
        tapAt(node("btn_draw").position());
    }
    EXPECT_FALSE(isPlaying("se_gacha_jingle.mp3"));
    tapWhenReady("node_popup/btn_close");
    // Waits on after the popup is closed, so that a result shown a second time would be seen. 300
    // - 100 = 200 proves a single charge.
    wait(9);
    EXPECT_EQ(money(), 200);
    EXPECT_FALSE(isShown("face"));
}

TEST_F(Masks, EachLotOfAMaskIsOneChanceInTheDraw) {
    // The lots, in the order of the masks: three of mask 2, then one of mask 5.
    for (auto& [id, mask] : state().maskMap) mask.gacha_num = id == 2 ? 3 : id == 5 ? 1 : 0;
    openGacha(200);
    // Of the lots 0 to 3, the first three fall to mask 2 and the last to mask 5. Mask 2 keeps its
    // lots once it is owned, so the second round still draws among four.
    for (const auto& [lot, maskId] : {std::pair{1, 2}, {3, 5}}) {
        ASSERT_FALSE(state().isGotMask(maskId));
        seedForLot(lot, 4);
        tap("btn_draw");
        EXPECT_TRUE(state().isGotMask(maskId)) << "lot " << lot;
        tap("btn_skip");
        tapWhenReady("node_popup/btn_close");
        settle();
    }
}

TEST_F(Masks, AMaskWithCountlessLotsIsDrawnLikeAnyOther) {
    // Adding even one more to this count would overflow an int.
    for (auto& [id, mask] : state().maskMap) mask.gacha_num = id == 2 ? std::numeric_limits<int>::max() : 0;
    openGacha(200);
    tap("btn_draw");
    EXPECT_TRUE(state().isGotMask(2));
    EXPECT_EQ(money(), 100);
}

TEST_F(Masks, NothingIsChargedWithoutTheMoneyOrACandidate) {
    offerOnly(2);
    state().getMask(2);
    // An owned mask is still a candidate, so the first draw costs 100 of the 199. The 99 left are
    // one too few, which disables the button.
    openGacha(199);
    drawAndSkip();
    pressBack();
    tapWhenReady("btn_draw");
    EXPECT_EQ(money(), 99);
    EXPECT_FALSE(node<engine::Button>("btn_draw").isEnabled());

    // Takes away the last candidate. The button goes by the coins alone and stays enabled, but a
    // tap on it charges nothing.
    state().maskMap[2].gacha_ver = "99.0.0";
    openGacha(100);
    EXPECT_TRUE(node<engine::Button>("btn_draw").isEnabled());
    tap("btn_draw");
    EXPECT_EQ(money(), 100);
    pressBack();
    EXPECT_TRUE(reaches(kSceneType::Title));
}

TEST_F(Masks, FromTheMenuTheGachaIsSilentUntilItIsLeft) {
    SoundManager::getInstance()->playBGM("bgm_rain.mp3", true);
    state().setBeforeScene(kSceneType::Menu);
    state().setIsAlwaysInsti(true);
    openGacha(100);
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_EQ(activity->count("showRectangle"), 0);

    tap("btn_draw");
    tapWhenReady("node_popup/btn_close");
    settle();
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_EQ(activity->count("showRectangle"), 1);
    // While this is set, the menu too opens behind an interstitial.
    state().setIsAlwaysInsti(false);
    pressBack();
    EXPECT_GT(musicVolume(), 0);
    EXPECT_TRUE(reaches(kSceneType::Menu));
}

TEST_F(Masks, AResultCanBeSharedAndThenLosesItsBadge) {
    state().maskMap[2].mask_chara_id = 999; // The figure keeps its looks.
    offerOnly(2);
    openGacha(100);
    drawAndSkip();
    EXPECT_TRUE(isShown("noti_share"));
    tap("btn_share");
    ASSERT_TRUE(waitUntil([&] { return isShown("btn_save"); }));
    // Set by hand while the share screen is open; the badge must be gone on the return to the
    // result.
    state().editPlayerEntity().is_daily_shared = true;
    tapWhenReady("btn_close");
    settle();
    EXPECT_TRUE(isShown("face"));
    EXPECT_FALSE(isShown("noti_share"));
}

TEST_F(Masks, TheResultPopupSharesOnceATouchAndIgnoresAnUnknownMask) {
    auto* popup = add(engine::create<PopupGacha>());
    int shares = 0;
    int hidings = 0;
    popup->setOnShareCB([&] { ++shares; });
    popup->setOnHideCB([&] { ++hidings; });
    popup->show(999);
    EXPECT_FALSE(popup->getIsShown());

    for (int showing = 1; showing <= 2; ++showing) {
        popup->show(2);
        settle();
        const auto share = node("btn_share").toWorld({40, 40});
        // A touch that slides 20 units still counts as one share. Both counters must equal the
        // number of showings, so a callback that ran twice or was lost on the second showing would
        // be noticed.
        drag(share, {share.x + 20, share.y});
        pressBack();
        settle();
        EXPECT_EQ(shares, showing);
        EXPECT_EQ(hidings, showing);
    }
    EXPECT_EQ(timesPlayed("common_camera.mp3"), 2);
}

} // namespace
