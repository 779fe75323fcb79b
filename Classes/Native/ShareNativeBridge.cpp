/*
 * Hands texts and picture paths to the Java activity, with one Java method for each target. The
 * Run functions call the activity directly. Of the three functions that take a result callback,
 * only the one for Twitter goes on to its Run function. A finished share is reported through
 * `cbShare`, which has a callback slot of its own, apart from those result callbacks.
 */
#include "Native/ShareNativeBridge.h"

#include "Native/AppActivity.h"
#include "Utils/Callback.h"

namespace Norra2dExt {

void ShareNativeBridge::shareFacebookRun(const std::string& text, const std::string& imagePath) {
    callActivity("onShareFacebook", kTakesTwoTexts, {text, imagePath});
}

void ShareNativeBridge::shareTwitterRun(const std::string& text, const std::string& imagePath) {
    callActivity("onShareTwitter", kTakesTwoTexts, {text, imagePath});
}

void ShareNativeBridge::shareLineRun(const std::string& text, const std::string& imagePath) {
    callActivity("onShareLine", kTakesTwoTexts, {text, imagePath});
}

void ShareNativeBridge::shareInstagramRun(const std::string& imagePath) {
    callActivity("onShareInstagram", kTakesText, {imagePath});
}

void ShareNativeBridge::saveImageToPhotos(const std::string& imagePath) {
    callActivity("onSaveImageToPhotos", kTakesText, {imagePath});
}

void ShareNativeBridge::shareTwitter(const std::string& text, const std::string& imagePath,
                                     const ResultCallback& /*callback*/) {
    shareTwitterRun(text, imagePath);
}

void ShareNativeBridge::shareLine(const std::string& text, const std::string& /*imagePath*/,
                                  const ResultCallback& callback) {
    // The caller gets its own text back, and the picture path is dropped.
    runCallback(callback, true, text);
}

void ShareNativeBridge::shareInstagram(const std::string& /*imagePath*/, const ResultCallback& callback) {
    runCallback(callback, true, "");
}

void ShareNativeBridge::setCallFunc(std::function<void()> callback) {
    _func = std::move(callback);
}

void ShareNativeBridge::cbShare() {
    // A second report does nothing until `setCallFunc` has set a new callback.
    runCallbackOnce(_func);
}

} // namespace Norra2dExt
