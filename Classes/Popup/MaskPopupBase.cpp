/*
 * Looks up a mask and puts its picture and rarity animation into the layout.
 */
#include "Popup/MaskPopupBase.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

bool MaskPopupBase::beginShowing(int maskId, std::string_view picturePath) {
    const MaskEntity* mask = requireRecord(GameManager::getInstance()->maskMap, maskId);
    // The lookup comes first: an unknown mask must not leave the popup marked as shown.
    if (!mask || !beginShow()) return false;

    maskId_ = maskId;
    ui::setPicture(Csb, picturePath, mask->thumb);
    engine::playAnimation(ui::require(Csb, "node_popup/rare"), "mask_rare.csb", "rare_" + std::to_string(mask->rare));
    return true;
}
