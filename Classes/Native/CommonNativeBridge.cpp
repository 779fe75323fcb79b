/*
 * Carries general requests to the Java activity and keeps the callbacks for its reports. Questions
 * go through `askActivity`, which yields nothing both when no answer comes and when the answer has
 * another type, so each question here has its own fallback. Commands go through `callActivity` and
 * ignore its result. Reports run whatever callback is stored when they arrive.
 */
#include "Native/CommonNativeBridge.h"

#include "Engine/Core/Log.h"
#include "Native/AppActivity.h"
#include "Popup/PopupCommonSingle.h"
#include "Utils/Callback.h"
#include "Utils/ValueMapUtil.h"

namespace Norra2dExt {
namespace {

constexpr int kMessageBoxZOrder = 999;

} // namespace

std::string CommonNativeBridge::getAppVersion() {
    return askActivity<std::string>("getVerString", "()Ljava/lang/String;").value_or("");
}

bool CommonNativeBridge::isHans() {
    const auto answer = askActivity<bool>("isHans", "()Z");
    // Only a missing answer is logged; a false from the activity is returned as it is.
    if (!answer) engine::log("Java側にメソッドがないよ");
    return answer.value_or(true);
}

bool CommonNativeBridge::isInstalledApp(const std::string& package) {
    return askActivity<bool>("isInstalledApp", "(Ljava/lang/String;)Z", {package}).value_or(false);
}

void CommonNativeBridge::openAppWithPackageName(const std::string& package) {
    callActivity("onOpenAppWithPackageName", kTakesText, {package});
}

void CommonNativeBridge::showIndicator(const std::string& text) {
    callActivity("onShowIndicator", kTakesText, {text});
}

void CommonNativeBridge::hideIndicator() {
    callActivity("onHideIndicator", kTakesNothing);
}

void CommonNativeBridge::trackInAppActivity(const std::string& name, const std::string& value) {
    callActivity("trackInAppActivity", kTakesTwoTexts, {name, value});
}

void CommonNativeBridge::trackNewUserFunnel(const std::string& name, const std::string& value) {
    callActivity("trackNewUserFunnel", kTakesTwoTexts, {name, value});
}

void CommonNativeBridge::showMsgBox(const std::string& message, std::function<void()> callback) {
    // Stored before the call, so that a report which arrives during it already finds the callback.
    _showMsgBoxCB = std::move(callback);
    callActivity("showMsg", kTakesText, {message});
}

void CommonNativeBridge::showMsgBox(const std::string& message, const std::string& closeCaption, engine::Node* parent,
                                    std::function<void()> callback) {
    // Both overloads share this slot, so a popup replaces the callback of a platform box that
    // still waits, even with an empty one.
    _showMsgBoxCB = std::move(callback);
    if (auto* popup = addPopup<PopupCommonSingle>(parent, kMessageBoxZOrder)) {
        popup->show(message, closeCaption);
    }
}

void CommonNativeBridge::setFirFirstCB(std::function<void()> callback) {
    _firFirstCB = std::move(callback);
}

void CommonNativeBridge::setFirCB(std::function<void(Others)> callback) {
    _firCB = std::move(callback);
}

void CommonNativeBridge::cbReview(int code) {
    runCallback(_func, code);
}

void CommonNativeBridge::cbShowMsgBox() {
    // One box gives one answer, so the callback is used up here, unlike those of the other
    // reports.
    runCallbackOnce(_showMsgBoxCB);
}

void CommonNativeBridge::cbFirstFIR() {
    runCallback(_firFirstCB);
}

void CommonNativeBridge::cbFIR(const std::string& name, const std::string& roomId, const std::string& x,
                               const std::string& y) {
    // The numbers arrive as text: a room id of "12" becomes 12 and one of "abc" becomes 0. The two
    // reserved fields keep their 0.
    const auto number = [](const std::string& text) { return KTUtils::numberOrZero<int>(text); };
    runCallback(_firCB, Others{name, number(roomId), number(x), number(y)});
}

} // namespace Norra2dExt
