/*
 * Builds the home screen on each entry and turns its buttons into scene moves or calls on the game
 * state. onEnter loads the layout first, because the logo, words, buttons and gacha mark are
 * looked up under layout_. The greeting and the sound volumes then read the game state before
 * resetData runs. While the screen is up, the back key asks about quitting, and update looks for a
 * share reward.
 */
#include "Scene/TitleScene.h"

#include "Engine/Graph/Sprite.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/Button.h"
#include "GameState/GameManager.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupCommonSingle.h"
#include "Popup/PopupGacha.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"

namespace {

constexpr auto kLayoutFile = "title_scene.csb";
/// From a button's top-right corner to its advertisement mark.
constexpr engine::Vec2 kAdMarkInset{10, 5};

enum ButtonKey { kNewGame, kContinue, kGacha, kMask, kConfig, kRanking, kFirstSibling, kSecondSibling };

} // namespace

void TitleScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] {
        // quitPopup_ is read at the time of the press, so it is still null until the question has
        // been asked once.
        if (!hideFirstShown({quitPopup_})) askToQuit();
    };
}

void TitleScene::onEnter() {
    SceneQuon::onEnter();
    layout_ = addScreenLayout(kLayoutFile, kLayoutZOrder);
    engine::playAnimation(layout_, kLayoutFile, "loop", true);
    showLogo();
    ui::setWords(layout_, {{"btn_new/text_new", "title_text_new"},
                           {"btn_load/text_load", "title_text_load"},
                           {"btn_gacha/text_gacha", "title_text_gacha"},
                           {"btn_mask/text_mask", "title_text_mask"},
                           {"btn_setting/text_setting", "title_text_setting"},
                           {"btn_ranking/text_ranking", "title_text_ranking"},
                           {"btn_other/text_other", "title_text_other"}});
    addBtnEvent();
    updateGachaNoti();
    greetPlayer();

    // Both volumes are set before the music starts, so that it begins at the player's level.
    soundManager->setBGMVolume(gameManager->getPlayerEntity().bgm_volume);
    soundManager->setEffectVolume(gameManager->getPlayerEntity().se_volume);
    soundManager->playBGM("bgm_rain.mp3", true);
    gameManager->resetData();
}

void TitleScene::showLogo() {
    const LangMode language = gameManager->getLangMode();
    ui::setVisible(layout_, "title_en", language == LangMode::English);
    ui::setVisible(layout_, "title_ko", language == LangMode::Korean);
    // The Japanese logo is the fallback: a language that is neither English nor Korean gets it, so
    // one logo shows in every case.
    ui::setVisible(layout_, "title_jp", language != LangMode::English && language != LangMode::Korean);
}

void TitleScene::addBtnEvent() {
    initBtn();
    bindButton(kNewGame, layout_, "btn_new", [this] { onTapNewGame(); });
    bindButton(kContinue, layout_, "btn_load", [this] { onTapContinue(); });
    bindButton(kGacha, layout_, "btn_gacha", [this] { onTapGacha(); });
    bindButton(kMask, layout_, "btn_mask", [this] { onTapMask(); });
    bindButton(kConfig, layout_, "btn_setting", [this] { onTapConfig(); });
    bindButton(kRanking, layout_, "btn_ranking", [this] { onTapRanking(); });
    // The layout's numbering differs from the apps': btn_other opens sibling 2 and btn_other_1
    // opens sibling 1.
    bindButton(kSecondSibling, layout_, "btn_other", [this] { onTapVorn2(); });
    bindButton(kFirstSibling, layout_, "btn_other_1", [this] { onTapVorn1(); });
    // The marks come after the bindings, because the buttons are fetched by their keys.
    markAsAdvertisement(kFirstSibling);
    markAsAdvertisement(kSecondSibling);
}

void TitleScene::markAsAdvertisement(int buttonKey) {
    engine::Button* button = getButton(buttonKey);
    if (!button) return;
    auto* mark = engine::create<engine::Sprite>("IconAd.png");
    // The position counts from the button's bottom-left corner: on a 200 by 80 button the mark
    // sits at (190, 75).
    mark->setPosition({button->contentSize().width - kAdMarkInset.x, button->contentSize().height - kAdMarkInset.y});
    button->addChild(mark);
}

void TitleScene::updateGachaNoti() {
    ui::setVisible(layout_, "btn_gacha/noti_gacha", gameManager->canDrawNewMask());
}

void TitleScene::askToQuit() {
    // Hidden by this screen's back key, which the question would otherwise hold.
    ensurePopup(quitPopup_, this)->removeOnKeyBackDelegate();
    quitPopup_->show(gameManager->getWord("titleBackDesc"), gameManager->getWord("titleBackNo"),
                     gameManager->getWord("titleBackYes"));
    quitPopup_->setOnOKCB([] { engine::director().quit(); });
}

void TitleScene::onTapContinue() {
    // The mode is set before the move, so that the save screen finds it when it opens.
    gameManager->setSaveSceneMode(SaveSceneMode::Load);
    moveScene(kSceneType::Save);
}

void TitleScene::onTapVorn1() {
    gameManager->openSiblingApp(1);
}

void TitleScene::onTapVorn2() {
    gameManager->openSiblingApp(2);
}

void TitleScene::update(float dt) {
    // A finished share leaves its reward as a raised flag, so it is polled here until the exit
    // transition unschedules the updates.
    SceneQuon::update(dt);
    showShareReward();
}

void TitleScene::showSharePopup(CSPopupShare::kPlace place) {
    CSPopupShare::open(*this, place, [this] {
        // maskPopup_ stays null unless the greeting has granted a mask, and it is tested when the
        // callback runs.
        if (maskPopup_) maskPopup_->updateShareNoti();
    });
}

void TitleScene::onMoveScene(kSceneType target) {
    using enum kSceneType;
    // The list holds the targets that the tap handlers pass to moveScene; a new button's target
    // belongs here too.
    leaveFor(target, {Save, Story, Gacha, Mask, Config, Ranking}, Title);
}
