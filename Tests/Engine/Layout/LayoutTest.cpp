/*
 * Writes small XML layouts to disk, loads them back into node trees and checks the nodes and the
 * log, first for the markup and then for the timelines played on it. The timeline tests share one
 * layout with two animations on a single frame axis, and move time only by step(), so each
 * expected position is plain interpolation. Callbacks bump a counter or fill a list, which shows
 * in which frame something ended.
 */
#include "Engine/Layout/Layout.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Support/Stage.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using Layouts = support::Stage;

// Three files feed each other: screen nests hero, and hero includes figure with its own value for
// who, which beats the default that figure sets.
TEST_F(Layouts, ShareStylesTemplatesAndWholeFiles) {
    const auto figure = writeLayout("figure", R"(<layout size="48 96" play="idle"><set who="nobody"/>
        <text name="label" text="{who}" at="50% 100%"/>
        <animation name="idle"><track node="label" rotation="5"/></animation></layout>)");
    const auto hero = writeLayout("hero", "<layout><include file='" + figure + "' who='Wren'/></layout>");
    add(loadLayout(writeLayout("screen", R"(<layout><include file="ui"/>
        <repeat count="2" from="1" step="0 -100">
          <labelled-button name="btn_{i}" label="text_{i}" at="10 500" size="300 90"><node name="badge"/></labelled-button>
        </repeat>
        <nest name="hero" file=")" + hero + R"(" at="5 5"/></layout>)")));

    // The second copy is shifted by one step: 500 - 100 = 400. Its label sits at half of 300 by
    // 90, so at (150, 45).
    EXPECT_EQ(node<Button>("btn_2").position(), (Vec2{10, 400}));
    EXPECT_EQ(node("btn_2/text_2").position(), (Vec2{150, 45}));
    EXPECT_TRUE(isShown("btn_1/badge"));
    EXPECT_EQ(textOf("hero/label"), "Wren");
    // Percentages count against the size of figure, 48 by 96, although two other files lie between
    // it and the screen.
    EXPECT_EQ(node("hero/label").position(), (Vec2{24, 96}));
    EXPECT_EQ(node("hero/label").rotation(), 5);
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

TEST_F(Layouts, ABadOneIsNullAndNamesItsLine) {
    const char* faults[] = {
        "<node></nod>",
        "<nodee/>",
        "<node att='1 2'/>",
        "<node at='1 x'/>",
        "<node style='none'/>",
        "<text text='{none}'/>",
        "<include file='none'/>",
        "<nest file='none'/>",
        "<template name='loop'><loop/></template><loop/>",
        "<repeat count='999'><repeat count='999'><node/></repeat></repeat>",
        "<animation name='a'><track x='5:0 2:1'/></animation>",
    };
    int number = 0;
    for (const std::string fault : faults) {
        const auto name = "bad" + std::to_string(++number);
        // The two line breaks put the fault on the third line, which the log must name along with
        // the file.
        EXPECT_EQ(loadLayout(writeLayout(name, "<layout>\n\n" + fault + "</layout>")), nullptr) << fault;
        EXPECT_TRUE(log.contains(name + ".xml:3: ")) << fault;
    }
    EXPECT_EQ(loadLayout("none.csb"), nullptr);
}

class Timelines : public support::Stage {
protected:
    Timeline* run() { return root->runAction(create<Timeline>(file)); }

    // From frame 0 to 10 box moves 10 to the right and 5 up per frame. The track also names a node
    // that does not exist, which must not keep box from moving.
    const std::string file = writeLayout("box", R"(<layout><node name="box" at="-1 -1"/>
        <animation name="slide" frames="10"><track node="box missing" at="0:100,0 10:200,50"/>
          <event frame="0" node="box" text="first"/><event frame="3" text="a"/><event frame="4" text="b"/></animation>
        <animation name="left"><track node="box" x="-30"/></animation></layout>)");
    // The initialisers build on each other, so file, root and box have to stay declared in this
    // order.
    Node* root = add(loadLayout(file));
    Node* box = root->find("box");
    int ends = 0;
    const std::function<void()> countEnd = [this] { ++ends; };
};

TEST_F(Timelines, WriteTheFirstFrameAtOnceAndHoldTheLast) {
    run();
    step();
    // A timeline that runs but was told to play nothing leaves the node where the layout put it.
    EXPECT_EQ(box->position(), (Vec2{-1, -1}));

    playAnimation(root, file, "slide", false, countEnd);
    EXPECT_EQ(box->position(), (Vec2{100, 0}));
    step(9);
    EXPECT_EQ(ends, 0);
    step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(box->position(), (Vec2{200, 50}));

    // Once the animation has ended it writes no more, so a position set by hand stays.
    box->setPositionX(0);
    step(20);
    EXPECT_EQ(box->position().x, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(root->actionCount(), 0);
}

TEST_F(Timelines, TheLastFrameCallbackFiresAtEveryPassButNeverInsidePlayOrAfterAStop) {
    // The Ref keeps the timeline for the later plays, whatever the root does with a finished
    // action.
    const Ref timeline(run());
    timeline->setLastFrameCallback(countEnd);
    timeline->play("left", false);
    EXPECT_EQ(ends, 0);
    step(5);
    EXPECT_EQ(ends, 1);

    timeline->play("slide", true);
    step(39);
    timeline->stop();
    step(20);
    // One end from left and three passes of slide within 39 steps; the 20 steps after stop() add
    // none.
    EXPECT_EQ(ends, 4);

    EXPECT_FALSE(timeline->play("unknown", false));
    step(5);
    EXPECT_EQ(ends, 4);
}

TEST_F(Timelines, ALaterPlayTakesOnlyThePropertiesThatItKeys) {
    const Ref slide(playAnimation(root, file, "slide", false, countEnd));
    playAnimation(root, file, "left");
    step(10);
    // Only x passes to left. Slide still drives y to 50 and still reports its end.
    EXPECT_EQ(box->position(), (Vec2{-30, 50}));
    EXPECT_EQ(ends, 1);

    slide->play("slide", false);
    step(5);
    // Playing slide again takes x back: halfway, at frame 5, it is 150.
    EXPECT_EQ(box->position(), (Vec2{150, 25}));
}

TEST_F(Timelines, AFreshLoopEveryFrameDoesNotPileUp) {
    for (int frame = 0; frame < 100; ++frame) {
        playAnimation(root, file, "slide", true);
        step();
    }
    EXPECT_LE(root->actionCount(), 2);
}

TEST_F(Timelines, SkipNoEventAtAnySpeedAndMayRemoveTheirNodeAtTheEnd) {
    std::vector<std::string> heard;
    auto* timeline = playAnimation(root, file, "slide", false, [&] { root->removeFromParent(); });
    // At seven frames a step the first step jumps from 0 to 7, over the events at 3 and 4, and the
    // second runs past the end at 10.
    timeline->setTimeSpeed(7);
    timeline->setEventCallback([&](const auto& node, const auto& text) { heard.push_back(node + ':' + text); });
    const WeakRef watched(root);
    step(3);
    EXPECT_THAT(heard, ElementsAre("box:first", ":a", ":b"));
    EXPECT_FALSE(watched);
}

TEST_F(Timelines, PlayRangesOfTheFrameAxis) {
    const Ref timeline(run());
    // Slide takes frames 0 to 10, so the next animation starts at 11.
    EXPECT_EQ(timeline->framesOf("left")->first, 11);
    timeline->gotoFrameAndPause(2);
    step(3);
    EXPECT_EQ(box->position().x, 120);

    // The range runs across the border of the two animations: x is taken over by left at frame 11,
    // while y keeps the last value of slide.
    timeline->playFrames({8, 11}, false);
    step(3);
    EXPECT_EQ(box->position(), (Vec2{-30, 50}));
}

} // namespace
