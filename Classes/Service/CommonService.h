#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Object.h"

namespace engine {
class Node;
}

/// Small matters that span screens: the clock's validity, the share reward, the app's version, local notifications and
/// the review prompt. What must last is kept in the game state's player record; nothing here writes the database.
class CommonService : public engine::Object {
public:
    bool init() { return true; }

    /// Takes the result of a clock check. A failed one, or more than a minute's difference, makes the clock invalid for
    /// the rest of the process, and shares then earn nothing.
    void onGetServerTime(bool ok, std::int64_t difference);

    /// Arms or disarms the reward for the next finished share: it raises the start-fever flag, which the running scene
    /// pays out, and a `daily` one also uses up today's share.
    void setShareIncentive(bool enable, bool daily);
    void onExecSceneTransition();
    /// Allows another daily share once the local date has changed.
    void resetDailyShareFlgIfNeeded();

    /// Whether the installed version differs from that of the last start. It can be asked before any service exists.
    static bool checkVersionUp();
    void replaseLocalAppVersion();

    /// Schedules all local notifications, if the player allows them.
    void registLocalPush();

    /// Offers the review prompt at most once for each installed version.
    void showReviewPopupIfEnableInAlbumScene(int z, engine::Node* scene);
    /// Shows the prompt unless it is switched off, which declining it a second time does.
    void showReviewPopupIfEanble(int z, engine::Node* scene);
    bool enableReviewPopup() const;
    /// Switches the prompt on again and forgets the declines.
    void resetReview();
    void neverReviewPopup();
    void incReviewPopupCount();
    void incReviewPopupCancelCount();
    void setDisableReviewPopupInThisAppVer();

    bool isTutorialFinished() const { return true; }
    bool isFirstGettingCharaReviewTrigger(int /*charaId*/) const { return false; }
    void setGradeupShareIncentive() {}
    bool isHighLoad(float frameSeconds) const { return frameSeconds > kHighLoadSeconds; }

    const std::string& getCurrScreenName() const { return screenName_; }
    void setCurrScreenName(std::string name) { screenName_ = std::move(name); }
    bool getFirstVisitToSlotFlg() const { return firstVisitToSlot_; }
    void setFirstVisitToSlotFlg(bool on) { firstVisitToSlot_ = on; }
    bool getEnableToInterruptFlg() const { return enableToInterrupt_; }
    void setEnableToInterruptFlg(bool on) { enableToInterrupt_ = on; }
    /// Whether a share's reward is waiting to be paid.
    bool getStartFeverFlg() const { return startFever_; }
    void setStartFeverFlg(bool on) { startFever_ = on; }
    bool getAirPlaneModeFlg() const { return airPlaneMode_; }
    void setAirPlaneModeFlg(bool on) { airPlaneMode_ = on; }
    bool getIsShowReviewPopup() const { return showReviewPopup_; }
    void setIsShowReviewPopup(bool on) { showReviewPopup_ = on; }
    bool getShowPushPermitPopupFlg() const { return showPushPermitPopup_; }
    void setShowPushPermitPopupFlg(bool on) { showPushPermitPopup_ = on; }
    bool getValidDateTimeFlg() const { return validDateTime_; }
    void setValidDateTimeFlg(bool on) { validDateTime_ = on; }
    bool getInBgFlg() const { return inBackground_; }
    void setInBgFlg(bool on) { inBackground_ = on; }

private:
    static constexpr float kHighLoadSeconds = 0.05F;

    void onShareFinished(bool daily);
    void onReviewAccepted();
    void onReviewDeclined(int earlierDeclines);

    std::string screenName_ = "logo";
    bool firstVisitToSlot_ = true;
    bool enableToInterrupt_ = true;
    bool startFever_ = false;
    bool airPlaneMode_ = false;
    bool showReviewPopup_ = false;
    bool showPushPermitPopup_ = false;
    bool validDateTime_ = false;
    bool inBackground_ = false;
};
