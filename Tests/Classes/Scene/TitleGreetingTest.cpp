/*
 * Checks which popups greet the player on the title, in what order, and which of them come back.
 * Each test prepares the state first and then calls arriveFrom(), because the greeting depends on
 * the scene the player comes from and on flags read on arrival. A second arrival within the same
 * test keeps the state of the first, which is how a popup meant to appear once is told from one
 * that was merely put off.
 */
#include "Popup/PopupInterstitial.h"
#include "Popup/PopupTerms.h"
#include "Service/ZelvoManager.h"
#include "Support/Game.h"

namespace {

using testing::ElementsAre;

class TitleGreeting : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        // Otherwise the terms would take the place of the popups that the other tests wait for.
        state().editPlayerEntity().first_game = false;
        // The values are mask ids: the first sibling brings mask 2 and the second mask 3.
        state().paramMap["schemeBonus1"] = 2;
        state().paramMap["schemeBonus2"] = 3;
    }
    void arriveFrom(kSceneType scene) {
        state().setBeforeScene(scene);
        open(kSceneType::Title);
        settle();
    }
    bool says(const std::string& text) { return std::ranges::count(shownTexts(), text) > 0; }
    void closePopup() {
        tap("btn_close");
        settle();
    }
};

TEST_F(TitleGreeting, TheFirstStartShowsOnlyTheTerms) {
    state().editPlayerEntity().first_game = true;
    // The clock notice is due as well, yet the terms must be the only popup.
    state().setIsEnableShowTimePop(true);
    arriveFrom(kSceneType::Logo);
    EXPECT_EQ(shownNodes("node_popup").size(), 1U);
    tap("btn_terms");
    EXPECT_THAT(openedUrls, ElementsAre(word("rule_url")));
    settle();
    closePopup();
    EXPECT_EQ(findByClass<PopupTerms>(), nullptr);

    arriveFrom(kSceneType::Menu);
    EXPECT_FALSE(isShown("node_popup"));
}

TEST_F(TitleGreeting, EachInstalledSiblingBringsItsMaskOnce) {
    activity->answers["isInstalledApp"] = true;
    arriveFrom(kSceneType::Logo);
    EXPECT_TRUE(says(word("presentPopDesc_1")));
    closePopup();
    EXPECT_TRUE(GameManager().isGotMask(2));
    tap("btn_use");
    settle();
    EXPECT_EQ(state().getPlayerEntity().current_mask_id, 2);

    EXPECT_TRUE(says(word("presentPopDesc_2")));
    // One press for the present and one for the offer to use the mask, which follows it as it did
    // for mask 2.
    for (int popup = 0; popup < 2; ++popup) {
        pressBack();
        settle();
    }
    EXPECT_TRUE(GameManager().isGotMask(3));
    EXPECT_FALSE(isShown("node_popup"));
    arriveFrom(kSceneType::Logo);
    EXPECT_FALSE(isShown("node_popup"));
}

TEST_F(TitleGreeting, AMissingBonusGrantsNothing) {
    activity->answers["isInstalledApp"] = true;
    state().paramMap.erase("schemeBonus1");
    // Two ways of having no bonus: the first parameter is absent, and the second holds an id that
    // brings no mask.
    state().paramMap["schemeBonus2"] = 999;
    arriveFrom(kSceneType::Logo);
    EXPECT_FALSE(isShown("node_popup"));
}

TEST_F(TitleGreeting, TheSiblingsAreMentionedOnceAndTheClockAtTheNextStart) {
    state().setIsEnableShowTimePop(true);
    arriveFrom(kSceneType::Logo);
    EXPECT_TRUE(says(word("otherNotifyPopDesc")));
    EXPECT_FALSE(says(word("wrong_time")));
    closePopup();
    EXPECT_EQ(GameManager().getPlayerEntity().is_get_other_notify, 1);

    arriveFrom(kSceneType::Logo);
    EXPECT_TRUE(says(word("wrong_time")));
    EXPECT_FALSE(state().getIsEnableShowTimePop());
}

TEST_F(TitleGreeting, CampaignsFollowOneAnotherAboveTheClockNotice) {
    state().editPlayerEntity().is_get_other_notify = 1;
    state().setIsEnableShowTimePop(true);
    // The list is worked off from its end, so the entry given second is shown first.
    ZelvoManager::getInstance()->setInfoList(
        {{.text = "last"}, {.text = "first", .buttonText = "Go", .buttonUrl = "https://a.invalid/"}});
    arriveFrom(kSceneType::Logo);
    EXPECT_EQ(textOf("text_description"), "first");
    tap("btn_yes");
    settle();
    EXPECT_THAT(openedUrls, ElementsAre("https://a.invalid/"));
    EXPECT_EQ(textOf("text_description"), "last");
    closePopup();
    EXPECT_EQ(textOf("text_description"), word("wrong_time"));
}

TEST_F(TitleGreeting, AFullScreenAdvertisementPutsTheClockNoticeOffAndAFrameOnlyDelaysIt) {
    state().editPlayerEntity().is_get_other_notify = 1;
    state().setIsEnableShowTimePop(true);
    state().setIsAlwaysInsti(true);
    state().setIsEnableFullScreenAd(true);
    // At 100 percent, chance has no part in the result.
    state().paramMap["percentShowFullScreenForeign"] = 100;
    arriveFrom(kSceneType::Logo);
    EXPECT_EQ(activity->count("showInterstitial"), 1);
    EXPECT_EQ(findByClass<PopupInterstitial>(), nullptr);

    // The first arrival left the notice pending. This time the frame popup covers it, and closing
    // the frame brings it up.
    arriveFrom(kSceneType::Logo);
    EXPECT_FALSE(says(word("wrong_time")));
    wait(2);
    closePopup();
    EXPECT_TRUE(says(word("wrong_time")));
}

} // namespace
