/*
 * Runs a table of popups through the whole game and compares what the back key does with what the
 * close button does. A recipe opens its popup twice within one test, so it has to work again from
 * the state that the first closing left behind. Results are compared as a Sight, the current
 * screen and the kinds of popup shown over it. A second table holds questions that the back key
 * must leave standing, and its tests reuse the same fixture and recipes.
 */
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupCoinAlert.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupGet.h"
#include "Popup/PopupSpecial.h"
#include "Scene/Main/MainScene.h"
#include "Service/ZelvoManager.h"
#include "Support/Screens.h"

#include <typeinfo>

namespace {

using enum kSceneType;

/// A popup as the player meets it: how the screen under it comes to show it, and the button that closes it.
struct Meeting {
    // Becomes part of the test's name, so it has to be unique within its table and made of letters
    // and digits.
    const char* name;
    // Has to leave the popup on its way in; the tests call settle afterwards and then look for the
    // button.
    std::function<void(support::Screens&)> open;
    // Entries whose popup closes by another button name it as a third value.
    const char* closeButton = "btn_close";
};

/// What the player sees once things have come to rest: the screen, and the kinds of popup shown over it.
struct Sight {
    kSceneType screen;
    std::vector<std::string> popups;
    // Brings == with it, which the comparisons of whole sights need. The popups compare as a list,
    // so the same kinds in another order count as different.
    auto operator<=>(const Sight&) const = default;
};

// Walks the tree depth first and goes on below hidden nodes too, so a popup is judged by its own
// state and not by that of its parents.
void addShownPopups(const engine::Node& node, std::vector<std::string>& popups) {
    const auto* popup = dynamic_cast<const PopupBase*>(&node);
    const bool isPanel = dynamic_cast<const PopupCsb*>(&node) != nullptr;
    // A PopupBase says itself whether it is shown, while a PopupCsb counts by its visible flag.
    // typeid gives the dynamic type of the node, so two instances of one class look the same, as
    // they must when the popup is opened afresh.
    if ((popup && popup->getIsShown()) || (isPanel && node.isVisible())) popups.emplace_back(typeid(node).name());
    for (const auto& child : node.children()) addShownPopups(*child, popups);
}

class TheBackKey : public support::Screens, public testing::WithParamInterface<Meeting> {
protected:
    TheBackKey() {
        player().is_get_other_notify = 1;
        // Switched off for the whole table, so that the notice of a wrong clock does not mix into
        // other sights; the one recipe that wants it switches it on again.
        state().setIsEnableShowTimePop(false);
        newGame(StoryEntity::kMainStoryId, word("defName"));
    }

    Sight sight() const {
        // Logo stands in while there is no screen, and the list of popups is then empty.
        Sight seen{screen() ? screen()->getSceneType() : Logo, {}};
        if (screen()) addShownPopups(*screen(), seen.popups);
        return seen;
    }

