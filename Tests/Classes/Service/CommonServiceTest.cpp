/*
 * Drives CommonService through server times, finished shares, version changes and review prompts,
 * and reads the results from the player's data. The fixture puts a new service into state() and
 * keeps a pointer to it. share() and review() each play one full round and return what came of it,
 * so a test is a row of such rounds with clock or version changes between them. Much of what is
 * checked is what one round leaves behind for the next.
 */
#include "Service/CommonService.h"
#include "Engine/Runtime/Events.h"
#include "Native/ShareNativeBridge.h"
#include "Support/Game.h"
#include "Utils/TimeUtil.h"

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

struct Common : support::Game {
    Common() {
        application.prepare();
        state().setCommonSvc(engine::make<CommonService>());
        // This points to the service that state() held at the start. A test that sets another one
        // must not take this for the current service.
        service = state().getCommonSvc();
    }

    static const PlayerEntity& player() { return state().getPlayerEntity(); }
    void install(const std::string& version) { activity->answers["getVerString"] = version; }

    /// Whether a finished share earned its reward.
    bool share(bool enable = true) {
        // The flag is cleared first, so that a true result can come from this share alone.
        service->setStartFeverFlg(false);
        service->setShareIncentive(true, true);
        // The second call decides: with enable false, the incentive is granted and then withdrawn
        // before the share finishes.
        service->setShareIncentive(enable, true);
        Norra2dExt::ShareNativeBridge::cbShare();
        return service->getStartFeverFlg();
    }

    /// Whether the review prompt came; if it did, it is answered with that button.
    bool review(const char* button) {
        service->showReviewPopupIfEnableInAlbumScene(9950, scene);
        settle();
        // Without a prompt nothing is tapped, and the caller gets false.
        if (!findNode(button)) return false;
        tap(button);
        settle();
        EXPECT_TRUE(scene->children().empty());
        return true;
    }

    CommonService* service = nullptr;
    engine::Scene* scene = showScene();
};

TEST_F(Common, AClockMoreThanAMinuteOffStaysInvalidAndEarnsNothing) {
    // Sixty seconds either way are still within the limit. The later answer replaces the earlier
    // one, so the time in force is 60 seconds behind.
    for (const int difference : {60, -60}) service->onGetServerTime(true, difference);
    EXPECT_TRUE(state().getIsValidTime());
    EXPECT_EQ(KTUtils::TimeUtil::getNow(), now() - 60);

    // One second past the limit in either direction is too much, and a failed request counts as
    // invalid even with a difference of 0.
    for (const auto& [ok, difference] : {std::pair{true, 61}, {true, -61}, {false, 0}}) {
        service->onGetServerTime(ok, difference);
        EXPECT_FALSE(service->getValidDateTimeFlg()) << difference;
    }
    // A good answer mends the service's own flag but not the one in state(), and that is enough to
    // keep the share from earning anything.
    service->onGetServerTime(true, 0);
    EXPECT_TRUE(service->getValidDateTimeFlg());
    EXPECT_FALSE(state().getIsValidTime());
    EXPECT_TRUE(state().getIsEnableShowTimePop());
    EXPECT_FALSE(share());
    EXPECT_FALSE(player().is_daily_shared);
}

TEST_F(Common, TheDailyShareIsUsedUpUntilTheDateChanges) {
    int events = 0;
    engine::events().listen(scene, "EVENT_CUSTOM_DONE_DAILY_SHARE", [&](auto&) { ++events; });
    skipSeconds(3 * kDay);
    // A share without the incentive earns nothing and does not use up the day: the next one is
    // still rewarded, and the single event belongs to that one.
    EXPECT_FALSE(share(false));
    EXPECT_TRUE(share());
    EXPECT_EQ(events, 1);

    service->onExecSceneTransition();
    EXPECT_TRUE(player().is_daily_shared);

    // The date has changed, but while the time counts as invalid the share stays used up. The same
    // transition with a valid time frees it and records the time of play.
    skipSeconds(2 * kDay);
    state().setIsValidTime(false);
    service->onExecSceneTransition();
    EXPECT_TRUE(player().is_daily_shared);
    state().setIsValidTime(true);
    service->onExecSceneTransition();
    EXPECT_FALSE(player().is_daily_shared);
    EXPECT_EQ(player().last_played_at, now());
}

TEST_F(Common, AShareForAServiceThatWasReplacedIsDropped) {
    // The incentive belongs to the first service. When the share finishes, another one is in
    // place, so nothing may be booked for the player.
    service->setShareIncentive(true, true);
    state().setCommonSvc(engine::make<CommonService>());
    Norra2dExt::ShareNativeBridge::cbShare();
    EXPECT_FALSE(player().is_daily_shared);
}

TEST_F(Common, AnyOtherVersionCountsAsAnUpdateUntilItIsRecorded) {
    // Each version differs from the one recorded in the pass before, be it by an added part or by
    // being empty. Being different is enough; it need not be higher.
    for (const char* version : {"1.0.0", "1.0.0.1", ""}) {
        install(version);
        EXPECT_TRUE(CommonService::checkVersionUp());
        service->replaseLocalAppVersion();
        EXPECT_FALSE(CommonService::checkVersionUp());
    }
}

TEST_F(Common, TheReviewPromptComesOnceAVersionUntilItIsDeclinedTwice) {
    state().wordMap["review_android_url"] = "https://store.invalid/fennik";
    EXPECT_TRUE(review("btn_yes"));
    EXPECT_THAT(openedUrls, testing::ElementsAre("https://store.invalid/fennik"));
    // The version has not changed since the prompt was answered, so it does not come again.
    EXPECT_FALSE(review("btn_yes"));

    // Two refusals, each under a new version, switch the prompt off. The third new version brings
    // none, yet it is still recorded as the review version.
    for (const char* version : {"102.0.0", "103.0.0"}) {
        install(version);
        EXPECT_TRUE(review("btn_no"));
    }
    install("104.0.0");
    EXPECT_FALSE(review("btn_no"));
    EXPECT_EQ(player().review_app_version, "104.0.0");

    service->resetReview();
    install("105.0.0");
    EXPECT_TRUE(review("btn_no"));
    // After the reset a single refusal is again too few to switch the prompt off.
    EXPECT_TRUE(service->enableReviewPopup());
    // One acceptance and three refusals make four. The reset does not set this count back, and the
    // calls that showed no prompt did not add to it.
    EXPECT_EQ(player().review_popup_show_count, 4);
}

TEST_F(Common, TheBackKeyNeitherDeclinesTheReviewPromptNorClosesIt) {
    service->showReviewPopupIfEnableInAlbumScene(9950, scene);
    settle();
    for (int press = 0; press < 2; ++press) {
        pressBack();
        settle();
    }
    EXPECT_TRUE(isShown("btn_no"));
    // The back key must not count as a refusal, since two of those would end the prompts for good.
    EXPECT_EQ(player().review_popup_cancel_count, 0);
    EXPECT_TRUE(player().enable_review_popup);

    tap("btn_no");
    EXPECT_EQ(player().review_popup_cancel_count, 1);
}

} // namespace
