/*
 * Shows one hint of a group at a time and moves the reading position on. `updateHints` copies the
 * group's texts into `hints_`; `show` picks one by the progress in `GameManager`, and `goNextHint`
 * advances it.
 */
#include "Popup/PopupHint.h"

#include "Engine/Graph/Action.h"
#include "GameState/GameManager.h"
#include "Native/CommonNativeBridge.h"

namespace {

constexpr float kNextHintSeconds = 1;

GameManager& game() {
    return *GameManager::getInstance();
}

} // namespace

bool PopupHint::init() {
    loadCentredLayout("popup_hint.csb");
    setWord("node_popup/text_description", "popHint_desc");
    setWord("node_popup/btn_web/text_web", "popHint_web");
    setWord("node_popup/btn_watch/text_watch", "popHint_watch");
    setWord("node_popup/btn_close/text_close", "popHint_close");
    closeOnBackKey();
    return true;
}

void PopupHint::updateHints(int groupId) {
    // The current group keeps its progress, but a popup with no hints yet still loads them.
    if (groupId < 1 || (groupId == game().getCurHintId() && !hints_.empty())) return;
    std::vector<std::string> hints;
    for (const auto& [id, record] : game().hintMap) {
        if (record.eventId == groupId) hints.push_back(record.hint);
    }
    if (hints.empty()) return;
    hints_ = std::move(hints);
    game().setHintProgress(0);
    game().setCurHintId(groupId);
}

void PopupHint::show(const std::string& tag) {
    if (!beginShow()) return;
    const int progress = game().getHintProgress();
    // With three hints, only progress 0 to 2 picks one; otherwise the default text is shown.
    const bool hasHint = progress >= 0 && progress < std::ssize(hints_);
    setText("node_popup/panel_hint/hint_bg/text_hint", hasHint ? hints_[progress] : game().getWord("defHintText"));

    // Unlike the back key, the close button counts the hint as read.
    const auto closeAsRead = [this] {
        onTapClose();
        goNextHint();
    };
    playShow(
        {{"btn_close", closeAsRead}, {"btn_web", [this] { onTapSite(); }}, {"btn_watch", [this] { onTapMore(); }}});
    Norra2dExt::CommonNativeBridge::trackInAppActivity("hint", tag);
}

void PopupHint::goNextHint() {
    const int next = game().getHintProgress() + 1;
    // Three hints go 0, 1, 2 and back to 0; an empty list stays at 0.
    game().setHintProgress(next < std::ssize(hints_) ? next : 0);
}

void PopupHint::onTapSite() {
    runCallback(OnSiteCB);
}

void PopupHint::onTapMore() {
    runCallback(OnMoreCB);
    goNextHint();
    hide();
    // Runs on the popup, not on `Csb`, whose actions `play` stops. If the owner has shown it
    // meanwhile, `beginShow` drops this call.
    runAction(engine::callAfter(kNextHintSeconds, [this] { show("hint_more"); }));
}
