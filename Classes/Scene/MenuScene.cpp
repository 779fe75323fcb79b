/*
 * Builds the menu over a running game and keeps its play time ticking. Entering either builds the
 * screen at once or shows an interstitial and builds it behind that after a delay, so the frame
 * update must cope with a screen that is not there yet. Once built, the screen is filled from the
 * game state a single time; after that only the play time is refreshed. The buttons lead to other
 * scenes, to a web page or to a question about returning to the title.
 */
#include "Scene/MenuScene.h"

#include "Engine/Graph/Action.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Services/Device.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupInterstitial.h"
#include "Scene/InFeedAd.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"

namespace {

constexpr auto kLayoutFile = "menu_scene.csb";
constexpr float kSecondsBehindInterstitial = 2;
constexpr int kPartyCellZOrder = 9910;

/// A script passes the first to ask for the tutorial; the menu passes the second when it has shown it.
constexpr int kTutorialAskedEvent = 890;
// Saved when the tutorial has been shown, so the next visit finds it passed and leaves the buttons
// usable.
constexpr int kTutorialShownEvent = 891;

enum ButtonKey { kBack, kItem, kSave, kWeb, kTitle, kGacha, kMask, kWorld, kAd };

} // namespace

void MenuScene::initUI() {
    SceneQuon::initUI();
    // titlePopup_ is null until onTapTitle first needs it; with no question open, the back key
    // acts like the close button.
    OnKeyBackCB = [this] {
        if (!hideFirstShown({titlePopup_})) onTapBack();
    };
}

void MenuScene::onEnter() {
    SceneQuon::onEnter();
    if (gameManager->isEnableInsti(kSceneType::Menu)) {
        PopupInterstitial::showOn(*this, gameManager->getWordByOS("rect_id_menu"));
        // Until this fires, layout_ and playTimeText_ are still null.
        runAction(engine::callAfter(kSecondsBehindInterstitial, [this] { initMenuUI(); }));
    } else {
        initMenuUI();
    }
    // Set on both paths, without waiting for the delayed layout.
    soundManager->setBGMVolume(gameManager->getPlayerEntity().bgm_volume);
}

void MenuScene::onExit() {
    // Cancels a delayed initMenuUI that is still pending, which would otherwise build the menu in
    // a scene already left.
    stopAllActions();
    SceneQuon::onExit();
}

void MenuScene::update(float dt) {
    SceneQuon::update(dt);
    updatePlayTime(dt);
    updateEnemyInterval(dt);
    // Comes after updatePlayTime, so the text shows the time with this frame included.
    showPlayTime();
}

void MenuScene::initMenuUI() {
    layout_ = addScreenLayout(kLayoutFile, kLayoutZOrder);
    if (!layout_) return;
    showCaptions();
    // The buttons must be bound before disableBtn below, which finds them by key.
    addBtnEvent();
    updateGachaNoti();
    initCharacter();
    showCounts();
    show(layout_, kLayoutFile);
    // True once at most for a saved game: event 890 has been passed and 891 has not. Saving 891
    // first closes the condition for later visits.
    if (gameManager->isPassedEvent(kTutorialAskedEvent) && !gameManager->isPassedEvent(kTutorialShownEvent)) {
        gameManager->saveEvent(kTutorialShownEvent);
        disableBtn();
    }
    loadNativeAd();
    // From here on, update refreshes the clock; the call below fills it in without waiting for the
    // next frame.
    playTimeText_ = ui::require<engine::Text>(layout_, "info_time/text_time");
    showPlayTime();
}

void MenuScene::showCaptions() {
    ui::setWords(layout_, {{"btn_close/text_close", "back_btn"},
                           {"bg_1/label_money", "menu_money"},
                           {"info_time/label_time", "menu_time"},
                           {"info_step/label_step", "menu_step"},
                           {"info_save/label_save", "menu_save"},
                           {"info_dead/label_dead", "menu_dead"},
                           {"btn/btn_item/text_item", "menu_item"},
                           {"btn/btn_save/text_save", "menu_save"},
                           {"btn/btn_gacha/text_gacha", "menu_gacha"},
                           {"btn/btn_mask/text_mask", "menu_mask"},
                           {"btn/btn_web/text_web", "menu_web"},
                           {"btn/btn_setting/text_setting", "menu_setting"}});
}

void MenuScene::showCounts() {
    const auto showCount = [this](const char* path, int count, const char* unit) {
        // The unit word follows the number directly, so any space between them has to be part of
        // the word.
        ui::setText(layout_, path, std::to_string(count) + gameManager->getWord(unit));
    };
    ui::setText(layout_, "bg_1/text_money", std::to_string(gameManager->getPlayerEntity().mo_zeni));
    showCount("info_step/text_step", gameManager->getWalkCount(), "menu_walk_count");
    showCount("info_save/text_save", gameManager->getSaveCount(), "menu_save_count");
    showCount("info_dead/text_dead", gameManager->getDeadCount(), "menu_dead_count");
}

