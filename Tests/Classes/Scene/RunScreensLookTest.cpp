/*
 * Walks through the game's screens in five languages and checks that every visible label fits its
 * space and that no error is logged. Each stop prepares the state, opens a scene or popup and then
 * looks at it, which also takes a screenshot in two of the languages. One walk follows a run from
 * the title to its endings, the other visits the screens beside it. State carries over from stop
 * to stop, so the views of empty lists must come before the steps that fill them.
 */
#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/Text.h"
#include "Popup/CSCommonShareAlert.h"
#include "Popup/PopupCoinAlert.h"
#include "Popup/PopupInterstitial.h"
#include "Popup/PopupSpecial.h"
#include "Support/Screens.h"

namespace {

using enum kSceneType;

class TheScreensOfARun : public support::Screens, public testing::WithParamInterface<const char*> {
protected:
    // GetParam is static, so it can be called before the parameter base is constructed.
    TheScreensOfARun() : Screens((std::string(GetParam()) + ".UTF-8").c_str()) {}

    // Goes down the tree from the given node. A hidden node ends the descent, because its children
    // are not drawn either, whatever their own flags say.
    void expectLegible(engine::Node& root, const std::string& screenName) {
        if (!root.isVisible()) return;
        if (auto* label = dynamic_cast<engine::Text*>(&root)) {
            EXPECT_TRUE(label->fits()) << screenName << ": " << label->text();
            EXPECT_THAT(label->text(), testing::Not(testing::HasSubstr("is none!"))) << screenName;
        }
        for (const auto& child : root.children()) expectLegible(*child, screenName);
    }

    // Lets a second pass first, so that the labels are judged after the screen has come in.
    void look(const std::string& name) {
        wait(1);
        expectLegible(*engine::director().runningScene(), name);
        const std::string locale = GetParam();
        // The name keeps only the language, as in "run_en_title". With all five locales zh_CN and
        // zh_TW would write to the same names.
        if (locale == "en_GB" || locale == "ja_JP") screenshot("run_" + locale.substr(0, 2) + "_" + name);
    }

    void lookAtTheStart() {
        player().mo_zeni = 120;
        arrive(Title, Menu);
        look("title");
        pressBack();
        look("title_quit");
        // The story screen is looked at twice, once for a first game and once for a later one.
        player().first_game = true;
        arrive(Story, Title);
        look("story_first");
        player().first_game = false;
        arrive(Story, Title);
        look("story");
        tap(shownNodes("btn_play/btn_play").at(1));
        look("story_popup");
        // The popup has to be gone before the next button can be tapped.
        pressBack();
        tapWhenReady("btn_play/btn_play");
        look("story_unlock");
        arrive(Name, Story);
        look("name");
    }

    void lookAtMenuAndSlots() {
        newGame();
        // This view needs empty slots, so it comes before the two saves further down.
        openSlots(SaveSceneMode::Load, Title);
        look("load_none");
        for (const int charaId : {1, 2, 3}) state().addParty(charaId);
        state().setWalkCount(1234);
        state().setPlayTime(754);
        arrive(Menu, Main);
        look("menu");
        tap("btn_setting");
        look("menu_leave");

        // The first save is made before the clear count and the speed change and the second after
        // it, so the list shows two different kinds of entry.
        saveTo(1);
        state().setClearCount(1);
        state().changeSpeed(3);
        saveTo(2);
        openSlots(SaveSceneMode::Save, Menu);
        look("save");
        tap(shownNodes("btn_save").at(0));
        tapWhenReady("btn_yes");
        look("save_done");
    }

    void lookAtTheEndings() {
        arrive(GameOver, Main);
        // Comes on top of the second in look, which makes 2.5 s here and 5 s for the clear screen.
        wait(1.5F);
        look("gameover");
        tap("btn_share");
        look("share");
        state().sendScore();
        arrive(Clear, Main);
        wait(4);
        look("clear");
    }
};

TEST_P(TheScreensOfARun, AreCompleteAndLegible) {
    lookAtTheStart();
    // Also starts the new game whose party and counts the endings then use.
    lookAtMenuAndSlots();
    lookAtTheEndings();

    // Each popup gets a menu of its own, so neither is drawn over the other.
    addPopup<PopupCoinAlert>(&arrive(Menu, Main))->show(30);
    look("coin_alert");
    PopupInterstitial::showOn(arrive(Menu, Main), "");
    look("interstitial");
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_P(TheScreensOfARun, AndThoseBesideThemAreLegible) {
    // The title opens with the terms for a first game that comes from the logo, and with another
    // notice once the flag is off.
    state().editPlayerEntity().first_game = true;
    state().setBeforeScene(Logo);
    open(Title);
    look("terms");
    state().editPlayerEntity().first_game = false;
    open(Title);
    look("sibling_notice");
    open(Config);
    look("settings");
    add(engine::create<PopupSpecial>(), kPopupZOrder)->show();
    look("special");

    newGame();
    open(Item);
    look("items_empty");
    add(CSCommonShareAlert::create(CSCommonShareAlert::kShareType::Line, "bg_title.png", word("share_line")))
        ->playAnimation("alert_show", false, nullptr);
    look("share_alert");
    // Holding every item gives the list its full length and shows each item's texts, after the
    // empty list has been looked at.
    for (const auto& [id, item] : state().itemMap) state().updateItem(id, PlayerItemEntity::Held, 0);
    open(Item);
    look("items");

    state().setRoomId(2);
    state().updatePlayerAreaEntranceEntity({.ent_id = 2, .state = PlayerAreaEntranceEntity::kNew});
    open(World);
    look("world");
    tap("node_area_0/btn_area");
    look("entrances");

    // The draw below is paid from this, so it is set before the scene opens.
    state().editPlayerEntity().mo_zeni = 1250;
    open(Gacha);
    look("gacha");
    tap("btn_draw");
    wait(4);
    look("gacha_draw");
    tap("btn_skip");
    wait(1);
    look("gacha_result");
    open(Mask);
    look("masks");
    tap(shownNodes("btn_mask").front());
    look("mask");

    // The empty ranking is looked at before any rival or score is sent.
    open(Ranking);
    look("ranking_empty");
    addRival("Marlin", 999'999);
    addRival("灯台守の見習い", 950'000);
    state().sendScore();
    wait(1);
    open(Ranking);
    wait(0.2F);
    tap("btn_near");
    look("ranking");
    open(Debug);
    look("debug");
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

// The locale is also the name of the test. A test name may hold only letters, digits and
// underscores, which is why ".UTF-8" is added in the constructor and not here.
INSTANTIATE_TEST_SUITE_P(In, TheScreensOfARun, testing::Values("en_GB", "ja_JP", "zh_CN", "zh_TW", "ko_KR"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
