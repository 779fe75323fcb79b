/*
 * Adds a layout to the running scene, and again whenever a timer finds another scene running.
 * Banner owns the shared state and the timer holds it weakly, so a timer that outlasts the banner
 * does nothing.
 */
#include "Hosts/Desktop/Banner.h"

#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"

namespace desktop {

namespace {

constexpr auto kLayout = "desktop_banner.csb";
/// As high as the scenes' bottom strip, and added after it, so above it.
constexpr int kBannerZOrder = std::numeric_limits<int>::max();
constexpr auto kTimerKey = "follow";

} // namespace

struct Banner::Following {
    void followScene() {
        auto* scene = engine::director().runningScene();
        // scene_ is weak, so remembering a scene does not keep it alive.
        if (!scene || scene == scene_.get()) return;
        scene_ = scene;
        if (auto* band = engine::loadLayout(kLayout)) {
            scene->addChild(band, kBannerZOrder);
        } else {
            engine::logError("No band to stand in for the banner");
            engine::scheduler().unscheduleAll(this);
        }
    }

    bool isShown = false;
    engine::WeakRef<engine::Scene> scene_;
};

Banner::Banner() : following_(std::make_shared<Following>()) {}

void Banner::show() {
    if (std::exchange(following_->isShown, true)) return;
    const auto follow = [weak = std::weak_ptr(following_)](float) {
        if (const auto following = weak.lock()) following->followScene();
    };
    // Scheduled before the first followScene, since a layout that fails to load there unschedules
    // this timer; in the other order the timer would stay and log the error again.
    engine::scheduler().schedule(following_.get(), follow, 0, kTimerKey);
    following_->followScene();
}

} // namespace desktop
