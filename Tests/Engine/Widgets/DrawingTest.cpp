/*
 * Draws widgets on a test stage and checks single pixels, text measurements and saved captures. A
 * test builds its scene first and then asks for a frame, at the stage's own size or at a given
 * window size. The design area is 640 x 1136 with y counting upward, and frames of another size
 * are scaled from it. Two screenshots are left for a person to judge, with only the log checked.
 */
#include "Engine/Layout/Layout.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Services/Files.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Panel.h"
#include "Engine/Widgets/ProgressBar.h"
#include "Engine/Widgets/Text.h"
#include "Support/Pixels.h"
#include "Support/Stage.h"

namespace engine {
namespace {

using support::colorAt;
using Drawing = support::Stage;

constexpr Color kRed{255, 0, 0};

// Leaves two screenshots to look at.
TEST_F(Drawing, EveryWidgetInEveryLanguageAtTwoWindowSizes) {
    showScene()->addChild(
        loadLayout((support::sourceFolder() / "Tests/Engine/Widgets/Fixtures/every_widget.csb").string()));
    // The tap gives the box the focus; without it focused() would be null two lines below.
    tap("field");
    // The byte 0xFF can occur in no valid UTF-8, so this also shows that broken input logs no
    // error.
    type("灯台 \xFF");
    EditBox::focused()->setComposition("もりびとのいえ");
    screenshot("every_widget");
    screenshot("every_widget_small", 800, 600);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Drawing, AWideWindowShowsTheWholeDesignAreaAndNothingBeyond) {
    showScene()->addChild(create<Panel>(Size{2000, 568}, Skin::solid(kRed)));
    // The height decides the scale: 568 / 1136 is one half, so the frame is 320 wide and not 1000.
    // The panel's 568 design pixels become 284 rows, which makes row 283 the last red one.
    const Bitmap frame = drawStage(1000, 568);
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 568);
    EXPECT_EQ(colorAt(frame, {319, 283}), 0xFF0000U);
    EXPECT_EQ(colorAt(frame, {0, 284}), 0U);
}

TEST_F(Drawing, AListClipsItsRowsAndABarInItFillsFromTheLeft) {
    Scene* scene = showScene();
    auto* list = create<ListView>();
    scene->addChild(list);
    list->setContentSize({200, 100});
    list->setPosition({0, 100});
    auto* bar = create<ProgressBar>();
    // The bar is twice as high as the list and reaches below it, so a red pixel at y = 99 would
    // mean that it was not clipped. A quarter of its width of 200 is 50, so x = 49 is the last
    // filled column.
    bar->setContentSize({200, 200});
    bar->setFillSkin(Skin::solid(kRed));
    bar->setPercent(25);
    list->addItem(bar);

    const Bitmap frame = drawStage();
    EXPECT_EQ(colorAt(frame, {49, 100}), 0xFF0000U);
    EXPECT_EQ(colorAt(frame, {50, 100}), 0U);
    EXPECT_EQ(colorAt(frame, {49, 99}), 0U);
}

TEST_F(Drawing, ATextWithoutABoxFollowsItsWordsAndOneInABoxTellsWhetherItFits) {
    auto* text = create<Text>("灯台", Font{20});
    EXPECT_EQ(text->contentSize(), (Size{40, 25}));
    text->setText("灯台の島\n嵐");
    EXPECT_EQ(text->contentSize(), (Size{80, 50}));

    // From here on the box is fixed. At size 20 the text needs 80 x 50, too much for 60 x 30; once
    // it may shrink to 10, it needs only about 40 x 25.
    text->setContentSize({60, 30});
    EXPECT_FALSE(text->fits());
    text->setMinFontSize(10);
    EXPECT_TRUE(text->fits());
}

TEST_F(Drawing, AnEllipsisSitsOnTheBaselineInEnglishOnly) {
    EXPECT_EQ(create<Text>("Wait… no…")->layout().lines.at(0).text, "Wait... no...");
    EXPECT_EQ(create<Text>("まって…")->layout().lines.at(0).text, "まって…");
}

TEST_F(Drawing, ACaptureHoldsTheNextFrameAndIsReportedAfterIt) {
    std::map<std::string, bool> reports;
    const auto report = [&](bool succeeded, const std::string& path) { reports[path] = succeeded; };
    Scene* scene = showScene();
    captureScreen("shot.jpg", report);
    // No such folder exists, so this capture fails, and the failure too must reach the callback.
    captureScreen("missing/shot.jpg", report);
    // The panel is added after the capture was asked for, yet it must be in the picture: the frame
    // taken is the next one drawn.
    scene->addChild(create<Panel>(Size{640, 500}, Skin::solid(kWhite)));
    step();
    // The first step draws the frame; the reports come only with the second.
    EXPECT_TRUE(reports.empty());

    step();
    const std::string path = files::writablePath() + "shot.jpg";
    ASSERT_TRUE(reports.at(path));
    EXPECT_FALSE(reports.at(files::writablePath() + "missing/shot.jpg"));
    const Bitmap shot = Bitmap::decode(*files::read(path));
    // The points lie far from the panel's edge at y = 500, where JPEG would blur the colours.
    EXPECT_EQ(colorAt(shot, {320, 100}), 0xFFFFFFU);
    EXPECT_EQ(colorAt(shot, {320, 1000}), 0U);
}

} // namespace
} // namespace engine
