/*
 * Calls the static native bridges directly and checks what comes back on the C++ side. The bridges
 * hold callbacks between calls, so a test sets one and then plays the platform's part by calling
 * the matching cb function.
 */
#include <gmock/gmock.h>

#include "Native/AdNativeBridge.h"
#include "Native/CommonNativeBridge.h"
#include "Native/ShareNativeBridge.h"
#include "Support/CapturedLog.h"

using namespace Norra2dExt;

namespace {

TEST(Bridges, WithoutAnActivityEveryQuestionHasItsDefault) {
    const support::CapturedLog log;
    EXPECT_EQ(CommonNativeBridge::getAppVersion(), "");
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("a.b"));
    EXPECT_TRUE(CommonNativeBridge::isHans());
    // Three questions are asked, yet a single line is expected in the log.
    EXPECT_THAT(log.lines(), testing::ElementsAre("Java側にメソッドがないよ"));
}

TEST(Bridges, CallbacksMayReplaceThemselvesWhileTheyRun) {
    std::string story;
    ShareNativeBridge::setCallFunc([&] { story += "replaced"; });
    // This callback replaces itself before it writes its '1', so its captures have to outlive the
    // replacement. A call uses the share callback up: the first run writes '1', the second '2',
    // and the third finds nothing to run.
    ShareNativeBridge::setCallFunc([&] {
        ShareNativeBridge::setCallFunc([&] { story += '2'; });
        story += '1';
    });
    for (int i = 0; i < 3; ++i) ShareNativeBridge::cbShare();

    // The string of 100 characters is read after the callback has been cleared, which works only
    // if the running callback is kept alive until it returns.
    AdNativeBridge::setNativeAdCallBack([&, mark = std::string(100, '3')](auto&, auto&, auto&) {
        AdNativeBridge::setNativeAdCallBack(nullptr);
        story += mark.back();
    });
    for (int i = 0; i < 2; ++i) AdNativeBridge::cbNativeAd("", "", "");
    EXPECT_EQ(story, "123");
}

TEST(Bridges, APositionThatIsNoNumberCountsAsZero) {
    Others other;
    CommonNativeBridge::setFirCB([&](Others reported) { other = std::move(reported); });
    // A number too large to hold counts as zero just as "x" does, and the positions that are not
    // passed stay zero.
    CommonNativeBridge::cbFIR("name", "3", "x", "99999999999999999999");
    EXPECT_THAT(other, testing::FieldsAre("name", 3, 0, 0, 0, 0));
}

TEST(Bridges, LineAndInstagramReportSuccessAtOnce) {
    std::vector<std::string> texts;
    const auto note = [&](bool succeeded, const std::string& text) { texts.push_back(succeeded ? text : "failed"); };
    ShareNativeBridge::shareLine("text", "/p", note);
    ShareNativeBridge::shareInstagram("/p", note);
    // A null callback is accepted and adds nothing to the texts.
    ShareNativeBridge::shareLine("text", "/p", nullptr);
    EXPECT_THAT(texts, testing::ElementsAre("text", ""));
}

} // namespace
