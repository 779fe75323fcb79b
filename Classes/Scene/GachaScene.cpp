/*
 * Runs the mask draw, from the tap on the button to the return to the idle loop. onTapGacha picks
 * a mask, takes the cost, saves, and leaves the showing of the result in afterDraw_, which runs
 * when the "draw" animation ends. onTapSkip restarts that animation near its end with the same
 * callback. drawState_ guards the whole path: a draw and the way back need Idle, a skip needs
 * Drawing, and only the closing of the result popup brings Idle back.
 */
#include "Scene/GachaScene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupGacha.h"
#include "Popup/PopupInterstitial.h"
#include "Service/SoundManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"
#include "Utils/MasterUtil.h"

using Norra2dExt::CommonNativeBridge;

namespace {

constexpr auto kLayoutFile = "gacha_scene.csb";
constexpr auto kCostParam = "gachaCost";
/// The frame of "draw" at which the figure is revealed.
constexpr int kSkipFrame = 415;

// Buttons are bound under these keys, and updateGachaUI finds the draw button again by its key.
enum ButtonKey { kCloseKey, kDrawKey, kSkipKey };

} // namespace

void GachaScene::initUI() {
    SceneQuon::initUI();
    // Set before the layout is loaded, so the back key can still leave the screen if loading
    // fails.
    OnKeyBackCB = [this] { onTapBack(); };

    layout_ = addScreenLayout(kLayoutFile);
    if (!layout_) return;
    ui::setWords(layout_, {{"btn_skip/text_skip", "gacha_skip"},
                           {"node_display/description_bg/text_description", "gacha_title"},
                           {"node_display/btn_close/text_close", "back_btn"},
                           {"node_display/text_description_0", "gacha_desc_0"},
                           {"node_display/text_description_1", "gacha_desc_1"},
                           {"node_display/label_money", "gacha_money"},
                           {"node_display/label_prize", "gacha_prize"},
                           {"node_display/btn_draw/text_draw", "gacha_draw"}});
    ui::setText(layout_, "node_display/text_prize", std::to_string(gameManager->getIntParam(kCostParam)));
    initResultPopup();

    initBtn();
    bindButtonBegan(kCloseKey, layout_, "btn_close", [this] { onTapBack(); });
    bindButtonBegan(kDrawKey, layout_, "btn_draw", [this] { onTapGacha(); });
    bindButtonBegan(kSkipKey, layout_, "btn_skip", [this] { onTapSkip(); });

    show(layout_, kLayoutFile);
    engine::playAnimation(layout_, kLayoutFile, "loop", true);
    // Has to follow the binding of the buttons, because it looks up the draw button to lock or
    // unlock it.
    updateGachaUI(false);
    if (gameManager->getBeforeScene() == kSceneType::Menu) soundManager->setBGMVolume(0);
}

void GachaScene::update(float dt) {
    SceneQuon::update(dt);
    // A share of the result pays here, where the money is shown and spent.
    if (showShareReward()) updateGachaUI(false);
}

void GachaScene::initResultPopup() {
    resultPopup_ = addPopup<PopupGacha>(this, 0);
    resultPopup_->setOnHideCB([this] { onResultHidden(); });
    // The OK button puts the drawn mask on the player; the change is made in the player entity and
    // not saved here.
    resultPopup_->setOnOKCB([this](int maskId) { gameManager->editPlayerEntity().current_mask_id = maskId; });
    resultPopup_->setOnShareCB([this] { showSharePopup(CSPopupShare::kPlace::Normal); });
}

// Called wherever the money may have changed: on entry, after a share reward and after a result is
// closed. Only the last of these passes true for `withAd`.
void GachaScene::updateGachaUI(bool withAd) {
    if (canPay()) {
        getButtonQuon(kDrawKey)->unlock();
    } else {
        getButtonQuon(kDrawKey)->lock(true);
    }
    ui::setText(layout_, "node_display/text_money", std::to_string(gameManager->getPlayerEntity().mo_zeni));
    if (withAd && gameManager->isEnableInsti(kSceneType::Gacha))
        PopupInterstitial::showOn(*this, gameManager->getWordByOS("rect_id_gacha"));
}

bool GachaScene::canPay() const {
    // Exactly the cost is enough: with a cost of 100, 100 coins can pay and 99 cannot.
    return gameManager->getParam(kCostParam) <= static_cast<float>(gameManager->getPlayerEntity().mo_zeni);
}

