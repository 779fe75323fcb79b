#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Object.h"

namespace engine {

struct HttpResponse;

/// Compares a local manifest with a remote one and downloads the files that differ. A manifest is JSON:
///
///     {"version": "2", "manifestUrl": "https://...", "versionUrl": "https://...", "packageUrl": "https://.../",
///      "assets": {"maps/hall.png": {"sha256": "...", "compressed": false}}}
///
/// The version file, which is optional, holds "version" alone. A compressed asset is served as a zip archive of one
/// entry; the hash is always that of the finished file. An update ends with its updater.
class AssetUpdater : public Object {
public:
    /// The `asset` of the progress events that are about no asset.
    static constexpr std::string_view kVersionFileId = "@version";
    static constexpr std::string_view kManifestId = "@manifest";

    struct Event {
        enum class Kind {
            NoLocalManifest,
            ManifestDownloadFailed,
            ManifestParseFailed,
            NewVersionFound,
            AlreadyUpToDate,
            Progress,
            AssetUpdated,
            AssetFailed,
            DecompressionFailed,
            UpdateFinished,
            UpdateFailed,
        };

        Kind kind;
        std::string asset;
        std::string message;
        float percent = 0;
    };

    /// The manifest that an earlier update kept in the storage folder takes the place of the one named here.
    AssetUpdater(std::string_view manifestFile, const std::string& storageFolder);

    bool hasLocalManifest() const { return local_.has_value(); }
    /// Where the assets arrive: a folder of their own inside the storage folder, which no manifest can leave.
    std::string assetFolder() const { return folder_ + "assets/"; }
    /// The custom event, of this updater alone, whose data is an `Event`.
    const std::string& eventName() const { return eventName_; }

    void update();
    /// After `UpdateFailed`, tries the assets that failed again.
    void downloadFailedAssets();
    /// Deletes the kept copies of the version file and the manifest.
    void destroyDownloadedVersion();

private:
    struct Asset {
        std::string sha256;
        bool compressed = false;
    };
    struct Manifest {
        std::string text;
        std::string version;
        std::string manifestUrl;
        std::string versionUrl;
        std::string packageUrl;
        std::map<std::string, Asset> assets;
    };

    static std::optional<Manifest> parseManifest(std::string text);

    void fetch(const std::string& url, void (AssetUpdater::*then)(const HttpResponse&));
    void onVersionFile(const HttpResponse& response);
    void onManifest(const HttpResponse& response);
    void fetchNextAsset();
    void onAsset(const HttpResponse& response);
    Event::Kind install(const std::string& name, const HttpResponse& response) const;
    void finish();
    void report(const Event& event);

    std::string folder_;
    std::string eventName_;
    std::optional<Manifest> local_;
    std::optional<Manifest> remote_;
    std::deque<std::string> waiting_;
    std::deque<std::string> failed_;
    std::size_t total_ = 0;
    bool fetching_ = false;
};

} // namespace engine
