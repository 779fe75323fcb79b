/*
 * Walks the way to a new game, from the title through the story list to the name entry, and checks
 * what each screen offers, charges and starts. Arriving at a scene anew makes it read state()
 * again, so tests set coins, stories or flags first and then arrive. Starts are told apart by the
 * scene reached, the story in state() and the analytics events; purchases are also checked in a
 * fresh GameManager, which holds what was stored.
 */
#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/EditBox.h"
#include "Popup/PopupStory.h"
#include "Popup/PopupStoryUnlock.h"
#include "Support/Screens.h"

namespace {

using enum kSceneType;
using testing::ElementsAre;

using TheTitle = support::Screens;

TEST_F(TheTitle, ForgetsTheGameAndContinuesInLoadMode) {
    // Set to the other mode first, so that Load at the end can only come from the title's button.
    state().setSaveSceneMode(SaveSceneMode::Save);
    state().saveEvent(5000);
    arrive(Title, Menu);
    EXPECT_FALSE(state().isPassedEvent(5000));
    EXPECT_TRUE(isPlaying("bgm_rain.mp3"));
    EXPECT_TRUE(isShown("title_en") && !isShown("title_jp") && !isShown("title_ko"));

    tap("btn_load");
    ASSERT_TRUE(reaches(Save));
    EXPECT_EQ(state().getSaveSceneMode(), SaveSceneMode::Load);
}

TEST_F(TheTitle, ShowsTheGachaBadgeWhileANewMaskCanBePaidFor) {
    const auto showsBadgeWith = [&](int coins) {
        player().mo_zeni = coins;
        arrive(Title, Menu);
        return isShown("noti_gacha");
    };
    const int price = state().getIntParam("gachaCost");
    EXPECT_TRUE(showsBadgeWith(price));
    // One coin below the price is the nearest amount that must not show the badge.
    EXPECT_FALSE(showsBadgeWith(price - 1));
    // With every mask owned there is no new one to pay for, and the badge goes although the coins
    // would do.
    for (const auto& [id, mask] : state().maskMap) state().getMask(id);
    EXPECT_FALSE(showsBadgeWith(price));
}

TEST_F(TheTitle, OpensASiblingAppOrElseItsStorePage) {
    arrive(Title, Menu);
    tap("btn_other_1");
    // The first tap found no app and opened the store page. From here on the app counts as
    // installed, so the second tap launches it by its scheme and adds no further page.
    activity->answers["isInstalledApp"] = true;
    tapWhenReady("btn_other");
    EXPECT_THAT(openedUrls, ElementsAre(word("other_store_url_1_android")));
    EXPECT_EQ(std::get<std::string>(activity->calls.back().arguments.at(0)), word("other_scheme_url_2_android"));
}

TEST_F(TheTitle, TheBackKeyAsksAndOnlyAYesQuits) {
    arrive(Title, Menu);
    // The back key opens the question, closes it and opens it again. The odd number of rounds
    // leaves it open for btn_no.
    for (const bool isAsked : {true, false, true}) {
        pressBack();
        settle();
        EXPECT_EQ(isShown("btn_yes"), isAsked);
    }
    tap("btn_no");
    EXPECT_FALSE(engine::director().isQuitting());

    settle();
    pressBack();
    tapWhenReady("btn_yes");
    EXPECT_TRUE(engine::director().isQuitting());
}

class TheStoryList : public support::Screens {
protected:
    static constexpr int kPriced = 4;
    static constexpr int kPrice = 100;
    /// The places of the play buttons, from the top.
    enum Place { kNormal, kTriple, kQuintuple, kFirstOther, kSecondOther, kBonus };

    void tapPlay(Place place) {
        settle();
        std::vector<engine::Node*> buttons;
        // Play buttons are found through their captions, so a Place is an index into that order
        // and must match the stories of the loaded data. A place beyond the last button throws.
        for (const engine::Node* caption : engine::director().runningScene()->findAll("text_unlock"))
            buttons.push_back(caption->parent());
        tap(buttons.at(place));
        settle();
    }

