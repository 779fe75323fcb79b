#pragma once

#include <string>

#include "Engine/Graph/Subscription.h"
#include "Engine/Services/AssetUpdater.h"

/// Runs updates of the asset files and tells their course through two custom events. Master data does not come this
/// way, and no screen starts an update.
class ResourceManager {
public:
    /// Its data is an `engine::Value` with the percentage.
    static constexpr auto EVENT_PROGRESS = "ResourceManager.progress";
    /// Posted at the end of an update and at each failure on the way.
    static constexpr auto EVENT_FINISHED = "ResourceManager.finished";

    static ResourceManager* getInstance();

    /// Makes a new updater for the manifest, which ends any update that is under way.
    void initUpdateManager(const std::string& manifestPath);
    void updateAssets(const std::string& manifestPath);
    /// Forgets which version earlier updates have reached.
    void cacheClear(const std::string& manifestPath);

private:
    void onUpdateEvent(const engine::AssetUpdater::Event& event);
    void reportProgress(const engine::AssetUpdater::Event& event);
    void retryFailedAssets();
    void dropUpdater();

    engine::Ref<engine::AssetUpdater> assetsManager;
    engine::WeakRef<engine::Subscription> updateListener;
    /// Carried from one update to the next.
    int failures_ = 0;
};
