/*
 * Brings downloaded assets up to date in a chain of HTTP requests, one at a time, each answered by
 * a member function that starts the next. `update` goes from the version file, if there is one, to
 * the manifest, then through `waiting_` asset by asset, and ends in `finish`. `local_` describes
 * what is installed and `remote_` what is being fetched; the second replaces the first only when
 * no asset is left in `failed_` and the manifest has been written. Listeners follow all this
 * through events posted under the updater's own name.
 */
#include "Engine/Services/AssetUpdater.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Services/Files.h"
#include "Engine/Services/Http.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/Zip.h"

namespace engine {
namespace {

using Kind = AssetUpdater::Event::Kind;

constexpr auto kKeptManifest = "manifest.json";
constexpr auto kKeptVersionFile = "version.json";
constexpr float kComplete = 100;

// Without such a text member the answer is empty, so callers have one case to test instead of a
// null pointer.
std::string textMember(const picojson::value& value, const std::string& name) {
    const auto* text = json::member<std::string>(value, name);
    return text ? *text : std::string();
}

// Accepts "maps/hall.png". Refuses "/maps/hall.png" as absolute, "maps/" for lack of a file name,
// and any path with a ".." part, even "a/../b", which would end up inside. A NUL is refused
// because C file functions would cut the name there.
bool staysInFolder(const std::string& name) {
    const std::filesystem::path path(name);
    return path.is_relative() && path.has_filename() && name.find('\0') == std::string::npos &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    std::string hex;
    // Two lowercase digits a byte, so 10 becomes "0a". The comparison in `install` is exact: a
    // manifest with uppercase hashes would match nothing.
    for (const unsigned char byte : digest) hex += formatText("%02x", byte);
    return hex;
}

} // namespace

AssetUpdater::AssetUpdater(std::string_view manifestFile, const std::string& storageFolder)
    : folder_(std::filesystem::path(storageFolder) / "update/") {
    // Counts the updaters made so far, so that no two share an event name.
    static int updaters = 0;
    eventName_ = formatText("engine.assetUpdater.%d", ++updaters);

    local_ = parseManifest(files::read(folder_ + kKeptManifest).value_or(""));
    // Also the way out when a kept manifest exists but does not parse.
    if (!local_) local_ = parseManifest(files::read(manifestFile).value_or(""));
}

std::optional<AssetUpdater::Manifest> AssetUpdater::parseManifest(std::string text) {
    const auto root = json::parse(text);
    const auto* assets = json::member<picojson::object>(root, "assets");
    // The text may be moved here because `root` has already been parsed from it. It is kept word
    // for word for `finish` to write.
    Manifest manifest{std::move(text), textMember(root, "version"), textMember(root, "manifestUrl"),
                      textMember(root, "versionUrl"), textMember(root, "packageUrl")};
    // The URLs are not checked here. An empty `versionUrl` is valid and makes `update` skip the
    // version file.
    if (!assets || manifest.version.empty()) return std::nullopt;

    for (const auto& [name, entry] : *assets) {
        // A single bad name rejects the whole manifest, so later code can append names to the
        // asset folder without checking them again.
        if (!staysInFolder(name)) return std::nullopt;
        const auto* compressed = json::member<bool>(entry, "compressed");
        manifest.assets[name] = {textMember(entry, "sha256"), compressed && *compressed};
    }
    return manifest;
}

void AssetUpdater::update() {
    if (fetching_) return;
    if (!local_) {
        report({Kind::NoLocalManifest});
    } else if (local_->versionUrl.empty()) {
        fetch(local_->manifestUrl, &AssetUpdater::onManifest);
    } else {
        fetch(local_->versionUrl, &AssetUpdater::onVersionFile);
    }
}

void AssetUpdater::downloadFailedAssets() {
    if (fetching_ || !remote_) return;
    // `total_` is left alone, so the percentage carries on: with 8 of 10 installed before, the
    // first success here reports 90. If nothing had failed and only the manifest could not be
    // written, this leads straight back to `finish`, which tries that again.
    waiting_ = std::exchange(failed_, {});
    fetchNextAsset();
}

// Touches the disk only. `local_` stays in memory, and the downloaded assets stay in their folder,
// so the effect shows when the next updater is constructed.
void AssetUpdater::destroyDownloadedVersion() {
    files::remove(folder_ + kKeptVersionFile);
    files::remove(folder_ + kKeptManifest);
}

void AssetUpdater::fetch(const std::string& url, void (AssetUpdater::*then)(const HttpResponse&)) {
    const auto request = make<HttpRequest>();
    request->url = url;
    request->callback = [weak = WeakRef(this), then](const HttpResponse& response) {
        // Held for the whole step: a listener may let go of the updater inside its event.
        if (const auto self = weak.lock()) {
            // Cleared before the step runs, because `fetchNextAsset` does nothing while a request
            // is marked as under way.
            self->fetching_ = false;
            (self.get()->*then)(response);
        }
    };
    fetching_ = true;
    HttpClient::getInstance().send(request);
}

void AssetUpdater::onVersionFile(const HttpResponse& response) {
    // The version file is only a short cut: without a usable one the manifest decides.
    const auto version = response.succeeded ? textMember(json::parse(response.body), "version") : std::string();
    if (!version.empty()) {
        files::write(folder_ + kKeptVersionFile, response.body);
        report({.kind = Kind::Progress, .asset = std::string(kVersionFileId), .percent = kComplete});
    }
    // A failed download leaves `version` empty, which never equals the local one, since
    // `parseManifest` refuses an empty version. The manifest is then fetched.
    if (version == local_->version) return report({.kind = Kind::AlreadyUpToDate, .message = version});
    fetch(local_->manifestUrl, &AssetUpdater::onManifest);
}

void AssetUpdater::onManifest(const HttpResponse& response) {
    if (!response.succeeded) return report({.kind = Kind::ManifestDownloadFailed, .message = response.error});
    report({.kind = Kind::Progress, .asset = std::string(kManifestId), .percent = kComplete});

    remote_ = parseManifest(response.body);
    if (!remote_) return report({Kind::ManifestParseFailed});
    if (remote_->version == local_->version) return report({.kind = Kind::AlreadyUpToDate, .message = local_->version});

    // An earlier update that failed may have left names behind.
    failed_.clear();
    waiting_.clear();
    for (const auto& [name, asset] : remote_->assets) {
        const auto known = local_->assets.find(name);
        // Compares manifest with manifest, not with the files on disk. A change of `compressed`
        // alone causes no download, as the hash is that of the unpacked file.
        if (known == local_->assets.end() || known->second.sha256 != asset.sha256) waiting_.push_back(name);
    }
    total_ = waiting_.size();
    report({.kind = Kind::NewVersionFound, .message = remote_->version});
    fetchNextAsset();
}

void AssetUpdater::fetchNextAsset() {
    // A listener may have started a request from inside the event just reported; a second must not
    // run beside it.
    if (fetching_) return;
    // Also reached at once when no hash differs: the new manifest is still kept.
    if (waiting_.empty()) return finish();
    fetch(remote_->packageUrl + waiting_.front(), &AssetUpdater::onAsset);
}

void AssetUpdater::onAsset(const HttpResponse& response) {
    // A copy, because the next line destroys the element.
    const auto name = waiting_.front();
    waiting_.pop_front();

    const auto outcome = install(name, response);
    if (outcome == Kind::AssetUpdated) {
        // Failed assets do not count as done. With a total of 4, one waiting and one failed, 2 are
        // done and the event says 50 percent.
        const auto done = static_cast<float>(total_ - waiting_.size() - failed_.size());
        report({.kind = Kind::Progress, .asset = name, .percent = kComplete * done / static_cast<float>(total_)});
    } else {
        failed_.push_back(name);
    }
    report({outcome, name, response.error});
    fetchNextAsset();
}

Kind AssetUpdater::install(const std::string& name, const HttpResponse& response) const {
    if (!response.succeeded) return Kind::AssetFailed;

    const auto& asset = remote_->assets.at(name);
    const auto bytes = asset.compressed ? zip::readFirstEntry(response.body) : response.body;
    if (!bytes) return Kind::DecompressionFailed;
    // The hash is checked before anything is written, so a damaged download leaves the file
    // already in place as it was.
    const bool stored = sha256(*bytes) == asset.sha256 && files::write(assetFolder() + name, *bytes);
    return stored ? Kind::AssetUpdated : Kind::AssetFailed;
}

void AssetUpdater::finish() {
    // The manifest is not kept while an asset is missing. A later `update` therefore still
    // compares with the old one and fetches everything that differs from it.
    if (!failed_.empty()) {
        return report({.kind = Kind::UpdateFailed, .message = formatText("%zu assets failed", failed_.size())});
    }
    // Written after all the assets, since a kept manifest vouches for files that are already
    // stored.
    if (!files::write(folder_ + kKeptManifest, remote_->text)) {
        return report({.kind = Kind::UpdateFailed, .message = "The manifest could not be kept"});
    }
    local_ = std::exchange(remote_, std::nullopt);
    report({.kind = Kind::UpdateFinished, .message = local_->version});
}

void AssetUpdater::report(const Event& event) {
    // Keeps the updater alive until the post returns, also when `update` was called directly and
    // not through the callback in `fetch`.
    const Ref self(this);
    events().post(eventName_, event);
}

} // namespace engine