    /// Meets the popup afresh and closes it as `close` does.
    Sight closed(const std::function<void()>& close) {
        GetParam().open(*this);
        settle();
        // An EXPECT, because ASSERT returns without a value and this function has to return a
        // Sight.
        EXPECT_TRUE(isShown(GetParam().closeButton)) << "there is nothing to close";
        const Sight before = sight();
        close();
        wait(2);
        // Without this check, a button and a back key that both do nothing would give equal sights
        // and the test would pass.
        EXPECT_NE(sight(), before) << "nothing has closed";
        return sight();
    }
};

MainScene& enterKitchen(support::Screens& game) {
    constexpr int kKitchen = 3;
    // The listed events are saved before the room is entered, so that the player arrives with them
    // already behind him.
    for (const EventInfoEntity& step : game.state().eventInfoList) game.state().saveEvent(step.event_id);
    game.state().setRoomId(kKitchen);
    game.state().setDoorId(1);
    // The cast to a reference throws if the game has arrived at another kind of screen, which ends
    // the test at the cause.
    auto& scene = dynamic_cast<MainScene&>(game.arrive(Main, Menu));
    game.settle();
    return scene;
}

/// A sibling app brings a mask that the player does not have yet; the other brings none.
void arriveWithAGift(support::Screens& game) {
    // Searched anew on each call: a mask that the player got in an earlier run is passed over and
    // the next missing one becomes the gift.
    const auto missing = std::ranges::find_if(game.state().maskMap,
                                              [&](const auto& mask) { return !game.state().isGotMask(mask.first); });
    // Guards the use of the iterator below. It leaves this function only, so a recipe that calls
    // it still goes on to its next step.
    ASSERT_NE(missing, game.state().maskMap.end());
    game.state().paramMap["schemeBonus1"] = 0;
    game.state().paramMap["schemeBonus2"] = static_cast<float>(missing->first);
    game.activity->answers["isInstalledApp"] = true;
    game.arrive(Title, Logo);
}

void openHintOffer(support::Screens& game) {
    enterKitchen(game);
    game.tapWhenReady("btn_hint");
}

// Leaves the popup that ends a save on the screen: one recipe stops there, and the one about the
// review closes it to get to the question behind it.
void saveInFirstSlot(support::Screens& game) {
    game.openSlots(SaveSceneMode::Save, Menu);
    game.tap(game.shownNodes("btn_save").at(0));
    game.tapWhenReady("btn_yes");
    game.wait(3);
}

TEST_P(TheBackKey, DoesWhatTheCloseButtonDoesAndNothingMore) {
    const Sight afterButton = closed([&] { tapWhenReady(GetParam().closeButton); });
    const Sight afterBackKey = closed([&] { pressBack(); });
    // Screen and popups are compared one by one, so that a failure tells which of them differs.
    EXPECT_EQ(afterBackKey.screen, afterButton.screen);
    EXPECT_EQ(afterBackKey.popups, afterButton.popups);
}

const Meeting kMeetings[] = {
    {"TheNoticeOfAnUpdate",
     [](auto& game) {
         game.activity->answers["getVerString"] = std::string("0.0.1");
         game.open(Logo);
         // This notice comes up by itself some time after the screen opens, so the recipe waits
         // for its button. The longer path tells it from other nodes named btn_close.
         ASSERT_TRUE(game.waitUntil([&] { return game.isShown("node_popup/btn_close"); }));
     }},
    {"TheQuestionWhetherToQuit",
     [](auto& game) {
         game.arrive(Title, Menu);
         game.pressBack();
     },
     "btn_no"},
    {"TheSpecialNotice", [](auto& game) { addPopup<PopupSpecial>(&game.arrive(Title, Menu))->show(); }},
    {"AGift", arriveWithAGift},
    {"TheMaskOfAGift",
     [](auto& game) {
         arriveWithAGift(game);
         // The mask is shown only once the gift has been closed, hence this first close belongs to
         // the recipe and not to the test.
         game.tapWhenReady("btn_close");
         game.wait(1.5F);
     }},
    {"TheNoticeOfAWrongClock",
     [](auto& game) {
         game.state().setIsEnableShowTimePop(true);
         game.arrive(Title, Logo);
     }},
    {"AStory",
     [](auto& game) {
         game.arrive(Story, Title);
         // The first play button opens a story, while the last one leads to the offer to unlock,
         // as the next recipe uses it.
         game.tap(game.shownNodes("btn_play/btn_play").front());
     }},
    {"TheOfferToUnlockAStory",
     [](auto& game) {
         game.arrive(Story, Title);
         game.tap(game.shownNodes("btn_play/btn_play").back());
     },
     "btn_back"},
    {"ADrawnMask",
     [](auto& game) {
         // Set on each run, so that the second draw finds the same purse as the first.
         game.player().mo_zeni = 1250;
         game.arrive(Gacha, Title);
         game.tap("btn_draw");
         game.wait(4);
         game.tap("btn_skip");
         game.wait(2);
     }},
    {"AMaskOfTheCollection",
     [](auto& game) {
         game.arrive(Mask, Title);
         game.tap(game.shownNodes("btn_mask").front());
     }},
    {"TheOfferOfAHintVideo", openHintOffer},
    {"AHint",
     [](auto& game) {
         openHintOffer(game);
         game.tapWhenReady("btn_watch");
         game.watchVideo();
     }},
    {"AnItemThatIsFound", [](auto& game) { addPopup<PopupGet>(&enterKitchen(game))->show(1, 0); }},
    {"TheOfferOfCoins", [](auto& game) { addPopup<PopupCoinAlert>(&enterKitchen(game))->show(30); }},
    {"TheSharingOfAPicture", [](auto& game) { enterKitchen(game).showSharePopup(CSPopupShare::kPlace::Normal); }},
    {"TheQuestionWhereToSendAPicture",
     [](auto& game) {
         enterKitchen(game).showSharePopup(CSPopupShare::kPlace::Normal);
         game.settle();
         // The type of game depends on the lambda's parameter, so without the word template the
         // compiler would read the < as a comparison.
         game.template findByClass<CSPopupShare>()->onTapLine();
     },
     "alert_button_cancel"},
    {"AFailedShare",
     [](auto& game) {
         Norra2dExt::CommonNativeBridge::showMsgBox(game.word("share_get_failed_desc"),
                                                    game.word("share_get_failed_close"), &enterKitchen(game), nullptr);
     }},
    {"TheQuestionWhetherToLeaveTheGame",
     [](auto& game) {
         game.arrive(Menu, Main);
         game.tap("btn_setting");
     },
     "btn_no"},
    {"AnItemOfTheList",
     [](auto& game) {
         game.state().updateItem(1, PlayerItemEntity::Held, 0);
         game.arrive(Item, Menu);
         game.tap(game.shownNodes("btn_list").front());
     }},
    {"AChangedItem",
     [](auto& game) {
         constexpr int kChangingItem = 4;
         // Its change then leads to no event in the room, which would play differently the second time.
         game.state().itemMap.at(kChangingItem).change_map_event_id = 0;
         // Given on each run, because the change made in the first run may have left the item in
         // another state.
         game.state().updateItem(kChangingItem, PlayerItemEntity::Held, 0);
         game.arrive(Item, Menu);
         game.tap(game.shownNodes("btn_list").front());
         game.tapWhenReady("btn_change");
         game.wait(1.5F);
     }},
    {"TheEntrancesOfAnArea",
     [](auto& game) {
         game.state().setRoomId(2);
         game.arrive(World, Menu);
         game.tap("node_area_0/btn_area");
     }},
    {"TheQuestionAboutASlot",
     [](auto& game) {
         game.openSlots(SaveSceneMode::Save, Menu);
         game.tap(game.shownNodes("btn_save").at(0));
     },
     "btn_no"},
    {"TheEndOfASave", saveInFirstSlot},
    {"TheSharingOfAPictureAfterADeath",
     [](auto& game) {
         game.arrive(GameOver, Main);
         game.wait(2);
         game.tap("btn_share");
     }},
};

INSTANTIATE_TEST_SUITE_P(Over, TheBackKey, testing::ValuesIn(kMeetings),
                         [](const auto& meeting) { return std::string(meeting.param.name); });

/// A question that no screen closes waits for one of its buttons.
class TheBackKeyOverAQuestion : public TheBackKey {};

TEST_P(TheBackKeyOverAQuestion, NeitherAnswersItNorReachesTheScreenUnderIt) {
    GetParam().open(*this);
    settle();
    const Sight before = sight();
    // The second press shows that the first did not leave the question in a state where the next
    // one gets through.
    for (int press = 1; press <= 2; ++press) {
        pressBack();
        wait(2);
        EXPECT_EQ(sight(), before) << "after press " << press;
    }
    // Equal sights show only that the popup is still there; this shows that it can still be
    // answered.
    EXPECT_TRUE(isShown(GetParam().closeButton));
}

const Meeting kQuestions[] = {
    {"ACampaign",
     [](auto& game) {
         // The list is filled before the screen is reached, as the campaign comes up on arrival
         // and no tap asks for it.
         ZelvoManager::getInstance()->setInfoList({{.text = game.word("otherNotifyPopDesc"),
                                                    .buttonText = game.word("config_info"),
                                                    .buttonUrl = game.word("siteUrl")}});
         game.arrive(Title, Logo);
     },
     "btn_no"},
    {"TheQuestionAboutNotifications",
     [](auto& game) {
         addPopup<PopupCommon>(&enterKitchen(game))
             ->show(game.word("pushPopDesc"), game.word("pushPopNo"), game.word("pushPopYes"));
     },
     "btn_no"},
    {"TheAskingForAReviewAfterASave",
     [](auto& game) {
         constexpr int kReviewEvent = 5000;
         game.state().paramMap["reviewNeedEvent"] = kReviewEvent;
         // The saved event is the very one that reviewNeedEvent names; together with the three
         // player fields below this sets the stage for the question.
         game.state().saveEvent(kReviewEvent);
         game.player().review_app_version = "";
         game.player().review_popup_cancel_count = 0;
         game.player().enable_review_popup = true;
         saveInFirstSlot(game);
         game.tapWhenReady("btn_close");
     },
     "btn_no"},
};

INSTANTIATE_TEST_SUITE_P(Over, TheBackKeyOverAQuestion, testing::ValuesIn(kQuestions),
                         [](const auto& meeting) { return std::string(meeting.param.name); });

} // namespace
