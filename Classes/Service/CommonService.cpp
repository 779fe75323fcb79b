/*
 * Looks after the clock check, share rewards, local notifications and the review prompt, keeping
 * lasting values in the player record. The clock check comes first in effect: while the game's
 * time is invalid, a finished share earns nothing and the daily mark is not reset. The review
 * methods share counters in that record, which decide whether the prompt may appear again.
 */
#include "Service/CommonService.h"

#include "Engine/Runtime/Events.h"
#include "Engine/Services/Device.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"
#include "Native/NotificationNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Popup/PopupCommon.h"
#include "Service/CustomEvents.h"
#include "Utils/TimeUtil.h"

using KTUtils::TimeUtil;
using Norra2dExt::CommonNativeBridge;

namespace {

constexpr std::int64_t kClockToleranceSeconds = 60;

GameManager& game() {
    return *GameManager::getInstance();
}

PlayerEntity& player() {
    return game().editPlayerEntity();
}

/// The mark is good for the day of `last_played_at`, so the two change together.
void setDailyShareMark(bool shared) {
    player().is_daily_shared = shared;
    player().last_played_at = TimeUtil::getNow();
}

} // namespace

void CommonService::onGetServerTime(bool ok, std::int64_t difference) {
    // Both limits are included: 60 seconds either way is valid, 61 is not.
    const bool valid = ok && difference >= -kClockToleranceSeconds && difference <= kClockToleranceSeconds;
    setValidDateTimeFlg(valid);
    // Stored before the game is told of its return, so that time read from then on can use the new
    // difference.
    TimeUtil::_diffTimeFromServer = difference;
    if (GameManager::IsInit()) game().backFromTheBackground();
    if (!valid) {
        game().setIsValidTime(false);
        // The title screen's greeting reads this flag and lowers it after showing the warning.
        game().setIsEnableShowTimePop(true);
    }
}

void CommonService::setShareIncentive(bool enable, bool daily) {
    if (!enable) return Norra2dExt::ShareNativeBridge::setCallFunc(nullptr);
    // The bridge holds a weak reference, so a pending share does not keep the service alive.
    Norra2dExt::ShareNativeBridge::setCallFunc([weak = engine::WeakRef(this), daily] {
        if (const auto self = weak.lock()) self->onShareFinished(daily);
    });
}

void CommonService::onShareFinished(bool daily) {
    if (!game().getIsValidTime()) return;
    setStartFeverFlg(true);
    if (daily) {
        // The mark is set before the event is posted, so listeners already see today's share as
        // used.
        setDailyShareMark(true);
        engine::events().post(kEventDoneDailyShare);
    }
}

void CommonService::onExecSceneTransition() {
    // With an invalid clock the date proves nothing, so the mark stays as it is.
    if (game().getIsValidTime()) resetDailyShareFlgIfNeeded();
}

void CommonService::resetDailyShareFlgIfNeeded() {
    const auto last = TimeUtil::toLocalTime(player().last_played_at);
    const auto now = TimeUtil::toLocalTime(TimeUtil::getNow());
    if (!last || !now) return;
    // A later date is larger in at least one field: from 31 December to 1 January it is the year
    // alone. The reset also moves last_played_at to now, so the next check on the same day changes
    // nothing.
    if (last->tm_year < now->tm_year || last->tm_mon < now->tm_mon || last->tm_mday < now->tm_mday) {
        setDailyShareMark(false);
    }
}

bool CommonService::checkVersionUp() {
    // Any difference counts, an older version included, and the answer stays true until
    // replaseLocalAppVersion runs.
    return CommonNativeBridge::getAppVersion() != player().old_app_ver;
}

void CommonService::replaseLocalAppVersion() {
    player().old_app_ver = CommonNativeBridge::getAppVersion();
}

void CommonService::registLocalPush() {
    if (player().enable_push == 0) return;
    int id = 0;
    for (const auto& push : game().localPushList) {
        // Ids follow the list's order from 1, so a notification's id changes if the list is
        // reordered.
        Norra2dExt::NotificationNativeBridge::registerNotificationOnce(push.time, push.text, ++id);
    }
}

void CommonService::showReviewPopupIfEnableInAlbumScene(int z, engine::Node* scene) {
    if (CommonNativeBridge::getAppVersion() == player().review_app_version) return;
    // Recorded before the prompt is tried, so the version is used up even if the prompt is
    // switched off.
    setDisableReviewPopupInThisAppVer();
    showReviewPopupIfEanble(z, scene);
}

void CommonService::showReviewPopupIfEanble(int z, engine::Node* scene) {
    setIsShowReviewPopup(false);
    auto* popup = enableReviewPopup() ? addPopup<PopupCommon>(scene, z) : nullptr;
    if (!popup) return;
    setEnableToInterruptFlg(false);

    // A strong reference keeps the service alive for as long as the popup holds these callbacks.
    const engine::Ref self(this);
    const int earlierDeclines = player().review_popup_cancel_count;
    popup->setOnOKCB([self] { self->onReviewAccepted(); });
    popup->setOnCloseCB([self, earlierDeclines] { self->onReviewDeclined(earlierDeclines); });
    popup->setOnHideCB([popup] { popup->removeFromParent(); });
    popup->show(game().getWord("review_text"), game().getWord("review_no"), game().getWord("review_ok"));
    incReviewPopupCount();
}

void CommonService::onReviewAccepted() {
    engine::device::openUrl(game().getWord("review_android_url"));
    setDisableReviewPopupInThisAppVer();
}

void CommonService::onReviewDeclined(int earlierDeclines) {
    // The first decline finds 0 earlier ones and leaves the prompt on; the second finds 1 and
    // switches it off.
    if (earlierDeclines > 0) neverReviewPopup();
    incReviewPopupCancelCount();
}

bool CommonService::enableReviewPopup() const {
    return player().enable_review_popup;
}

void CommonService::resetReview() {
    player().enable_review_popup = true;
    // Without this, a single new decline would switch the prompt off again. The version mark is
    // left alone, so the album's limit still holds.
    player().review_popup_cancel_count = 0;
}

void CommonService::neverReviewPopup() {
    player().enable_review_popup = false;
}

void CommonService::incReviewPopupCount() {
    ++player().review_popup_show_count;
}

void CommonService::incReviewPopupCancelCount() {
    ++player().review_popup_cancel_count;
}

void CommonService::setDisableReviewPopupInThisAppVer() {
    player().review_app_version = CommonNativeBridge::getAppVersion();
}
