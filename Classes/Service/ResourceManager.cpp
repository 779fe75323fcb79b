/*
 * Drives one engine updater at a time and translates its events into the two custom ones.
 * updateAssets() makes the updater, subscribes onUpdateEvent() to it and starts it; from then on
 * the events steer the run, including retries and the release of the updater after success. A new
 * start goes through dropUpdater() first, which cancels the old listener along with its updater.
 */
#include "Service/ResourceManager.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Value.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Services/Files.h"

using engine::AssetUpdater;

namespace {

constexpr int kListenerPriority = 1;
constexpr int kMaxRetries = 4;

} // namespace

ResourceManager* ResourceManager::getInstance() {
    static engine::Immortal<ResourceManager> instance;
    return &*instance;
}

void ResourceManager::initUpdateManager(const std::string& manifestPath) {
    const auto& storagePath = engine::files::writablePath();
    engine::log("storage path = %s", storagePath.c_str());
    dropUpdater();
    assetsManager = engine::make<AssetUpdater>(manifestPath, storagePath);
}

void ResourceManager::updateAssets(const std::string& manifestPath) {
    initUpdateManager(manifestPath);
    if (!assetsManager->hasLocalManifest()) return engine::logError("Fail to load Local Manifest. step skipped.");

    // Subscribed before update() so that no event of the run is missed.
    updateListener = engine::events().listenWithPriority(
        kListenerPriority, assetsManager->eventName(),
        [this](const std::any& data) { onUpdateEvent(std::any_cast<const AssetUpdater::Event&>(data)); });
    assetsManager->update();
}

void ResourceManager::cacheClear(const std::string& manifestPath) {
    initUpdateManager(manifestPath);
    assetsManager->destroyDownloadedVersion();
}

// Kinds that break out of the switch post EVENT_FINISHED; those that return do not.
void ResourceManager::onUpdateEvent(const AssetUpdater::Event& event) {
    using enum AssetUpdater::Event::Kind;
    switch (event.kind) {
    case NoLocalManifest: return engine::logError("No local manifest file found, skip assets update.");
    case Progress: return reportProgress(event);
    case NewVersionFound:
    case AssetUpdated: return;

    case ManifestDownloadFailed: engine::logError("Fail to download manifest file, update skipped."); break;
    case ManifestParseFailed: engine::logError("Fail to parse manifest file, update skipped."); break;
    case AssetFailed:
    case DecompressionFailed: break;
    case AlreadyUpToDate:
    case UpdateFinished:
        engine::log("Update finished. %s", event.message.c_str());
        dropUpdater();
        break;
    case UpdateFailed:
        engine::logError("Update failed. %s", event.message.c_str());
        retryFailedAssets();
        break;
    }
    engine::events().post(EVENT_FINISHED);
}

void ResourceManager::reportProgress(const AssetUpdater::Event& event) {
    // Progress of the version file and the manifest is not passed on.
    if (event.asset == AssetUpdater::kVersionFileId || event.asset == AssetUpdater::kManifestId) return;
    engine::log("%.2f Percent", event.percent);
    engine::events().post(EVENT_PROGRESS, engine::Value(event.percent));
}

void ResourceManager::retryFailedAssets() {
    // The first four failures each start another download; the fifth gives up and sets the count
    // back to 0. Success does not reset it: two failures before a success leave two retries for
    // the next update.
    if (++failures_ <= kMaxRetries) return assetsManager->downloadFailedAssets();
    engine::logError("Reach maximum fail count, exit update process");
    failures_ = 0;
}

void ResourceManager::dropUpdater() {
    // The reference is weak, so the listener may be gone already.
    if (updateListener) updateListener->cancel();
    assetsManager = nullptr;
}