const MaskEntity* GachaScene::drawLot() const {
    const auto appVersion = CommonNativeBridge::getAppVersion();
    // Each mask holds its lots as a count, so that the draw costs the masks and not the lots, whatever a table says.
    std::vector<std::pair<const MaskEntity*, std::uint64_t>> candidates;
    std::uint64_t lots = 0;
    for (const auto& [id, mask] : gameManager->maskMap) {
        // The count is tested before the cast, since a negative one would turn into an enormous
        // unsigned number of lots.
        if (mask.gacha_num > 0 && KTUtils::MasterUtil::isUnlockTargetAppVer(mask.gacha_ver, appVersion)) {
            candidates.emplace_back(&mask, static_cast<std::uint64_t>(mask.gacha_num));
            lots += static_cast<std::uint64_t>(mask.gacha_num);
        }
    }
    // Without this, an empty pool would make the next line divide by zero.
    if (lots == 0) return nullptr;
    std::uint64_t lot = static_cast<std::uint64_t>(std::rand()) % lots;
    // Walks the counts until the lot falls inside one. With counts 3, 1 and 2 there are 6 lots;
    // lot 4 passes the first mask and becomes 1, passes the second and becomes 0, and so lands on
    // the third.
    for (const auto& [mask, count] : candidates) {
        if (lot < count) return mask;
        lot -= count;
    }
    return nullptr;
}

void GachaScene::onTapGacha() {
    // The button's lock is not relied on alone: a second tap during a draw, or one without enough
    // money, ends here before anything is charged.
    if (drawState_ != DrawState::Idle || !canPay()) return;
    const MaskEntity* mask = drawLot();
    // With no mask to win, the tap ends before the state or the money changes.
    if (!mask) return;
    drawState_ = DrawState::Drawing;

    auto& money = gameManager->editPlayerEntity().mo_zeni;
    // A double holds any int exactly, so a large sum loses no coins in the subtraction. 500 coins
    // at a cost of 100 leave 400.
    money = static_cast<int>(static_cast<double>(money) - gameManager->getParam(kCostParam));
    gameManager->getMask(mask->id);
    // The mask first: if that write fails, or the game ends between the two, the player has lost nothing.
    if (gameManager->savePlayerMasks()) gameManager->savePlayerEntityData();

    // Keeps the id by value, so that the callback does not depend on `mask`, a local of this
    // method.
    afterDraw_ = [this, id = mask->id] { resultPopup_->show(id); };
    dressFigure(*mask);
    // Ends the idle loop, which would otherwise run on alongside the draw on the same layout.
    layout_->stopAllActions();
    engine::playAnimation(layout_, kLayoutFile, "draw", false, [this] { runCallbackOnce(afterDraw_); });
    soundManager->setBGMVolume(0);
    soundManager->playEffect("se_gacha_jingle.mp3", false);
    CommonNativeBridge::trackInAppActivity("gacha", "");
}

// The pictures are named after the wearer's csbId, as in "12_body.png" for 12. Without a wearer
// the figure stays as it was and the draw goes on.
void GachaScene::dressFigure(const MaskEntity& mask) {
    const CharaEntity* wearer = requireRecord(gameManager->charaMap, mask.mask_chara_id);
    if (!wearer) return;
    ui::setPicture(layout_, "node_bg/body", std::to_string(wearer->csbId) + "_body.png");
    ui::setPicture(layout_, "node_bg/head", std::to_string(wearer->csbId) + "_head.png");
}

void GachaScene::onTapSkip() {
    // An empty afterDraw_ means that the result has already been shown, even though the state is
    // still Drawing.
    if (drawState_ != DrawState::Drawing || !afterDraw_) return;
    drawState_ = DrawState::Skipped;
    soundManager->stopAll();

    // Drops the running animation together with its end callback; the replay below is given the
    // same one.
    layout_->stopAllActions();
    auto* timeline =
        engine::playAnimation(layout_, kLayoutFile, "draw", false, [this] { runCallbackOnce(afterDraw_); });
    if (const auto frames = timeline->framesOf("draw")) {
        // The start is capped at the animation's last frame: if it ends at 500 this plays 415 to
        // 500, and if it ends at 300 it starts at 300.
        timeline->playFrames({std::min(kSkipFrame, frames->last), frames->last}, false);
    }
}

void GachaScene::onResultHidden() {
    // From here on the player can draw again or leave, even while the "return" animation is still
    // playing.
    drawState_ = DrawState::Idle;
    engine::playAnimation(layout_, kLayoutFile, "return", false,
                          [this] { engine::playAnimation(layout_, kLayoutFile, "loop", true); });
    gameManager->savePlayerMasks();
    updateGachaUI(true);
}

void GachaScene::showSharePopup(CSPopupShare::kPlace place) {
    CSPopupShare::open(*this, place, [this] { resultPopup_->updateShareNoti(); });
}

void GachaScene::onTapBack() {
    // The close button and the back key both come through here, so neither can leave in the middle
    // of a draw.
    if (drawState_ != DrawState::Idle) return;
    // Undoes the muting done on entry from the menu and at the start of a draw.
    soundManager->setBGMVolume(gameManager->getPlayerEntity().bgm_volume);
    moveScene(gameManager->getBeforeScene());
}

void GachaScene::onMoveScene(kSceneType target) {
    leaveFor(target, {kSceneType::Menu}, kSceneType::Title);
}
