/*
 * Shows the masks as a grid and lets an owned one be put on. The grid is built once from the
 * master data, and cells_ then keeps each mask's button so that a change of mask only restyles the
 * cells. A tap opens the popup for that mask, and the popup's OK comes back to wearMask, which
 * stores the choice in the player's data and redraws.
 */
#include "Scene/MaskScene.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Popup/PopupMask.h"
#include "Scene/InFeedAd.h"
#include "Ui/Ui.h"
#include "Utils/MasterUtil.h"

namespace {

constexpr auto kLayoutFile = "mask_scene.csb";
constexpr int kColumns = 4;
constexpr int kAlwaysOwnedMaskId = 1;

/// A cell's key is `kFirstCellKey` plus its mask's id.
enum ButtonKey { kCloseKey, kAdKey, kFirstCellKey };

} // namespace

void MaskScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] { onKeyBack(); };
    // Runs before updateMaskCells asks which masks are owned.
    gameManager->getMask(kAlwaysOwnedMaskId);

    layout_ = addScreenLayout(kLayoutFile);
    if (!layout_) return;
    ui::setWord(layout_, "btn_close/text_close", "back_btn");
    ui::setWord(layout_, "description_bg/text_description", "mask_desc");
    initBtn();
    bindButtonBegan(kCloseKey, layout_, "btn_close", [this] { onTapBack(); });
    bindButtonBegan(kAdKey, layout_, "btn_ad", onTapAd);

    maskPopup_ = addPopup<PopupMask>(this);
    maskPopup_->setOnOKCB([this](int maskId) { wearMask(maskId); });

    show(layout_, kLayoutFile);
    updateMasks();
    updateMaskCells(gameManager->getPlayerEntity().current_mask_id);
    loadNativeAd();
}

void MaskScene::updateMasks() {
    // The entries point at buttons inside the rows, so they go before the rows do.
    cells_.clear();
    auto* list = ui::require<engine::ListView>(layout_, "listview");
    if (!list) return;
    list->removeAllItems();

    const auto& masks = gameManager->maskMap;
    const auto appVersion = Norra2dExt::CommonNativeBridge::getAppVersion();
    // Nine masks give 9 / 4 + 1 = 3 rows, with room for ids 1 to 12.
    const int rowCount = static_cast<int>(masks.size()) / kColumns + 1;
    for (int rowIndex = 0; rowIndex < rowCount; ++rowIndex) {
        auto* row = ui::addRow(*list, "mask_contents_column.csb");
        for (int column = 0; column < kColumns; ++column) {
            const auto place = "btn_" + std::to_string(column);
            // Row 1, column 2 looks for id 1 * 4 + 2 + 1 = 7. A gap in the ids leaves a hidden
            // button, and the later masks keep their places.
            const auto mask = masks.find(rowIndex * kColumns + column + 1);
            if (mask != masks.end() && KTUtils::MasterUtil::isUnlockTargetAppVer(mask->second.gacha_ver, appVersion)) {
                addCell(ui::require(row, place), mask->second);
            } else {
                ui::setVisible(row, place, false);
            }
        }
    }
}

void MaskScene::addCell(engine::Node* place, const MaskEntity& mask) {
    // Mask 7 gets key 2 + 7 = 9, and the tap handler takes the 2 off again. Ids from 1 up stay
    // clear of the close and ad keys.
    const int key = kFirstCellKey + mask.id;
    bindRowButton(key, place, "btn_mask", key, [this](int tag) { onTapCell(tag - kFirstCellKey); });
    auto* button = getButton(key);
    // Only a button that was found enters cells_, which is why updateMaskCells uses the pointers
    // without a check.
    if (!button) return;

    ui::setPicture(button, "panel_thumb/thumb_mask", mask.thumb);
    cells_.push_back({mask.id, button});
}

void MaskScene::updateMaskCells(int wornMaskId) {
    for (const auto& [maskId, button] : cells_) {
        const bool owned = gameManager->isGotMask(maskId);
        const char* ownedLook = maskId == wornMaskId ? "selected" : "default";
        // Ownership comes before wearing: a mask that is not owned looks disabled even if its id
        // is the worn one.
        engine::playAnimation(button->parent(), "mask_contents.csb", owned ? ownedLook : "disabled");
        button->setEnabled(owned);
    }
}

void MaskScene::onTapCell(int maskId) {
    maskPopup_->show(maskId);
}

void MaskScene::wearMask(int maskId) {
    gameManager->editPlayerEntity().current_mask_id = maskId;
    updateMaskCells(maskId);
}

void MaskScene::loadNativeAd() {
    InFeedAd::load(*layout_, InFeedAd::kMasks);
}

void MaskScene::onTapAd() {
    Norra2dExt::AdNativeBridge::clickImp();
}

void MaskScene::onKeyBack() {
    // The back key closes an open mask popup first, and only the next press leaves the screen.
    if (!hideFirstShown({maskPopup_})) onTapBack();
}

void MaskScene::onTapBack() {
    moveScene(gameManager->getBeforeScene());
}

void MaskScene::onMoveScene(kSceneType target) {
    leaveFor(target, {kSceneType::Menu}, kSceneType::Title);
}