    static bool isUnlocked() { return state().getPlayerUnlockStoryEntity(kPriced).state == 1; }
};

TEST_F(TheStoryList, ListsOthersBeforeBonusStoriesAndLeavesOutWhatIsWithheld) {
    auto& stories = state().storyMap;
    // Story 7 comes before bonus story 2 in spite of its higher id. Left out are 4 for its
    // version, 5 for want of a name and 6 for its "online" key.
    stories = {{1, {.id = 1, .storyName = "Main"}},
               {2, {.id = 2, .is_bonus = true, .storyName = "Bonus"}},
               {3, {.id = 3, .mainCharaId = 999, .storyName = "No hero"}},
               {4, {.id = 4, .openVer = "9.9.9", .storyName = "Withheld"}},
               {5, {.id = 5}},
               {6, {.id = 6, .is_bonus = true, .storyKey = "online", .storyName = "Online bonus"}},
               {7, {.id = 7, .openVer = "8.0.0", .storyName = "Later"}}};
    arrive(Story, Title);
    EXPECT_THAT(textsOf("text_name"), ElementsAre("Main", "No hero", "Later", "Bonus"));
    EXPECT_EQ(shownNodes("text_comingsoon").size(), 1U);
}

TEST_F(TheStoryList, AFirstGameOffersOnlyTheMainStoryAtNormalSpeed) {
    player().first_game = true;
    arrive(Story, Title);
    for (const Place place : {kTriple, kQuintuple, kFirstOther, kBonus}) tapPlay(place);
    EXPECT_FALSE(isShown("node_popup"));

    tapPlay(kNormal);
    EXPECT_TRUE(isShown("node_popup"));
    // The flag falls when the popup opens, before anything is played.
    EXPECT_FALSE(player().first_game);
    pressBack();
    settle();
    EXPECT_TRUE(isOn(Story));
    pressBack();
    EXPECT_TRUE(reaches(Title));
}

TEST_F(TheStoryList, TheSpeedChangesOnlyWithThePopupsPlayButton) {
    arrive(Story, Title);
    tapPlay(kQuintuple);
    tap("node_popup/btn_close");
    // Choosing a speed only opens the popup; closing it leaves the speed as it was.
    EXPECT_EQ(state().getSpeedRate(), SpeedRate::Normal);

    tapPlay(kTriple);
    tap("node_popup/btn_play");
    ASSERT_TRUE(reaches(Name));
    tap("btn_ok");
    EXPECT_THAT(analytics(), ElementsAre("new:lastlight_x3"));
}

TEST_F(TheStoryList, AnotherStoryStartsAtOnceUnderItsHerosName) {
    arrive(Story, Title);
    tapPlay(kFirstOther);
    tap("node_popup/btn_play");
    // The name entry is passed over, so the ranking name has to come from the story's hero.
    ASSERT_TRUE(reaches(Main));
    EXPECT_EQ(player().ranking_name, "Pim");
    EXPECT_EQ(state().getNewDataNum(), 1);
    EXPECT_THAT(analytics(), ElementsAre("new:firstpost"));
}

TEST_F(TheStoryList, APricedStoryIsBoughtOnceWithEnoughCoins) {
    // One coin short: the offer opens and names its price, but the tap on it unlocks nothing.
    player().mo_zeni = kPrice - 1;
    arrive(Story, Title);
    tapPlay(kBonus);
    EXPECT_EQ(textOf("text_coin"), "100 coins");
    tap("btn_coin");
    EXPECT_FALSE(isUnlocked());
    tapWhenReady("btn_back");

    // Enough for two purchases, so the 100 coins that remain show that only one was charged.
    player().mo_zeni = 2 * kPrice;
    tapPlay(kBonus);
    tap("btn_coin");
    EXPECT_EQ(timesPlayed("se_get_coin.mp3"), 1);
    GameManager restarted;
    EXPECT_EQ(restarted.getPlayerEntity().mo_zeni, kPrice);
    EXPECT_EQ(restarted.getPlayerUnlockStoryEntity(kPriced).state, 1);

    tapWhenReady("node_popup/btn_close");
    tapPlay(kBonus);
    EXPECT_TRUE(isShown("node_popup/btn_play"));
}

TEST_F(TheStoryList, AnUnlockThatCannotBePaidOrWrittenCostsNothing) {
    player().mo_zeni = kPrice;
    arrive(Story, Title);
    tapPlay(kBonus);
    // Taken away while the offer is already open: the coins must be checked at the tap and not
    // just when the popup appears.
    player().mo_zeni = kPrice - 1;
    tap("btn_coin");
    EXPECT_EQ(player().mo_zeni, kPrice - 1);

    player().mo_zeni = kPrice;
    tapPlay(kBonus);
    // The write fails after the offer was accepted, so the coins and the locked state in memory
    // must be as before.
    breakDatabase(true);
    tap("btn_coin");
    settle();
    EXPECT_THAT(shownTexts(), testing::Contains(word("save_failed")));
    EXPECT_EQ(player().mo_zeni, kPrice);
    EXPECT_FALSE(isUnlocked());
}

TEST_F(TheStoryList, ItsPopupsStayHiddenForAnUnknownStory) {
    auto* detail = add(engine::create<PopupStory>());
    auto* offer = add(engine::create<PopupStoryUnlock>());
    detail->show(99);
    offer->show(99);
    EXPECT_FALSE(detail->getIsShown() || offer->getIsShown());
}

class TheNameEntry : public support::Screens {
protected:
    /// Answers the story that starts.
    int startAs(const std::string& name) {
        arrive(Name, Story);
        node<engine::EditBox>("name_box").setText(name);
        tap("btn_ok");
        EXPECT_TRUE(reaches(Main));
        return state().getPlayerStory().id;
    }
};

TEST_F(TheNameEntry, SuggestsTheHerosNameAndHasNoWayBack) {
    newGame(1, "Earlier");
    arrive(Name, Story);
    // The name of the earlier game is not carried over; the box starts with the hero's.
    EXPECT_EQ(node<engine::EditBox>("name_box").text(), "Wren");
    pressBack();
    settle();
    EXPECT_TRUE(isOn(Name));

    state().wordMap["defName"] = "Nobody";
    startAs("");
    EXPECT_EQ(state().getLeader().charaName, "Nobody");
}

TEST_F(TheNameEntry, OpensForTypingAndSaysWhatTheNameBoxRefuses) {
    arrive(Name, Story);
    auto& box = node<engine::EditBox>("name_box");
    EXPECT_EQ(engine::EditBox::focused(), &box) << "the caret shows before any tap";
    // The cases run in one box, one after the other. The valid name comes last and must bring the
    // plain hint back.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Bartholomew", word("name_full")},
        {"Ode😀", word("name_refused")},
        {"", "Left empty, the name will be Wren"},
        {"Ode", word("name_hint")},
    };
    for (const auto& [typed, hint] : cases) {
        box.press(engine::EditKey::SelectAll);
        // Typing nothing would leave the selected text in place, so the empty case needs the
        // Delete key.
        typed.empty() ? box.press(engine::EditKey::Delete) : box.type(typed);
        EXPECT_EQ(textOf("text_hint"), hint) << "after \"" << typed << '"';
    }
    EXPECT_EQ(box.text(), "Ode");
}

TEST_F(TheNameEntry, AKeywordStartsTheFirstOfferedStoryThatHasItEvenALockedOne) {
    auto& stories = state().storyMap;
    stories[2].keywords = stories[4].keywords = {"", "Tide"};
    // This version keeps story 2 from being offered, so the keyword it shares passes on to story
    // 4, which starts although it was never unlocked.
    stories[2].openVer = "8.0.0";
    // Case matters, and the empty keyword matches nothing: "tide" is a mere name, and story 1
    // starts.
    EXPECT_EQ(startAs("tide"), 1);
    EXPECT_EQ(startAs("Tide"), 4);

    // With an "online" story chosen the keyword no longer leads elsewhere, and this start adds no
    // event to the two before it.
    stories[3].storyKey = "online";
    state().setPlayerStory(stories[3]);
    EXPECT_EQ(startAs("Tide"), 3);
    EXPECT_THAT(analytics(), ElementsAre("new:lastlight_x1", "new:waxtide"));
}

} // namespace
