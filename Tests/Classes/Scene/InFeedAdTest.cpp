/*
 * Tests the advertisement shown inside the menu, item and mask screens. A test opens a screen,
 * plays the platform's callback through report, and lets settle finish the download from the
 * scripted server. The result is then checked on the label, in the stored picture file and in the
 * calls that reached the activity.
 */
#include <thread>

#include "Engine/Services/Files.h"
#include "Native/AdNativeBridge.h"
#include "Support/Game.h"
#include "Support/ScriptedServer.h"

namespace {

using testing::ElementsAre;

class InFeedAds : public support::Game {
protected:
    void SetUp() override {
        loadGameData();
        newGame();
        // Takes the picture of double size if there is one, then the plain one, and otherwise an
        // empty text.
        picture = engine::files::read("banner_1@2x.png").value_or(engine::files::read("banner_1.png").value_or(""));
        server.answer("/ad", picture);
        server.answer("/junk", "no picture");
    }
    void report(const std::string& path, const std::string& title = "Title") {
        // The callback runs on a thread of its own, not on the test's. Joining it at once keeps
        // the captured references alive and makes sure the report is in before the test goes on.
        std::jthread([&] { Norra2dExt::AdNativeBridge::cbNativeAd(server.url(path), title, "Text"); }).join();
    }
    static std::optional<std::string> storedPicture(const char* file) {
        return engine::files::read(engine::files::writablePath() + file);
    }

    support::ScriptedServer server;
    std::string picture;
};

TEST_F(InFeedAds, EachScreenShowsKeepsAndReportsItsOwn) {
    for (const auto& [scene, file] : {std::pair{kSceneType::Menu, "infeedAdMenu.png"},
                                      {kSceneType::Item, "infeedAdItem.png"},
                                      {kSceneType::Mask, "infeedAdMask.png"}}) {
        open(scene);
        // Measured before the advertisement comes, for the comparison after the tap.
        const auto frame = node("ad_infeed").bounds();
        report("/ad", "123456789012345678");
        settle();
        // The title of 18 characters is cut to 17 and an ellipsis.
        EXPECT_EQ(textOf("text_PR"), "12345678901234567…\nText");
        EXPECT_TRUE(storedPicture(file) == picture) << file;
        tap("btn_ad");

        open(scene);
        EXPECT_NEAR(node("ad_infeed").bounds().width, frame.width, 0.1);
        // After the tap the reopened screen keeps the width of the frame but gives it less than
        // half the height.
        EXPECT_LT(node("ad_infeed").bounds().height, frame.height / 2);
    }
    EXPECT_EQ(activity->count("clickImp"), 3);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(InFeedAds, OnlyAPictureReplacesTheStoredOne) {
    open(kSceneType::Item);
    report("/ad", "First");
    settle();
    // One path answers with bytes that are no picture, the other has no answer set up. Both must
    // leave the first file and the first text.
    for (const char* path : {"/junk", "/missing"}) {
        report(path);
        settle();
    }
    EXPECT_TRUE(storedPicture("infeedAdItem.png") == picture);
    EXPECT_EQ(textOf("text_PR"), "First\nText");
}

TEST_F(InFeedAds, TheIdIsRequestedAsAPlainNumberOrNotAtAll) {
    // The first id is read as 7, without its blank, zeros and trailing letter. The second holds no
    // number, so there is one request in all.
    for (const char* id : {" 007x", "none"}) {
        state().wordMap["native_id_item_android"] = id;
        open(kSceneType::Item);
    }
    EXPECT_THAT(activity->argumentsOf("loadNativeAd"), ElementsAre(ElementsAre(engine::java::Value(std::string("7")))));
}

TEST_F(InFeedAds, ALeavingScreenSilencesOnlyItsOwnAdvertisement) {
    open(kSceneType::Menu);
    tapWhenReady("btn_item");
    ASSERT_TRUE(reaches(kSceneType::Item));
    // The menu has gone by now, and its going must not have cut off the item screen's callback.
    report("/ad");
    settle();
    EXPECT_EQ(textOf("text_PR"), "Title\nText");

    showScene();
    report("/ad");
    settle();
    // Still the one download from before: the second report found no screen to serve.
    EXPECT_EQ(server.count("/ad"), 1);
}

} // namespace
