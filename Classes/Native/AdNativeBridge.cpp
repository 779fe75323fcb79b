/*
 * Passes advertisement requests to the Java activity by method name and JNI signature, and holds
 * the two callbacks that its reports run. Requests drop the result of the call, so the caller
 * learns nothing from them directly. Reports enter through `cbAd` and `cbNativeAd`, which pass
 * their values on unchanged.
 */
#include "Native/AdNativeBridge.h"

#include "Native/AppActivity.h"
#include "Utils/Callback.h"

namespace Norra2dExt {

void AdNativeBridge::initMovieAd(const std::string& id) {
    callActivity("initVideoAd", kTakesText, {id});
}

void AdNativeBridge::showMovieAd() {
    callActivity("showMovieAd", kTakesNothing);
}

void AdNativeBridge::showInterstitial(const std::string& placement) {
    callActivity("showInterstitial", kTakesText, {placement});
}

void AdNativeBridge::hideInterstitial() {
    callActivity("hideInterstitial", kTakesNothing);
}

void AdNativeBridge::showRectangle() {
    callActivity("showRectangle", kTakesNothing);
}

void AdNativeBridge::hideRectangle() {
    callActivity("hideRectangle", kTakesNothing);
}

void AdNativeBridge::initBannerAd(const std::string& id, int interval) {
    // The list must match the signature in order and type: first the text, then the int.
    callActivity("initBannerAd", "(Ljava/lang/String;I)V", {id, interval});
}

void AdNativeBridge::loadNativeAd(const std::string& id) {
    callActivity("loadNativeAd", kTakesText, {id});
}

void AdNativeBridge::clickImp() {
    callActivity("clickImp", kTakesNothing);
}

void AdNativeBridge::setAdCallBack(AdCallback callback) {
    _adCB = std::move(callback);
}

void AdNativeBridge::setNativeAdCallBack(NativeAdCallback callback) {
    _nativeAdCB = std::move(callback);
}

void AdNativeBridge::cbAd(int code) {
    // The callback is not used up, so one that was set before a video can receive 100, 101 and 103
    // in turn.
    runCallback(_adCB, code);
}

void AdNativeBridge::cbNativeAd(const std::string& pictureUrl, const std::string& title,
                                const std::string& description) {
    runCallback(_nativeAdCB, pictureUrl, title, description);
}

} // namespace Norra2dExt
