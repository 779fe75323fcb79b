/*
 * Opens a row of screens in one go, once for each of five languages, captures each and checks the
 * text on it. The repeated step is look(): it waits for the screen to settle, takes the screenshot
 * and then walks the node tree. State is built up as the test goes on, so a screen that is to be
 * seen empty has to come before the step that fills it.
 */
#include "Engine/Widgets/Text.h"
#include "Popup/CSCommonShareAlert.h"
#include "Popup/PopupSpecial.h"
#include "Support/Game.h"

namespace {

/// Walks through the screens beside the main road in one language, and leaves a screenshot of each.
class SideScreens : public support::Game, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        support::setLocale((std::string(GetParam()) + ".UTF-8").c_str());
        // Only zh_TW answers false; the languages that are not Chinese answer true as well.
        activity->answers["isHans"] = std::string_view(GetParam()) != "zh_TW";
        loadGameData();
        newGame();
    }
    void TearDown() override { EXPECT_THAT(log.errors(), testing::IsEmpty()); }

    void look(const std::string& name) {
        wait(0.8F);
        screenshot(name + "_" + GetParam());
        expectReadable(*screen(), name);
    }
    void expectReadable(engine::Node& node, const std::string& name) {
        // A hidden node ends the descent, so nothing below it is checked, even where a child is
        // marked visible itself.
        if (!node.isVisible()) return;
        if (auto* label = dynamic_cast<engine::Text*>(&node)) {
            EXPECT_TRUE(label->fits() && !label->text().ends_with(" is none!")) << name << ": " << label->text();
        }
        for (const auto& child : node.children()) expectReadable(*child, name);
    }
};

TEST_P(SideScreens, EveryTextIsThereAndFits) {
    open(kSceneType::Title);
    look("terms");
    // The title is opened twice, with this flag cleared in between, because a first game and a
    // later one are greeted differently.
    state().editPlayerEntity().first_game = false;
    open(kSceneType::Title);
    look("sibling_notice");
    open(kSceneType::Config);
    look("settings");
    add(engine::create<PopupSpecial>(), kPopupZOrder)->show();
    look("special");

    open(kSceneType::Item);
    look("items_empty");
    add(CSCommonShareAlert::create(CSCommonShareAlert::kShareType::Line, "bg_title.png", word("share_line")))
        ->playAnimation("alert_show", false, nullptr);
    look("share_alert");
    // Holder 0 gets every item there is, which gives the longest list to check.
    for (const auto& [id, item] : state().itemMap) state().updateItem(id, PlayerItemEntity::Held, 0);
    open(kSceneType::Item);
    look("items");

    state().setRoomId(2);
    state().updatePlayerAreaEntranceEntity({.ent_id = 2, .state = PlayerAreaEntranceEntity::kNew});
    open(kSceneType::World);
    look("world");
    tap("node_area_0/btn_area");
    look("entrances");

    state().editPlayerEntity().mo_zeni = 1250;
    open(kSceneType::Gacha);
    look("gacha");
    tap("btn_draw");
    wait(4);
    look("gacha_draw");
    tap("btn_skip");
    look("gacha_reveal");
    wait(0.5F);
    look("gacha_result");
    open(kSceneType::Mask);
    look("masks");
    tap(shownNodes("btn_mask").front());
    look("mask");

    open(kSceneType::Ranking);
    look("ranking_empty");
    addRival("Marlin", 999'999);
    addRival("灯台守の見習い", 950'000);
    state().sendScore();
    wait(1);
    open(kSceneType::Ranking);
    wait(0.2F);
    tap("btn_near");
    look("ranking");
    open(kSceneType::Debug);
    look("debug");
}

INSTANTIATE_TEST_SUITE_P(Languages, SideScreens, testing::Values("en_US", "ja_JP", "zh_CN", "zh_TW", "ko_KR"),
                         [](const auto& language) { return std::string(language.param); });

} // namespace