void MenuScene::showPlayTime() {
    // The check covers the frames before initMenuUI has run and a layout that lacks the text.
    if (playTimeText_) playTimeText_->setText(KTUtils::TimeUtil::convertPlayTime(gameManager->getPlayTime()));
}

void MenuScene::initCharacter() {
    // The leader's cell is part of the layout and also serves as the starting point for the cells
    // added below it.
    const engine::Node* leaderCell = ui::require(layout_, "chara_0");
    if (!leaderCell) return;
    const std::vector<PlayerPartyEntity> party = gameManager->getParty();
    const CharaEntity leader = gameManager->getLeader();
    fillCell(leaderCell, leader);

    engine::Vec2 position = leaderCell->position();
    for (std::size_t place = 1; place < party.size(); ++place) {
        // The leader already has a cell, so the same chara_id further down the party is passed
        // over, as are entries that are not in the member state.
        if (party[place].state != PlayerPartyEntity::kMember || party[place].chara_id == leader.id) continue;
        const CharaEntity* member = requireRecord(gameManager->charaMap, party[place].chara_id);
        if (!member) continue;
        engine::Node* cell = ui::addLayout(*layout_, "menu_chara.csb", kPartyCellZOrder);
        // Moves down only for a cell that is really added, so skipped entries leave no gap. With
        // the leader at y 500 and cells 100 high, the next two stand at 400 and 300.
        position.y -= cell->contentSize().height;
        cell->setPosition(position);
        fillCell(cell, *member);
    }
}

void MenuScene::fillCell(const engine::Node* cell, const CharaEntity& chara) const {
    ui::setName(cell, "text_name", chara.charaName);
    ui::setText(cell, "text_type", chara.charaJob);
    // Brackets and spacing are the language's own.
    const std::string level = gameManager->getWord("menu_lv");
    ui::setText(cell, "text_Lv", KTUtils::StringUtil::format(gameManager->getWord("menu_lv_format"), {level}));
    ui::setPortrait(cell, "image_chara", chara.id);
}

void MenuScene::addBtnEvent() {
    initBtn();
    bindButton(kItem, layout_, "btn_item", [this] { onTapItem(); });
    bindButton(kSave, layout_, "btn_save", [this] { onTapSave(); });
    bindButton(kBack, layout_, "btn_close", [this] { onTapBack(); });
    bindButton(kWeb, layout_, "btn_web", [this] { onTapWeb(); });
    bindButton(kGacha, layout_, "btn_gacha", [this] { onTapGacha(); });
    bindButton(kMask, layout_, "btn_mask", [this] { onTapMask(); });
    bindButton(kAd, layout_, "btn_ad", onTapAd);
    bindButton(kTitle, layout_, "btn_setting", [this] { onTapTitle(); });
    bindButton(kWorld, layout_, "btn_worldMap", [this] { onTapWorld(); });
    // Needs the binding above, since the button is looked up by its key.
    if (!gameManager->getIsEnableMap()) getButtonQuon(kWorld)->lock(true);
}

void MenuScene::disableBtn() {
    // kBack, kWorld and kAd are not in this list and keep the state they had.
    for (const ButtonKey key : {kItem, kSave, kGacha, kMask, kWeb, kTitle}) {
        if (auto* button = getButton(key)) button->setTouchEnabled(false);
    }
    engine::playAnimation(layout_, kLayoutFile, "disable");
}

void MenuScene::updateGachaNoti() {
    ui::setVisible(layout_, "btn/btn_gacha/noti_gacha", gameManager->canDrawNewMask());
}

void MenuScene::loadNativeAd() {
    InFeedAd::load(*layout_, InFeedAd::kMenu);
}

void MenuScene::onTapSave() {
    gameManager->setSaveSceneMode(SaveSceneMode::Save);
    moveScene(kSceneType::Save);
}

void MenuScene::onTapWeb() {
    engine::device::openUrl(gameManager->getWord("siteUrl"));
}

void MenuScene::onTapTitle() {
    // Hidden by this screen's back key, which the question would otherwise hold.
    ensurePopup(titlePopup_, this)->removeOnKeyBackDelegate();
    titlePopup_->show(gameManager->getWord("titlePopDesc"), gameManager->getWord("titlePopNo"),
                      gameManager->getWord("titlePopYes"));
    // The popup is kept and used again, so a second tap on the button sets its texts and this
    // callback anew.
    titlePopup_->setOnOKCB([this] { moveScene(kSceneType::Title); });
}

void MenuScene::onTapAd() {
    Norra2dExt::AdNativeBridge::clickImp();
}

void MenuScene::onMoveScene(kSceneType target) {
    using enum kSceneType;
    leaveFor(target, {Title, Item, Save, Gacha, Mask, World}, Main);
}
