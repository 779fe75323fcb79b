/*
 * Runs ResourceManager's asset update against a scripted server and a temporary folder. Each test
 * scripts the replies, calls update(), and then looks at the installed files, the request counts,
 * the log and the two events. The bundled manifest has version 1 and one asset, "old"; the
 * server's manifests have version 2, and what differs between them is what gets downloaded.
 */
#include <gmock/gmock.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Value.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Services/Files.h"
#include "Service/ResourceManager.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/SampleZip.h"
#include "Support/ScriptedServer.h"
#include "Utils/StringUtil.h"

namespace {

struct AssetUpdates : testing::Test {
    AssetUpdates() {
        // Set before any update, because downloads are installed below this path.
        engine::files::setWritablePath(folder.path());
        engine::events().listenWithPriority(1, ResourceManager::EVENT_FINISHED, [this](auto&) { ++finished; });
        engine::events().listenWithPriority(1, ResourceManager::EVENT_PROGRESS, [this](const std::any& data) {
            progress.push_back(std::any_cast<engine::Value>(data).asFloat());
        });
    }

    // All assets carry the same hash, that of the thousand letters in content. For a compressed
    // asset it belongs to the unpacked file and not to the archive.
    static std::string asset(const char* name, const char* compressed = "false") {
        return engine::formatText(R"("%s": {"sha256": "%s", "compressed": %s})", name, kSampleEntrySha256, compressed);
    }

    std::string manifest(int version, const std::string& assets) const {
        const char* shape = R"({"version": "%d", "versionUrl": "%s", "manifestUrl": "%s", "packageUrl": "%s",
                                "assets": {%s}})";
        // The package address ends in a slash and the asset's name is added to it, so "maps/new"
        // is requested as "/maps/new".
        return KTUtils::StringUtil::format(
            shape, {version, server.url("/version"), server.url("/manifest"), server.url("/"), assets});
    }

    void update() {
        ResourceManager::getInstance()->updateAssets(bundled);
        // The update goes on after updateAssets() returns; this works off its requests, so that
        // tests can check the outcome at once.
        support::finishRequests();
    }

    std::optional<std::string> installed(const std::string& name) const {
        return engine::files::read((folder.path() / "update/assets" / name).string());
    }

    const std::string content = std::string(1000, 'x');
    support::CapturedLog log;
    support::TemporaryFolder folder;
    support::ScriptedServer server;
    // Needs folder and server, so it has to be declared after them: members are initialised in the
    // order of their declaration.
    std::string bundled = folder.write("bundled.json", manifest(1, asset("old")));
    int finished = 0;
    std::vector<float> progress;
};

TEST_F(AssetUpdates, ChangedFilesAreFetchedOnceUntilTheCacheIsCleared) {
    server.answer("/version", R"({"version": "2"})");
    // "old" has the same hash in both manifests and is not fetched again. That leaves two
    // downloads, hence a progress of 50 and then 100.
    server.answer("/manifest", manifest(2, asset("old") + "," + asset("maps/new") + "," + asset("packed", "true")));
    server.answer("/maps/new", content);
    server.answer("/packed", sampleZip());

    update();
    EXPECT_EQ(installed("maps/new"), content);
    EXPECT_EQ(installed("packed"), content);
    EXPECT_EQ(server.count("/old"), 0);
    EXPECT_THAT(progress, testing::ElementsAre(50, 100));

    // Version 2 is installed by now, so the manifest is not even asked for. After cacheClear() the
    // files are fetched anew. The finished event comes in all three rounds, also when there was
    // nothing to do.
    update();
    EXPECT_EQ(server.count("/manifest"), 1);
    ResourceManager::getInstance()->cacheClear(bundled);
    update();
    EXPECT_EQ(server.count("/packed"), 2);
    EXPECT_EQ(finished, 3);
}

TEST_F(AssetUpdates, AFileThatStaysWrongIsTriedFiveTimesAndNeverInstalled) {
    // No version reply is scripted here, and the update still goes on to the manifest.
    server.answer("/manifest", manifest(2, asset("new")));
    server.answer("/new", "not what the manifest promises");
    update();
    EXPECT_EQ(server.count("/new"), 5);
    EXPECT_EQ(log.count("Reach maximum fail count, exit update process"), 1);
    EXPECT_EQ(installed("new"), std::nullopt);
}

TEST_F(AssetUpdates, UnusableManifestsEndTheUpdate) {
    update();
    EXPECT_TRUE(log.contains("Fail to download manifest file, update skipped."));
    // Each name would lead out of the asset folder: by a step up, by going down one level and up
    // two, or by an absolute path. One such name makes the whole manifest unusable.
    for (const char* escaping : {"../fennik3.db", "a/../../b", "/tmp/x"}) {
        server.answer("/manifest", manifest(2, asset(escaping)));
        update();
    }
    EXPECT_EQ(log.count("Fail to parse manifest file, update skipped."), 3);

    bundled = "missing.json";
    update();
    EXPECT_TRUE(log.contains("Fail to load Local Manifest. step skipped."));
    // Five updates ran and four reported their end, so a caller cannot count on one event for each
    // call.
    EXPECT_EQ(finished, 4);
}

} // namespace
