/*
 * Answers static Java calls made to one class. callStatic finds the method's name in kMethods and
 * runs the function beside it, which reads its arguments by position and returns a Value, empty
 * where there is nothing to tell.
 */
#include "Hosts/Desktop/DesktopActivity.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Services/Device.h"
#include "Hosts/Desktop/MessageBox.h"
#include "Hosts/Desktop/Pictures.h"
#include "Native/AppActivity.h"
#include "Native/ShareNativeBridge.h"
#include "Settings.h"

namespace desktop {

using engine::java::Call;
using engine::java::Value;
using namespace Norra2dExt;

namespace {

// A missing argument throws in at(), and one that is not a string throws in std::get. The
// reference points into the call and must not outlive it.
const std::string& firstText(const Call& call) {
    return std::get<std::string>(call.arguments.at(0));
}

Value appVersion(DesktopActivity&, const Call&) {
    return std::string(settings::kAppVersion);
}

Value usesSimplifiedScript(DesktopActivity&, const Call&) {
    const auto locale = engine::device::localeName();
    const auto names = [&](std::string_view part) { return locale.find(part) != std::string::npos; };
    // "Hans" is tested first, so zh-Hans_HK is true despite its _HK. zh_TW is false, and a name
    // with none of the marks, such as zh_CN or en_US, is true.
    return names("Hans") || std::ranges::none_of(std::array{"Hant", "_TW", "_HK", "_MO"}, names);
}

Value hasApp(DesktopActivity&, const Call&) {
    return false;
}

Value showMessage(DesktopActivity&, const Call& call) {
    showMessageBox(firstText(call));
    return {};
}

Value playVideo(DesktopActivity& activity, const Call&) {
    activity.playVideo();
    return {};
}

Value showBanner(DesktopActivity& activity, const Call&) {
    activity.showBanner();
    return {};
}

Value share(DesktopActivity&, const Call& call) {
    // Four names in kMethods share this function, so the log takes the name from the call.
    engine::log("Activity: %s (nothing is posted)", call.method.c_str());
    // The callback goes through the scheduler instead of running inside the call that asked for
    // it.
    engine::scheduler().post(&ShareNativeBridge::cbShare);
    return {};
}

Value savePicture(DesktopActivity&, const Call& call) {
    if (const auto copy = copyToPictures(firstText(call))) {
        engine::log("Saved the picture as %s", copy->c_str());
    } else {
        // The caller gets the same empty Value as after a success; the failure shows in the log
        // alone.
        engine::logError("Cannot save the picture in %s", picturesFolder().c_str());
    }
    return {};
}

struct Method {
    std::string_view name;
    Value (*answer)(DesktopActivity&, const Call&);
};

// Names are compared exactly and the first match wins, so a second entry with the same name would
// not be reached.
constexpr std::array kMethods{
    Method{"getVerString", appVersion}, Method{"isHans", usesSimplifiedScript},
    Method{"isInstalledApp", hasApp},   Method{"showMsg", showMessage},
    Method{"showMovieAd", playVideo},   Method{"onShareFacebook", share},
    Method{"onShareInstagram", share},  Method{"onShareLine", share},
    Method{"onShareTwitter", share},    Method{"onSaveImageToPhotos", savePicture},
    Method{"initBannerAd", showBanner},
};

} // namespace

DesktopActivity::DesktopActivity(VideoCard::Clock clock) : video_(std::move(clock)) {}

std::optional<Value> DesktopActivity::callStatic(const Call& call) {
    // nullopt means that the call is for another class. An unlisted method of this class is logged
    // and still counts as answered, with an empty Value.
    if (call.className != kActivityClass) return std::nullopt;

    const auto method = std::ranges::find(kMethods, call.method, &Method::name);
    if (method != kMethods.end()) return method->answer(*this, call);
    engine::log("Activity: %s", call.method.c_str());
    return Value();
}

} // namespace desktop
