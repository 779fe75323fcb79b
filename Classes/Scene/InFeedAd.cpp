/*
 * Keeps an advertisement strip filled from a picture file and from reports of the native side. A
 * report passes from the activity's thread to the engine's scheduler, where the texts are stored
 * and the picture is fetched; once that is written to the file, a flag lets the next update() show
 * picture and texts together. The static listener_ tells which instance owns the callback that the
 * bridge holds.
 */
#include "Scene/InFeedAd.h"

#include "Engine/Graph/Texture.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Services/Files.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Ui/Ui.h"
#include "Utils/ApiCenter.h"
#include "Utils/StringUtil.h"

using KTUtils::StringUtil;
using Norra2dExt::AdNativeBridge;

namespace {

constexpr int kTitleLength = 17;
constexpr int kDescriptionLength = 35;

/// Anything but a picture leaves the stored one alone.
bool storePicture(const std::string& path, const engine::HttpResponse& response) {
    return response.succeeded && engine::Texture::decode(response.body) && engine::files::write(path, response.body);
}

} // namespace

const InFeedAd::Placement InFeedAd::kMenu{"infeedAdMenu.png", "native_id_menu", AdNativeBridge::loadNativeAdMenu};
const InFeedAd::Placement InFeedAd::kItems{"infeedAdItem.png", "native_id_item", AdNativeBridge::loadNativeAdItem};
const InFeedAd::Placement InFeedAd::kMasks{"infeedAdMask.png", "native_id_mask", AdNativeBridge::loadNativeAdMask};

void InFeedAd::load(engine::Node& layout, const Placement& placement) {
    auto* ad = engine::create<InFeedAd>(placement);
    layout.addChild(ad);
    ad->scheduleUpdate();
    // The node must hang in the layout before this call, since showing a picture looks for its
    // widgets through parent().
    ad->loadNativeAd();
}

InFeedAd::InFeedAd(const Placement& placement)
    : placement_(placement), picturePath_(engine::files::writablePath() + placement.pictureFile) {}

void InFeedAd::loadNativeAd() {
    showStoredPicture();

    // Set before the callback is made, because the lambda copies this reference.
    listener_ = this;
    AdNativeBridge::setNativeAdCallBack(
        [weak = listener_](const std::string& url, const std::string& title, const std::string& description) {
            // The activity reports on a thread of its own.
            engine::scheduler().post([=] {
                if (weak) weak->onAdReported(url, title, description);
            });
        });

    const auto id = KTUtils::readNumber<int>(GameManager::getInstance()->getWordByOS(placement_.idWord));
    // A word that is not a number requests nothing, and the stored picture stays.
    if (id) placement_.request(std::to_string(*id));
}

void InFeedAd::onAdReported(const std::string& pictureUrl, const std::string& title, const std::string& description) {
    adTitle = title;
    adDesc = description;
    ApiCenter::getInstance()->getData(
        pictureUrl, [weak = engine::WeakRef(this), path = picturePath_](const engine::HttpResponse& response) {
            // The write comes first in the condition, so a picture that arrives after the screen
            // has gone is still kept for the next visit.
            if (storePicture(path, response) && weak) weak->isAdLoaded = true;
        });
}

void InFeedAd::update(float /*dt*/) {
    if (!std::exchange(isAdLoaded, false)) return;
    showStoredPicture();
    ui::setText(parent(), "text_PR",
                StringUtil::round(adTitle, kTitleLength) + "\n" + StringUtil::round(adDesc, kDescriptionLength));
    AdNativeBridge::trackingImpression();
}

void InFeedAd::showStoredPicture() {
    if (auto bytes = engine::files::read(picturePath_)) {
        ui::showAtLayoutWidth(parent(), "ad_infeed", engine::Texture::decode(std::move(*bytes)));
    }
}

void InFeedAd::onExit() {
    // The next screen may have registered by now; clearing without this test would cut off its
    // reports.
    if (listener_.get() == this) AdNativeBridge::setNativeAdCallBack(nullptr);
}
