/*
 * Pins down the order in which a frame does its work, and what happens when callbacks change
 * scenes, nodes or listeners in the middle of it. Scenes and listeners append short texts to one
 * shared list; a test triggers something, lets frames run and compares the list, which take()
 * empties each time. Because ElementsAre compares the whole list, a hook that fires too often or
 * too early fails a test as surely as one that is missing. The helpers that press or tap run
 * frames themselves, so many tests need no step() of their own.
 */
#include "Engine/Runtime/Director.h"

#include "Engine/Graph/Action.h"
#include "Engine/Graph/Sprite.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Scheduler.h"
#include "Support/Stage.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using Notes = std::vector<std::string>;

/// Writes down its hooks.
class Witness : public Scene {
public:
    Witness(Notes& notes, std::string_view name) : notes_(notes) { setName(name); }

    void onEnter() override {
        note("enter");
        // Runs after the note, so whatever it asks for shows up behind "enter" in the list.
        if (whenEntering) whenEntering();
    }
    void onEnterTransitionFinished() override { note("entered"); }
    void onExitTransitionStarted() override { note("leaving"); }
    void onExit() override { note("exit"); }
    void update(float) override { note("update"); }

    std::function<void()> whenEntering;

private:
    void note(const char* hook) { notes_.push_back(name() + ' ' + hook); }

    // Borrowed from the fixture; a scene that is still alive writes here when it exits, so the
    // list has to outlive it.
    Notes& notes_;
};

class Frames : public support::Stage {
protected:
    ~Frames() override { director().shutDown(); } // While the notes are still there.

    Witness* witness(std::string_view name) { return create<Witness>(notes, name); }
    // Accepts any arguments, so that one helper serves timers, actions, posted calls, keys and
    // events alike. The text is copied into the callback, which often runs after the caller's
    // string is gone.
    auto note(std::string text) {
        return [this, text](auto&&...) { notes.push_back(text); };
    }
    // Empties the list as well, so the next expectation sees only what happened since.
    Notes take() { return std::exchange(notes, {}); }

    // The value that began returns decides whether the node claims the touch, and so whether it
    // hears the end of it. Name and flags are captured by value because the callbacks outlive this
    // call.
    void listen(Node* node, const std::string& name, bool claims, bool swallows = false) {
        const auto began = [=, this](const Touch&) {
            notes.push_back(name);
            return claims;
        };
        input().listenToTouches(node, {.began = began,
                                       .ended = note(name + " ended"),
                                       .cancelled = note(name + " cancelled"),
                                       .swallows = [=] { return swallows; }});
    }

    Notes notes;
};

TEST_F(Frames, RunInputActionsUpdatesTimersTheQueueAndThenTheSceneChange) {
    auto* scene = showScene(witness("old"));
    auto* actor = add(witness("actor"));
    // Hidden on purpose: its update must still come.
    actor->setVisible(false);
    take();

    // Asked for in the opposite order.
    scheduler().post([&] {
        notes.push_back("posted");
        scheduler().post(note("posted meanwhile"));
        director().replaceScene(witness("new"), 1);
    });
    scene->scheduleOnce(note("timer"), 0);
    scene->scheduleUpdate();
    actor->scheduleUpdate();
    scene->runAction(call(note("action")));
    input().listenToKeyReleases(scene, note("key"));
    // Registering alone runs nothing, not even the timer with a delay of 0.
    EXPECT_THAT(notes, IsEmpty());

    pressBack();
    // What a posted call posts in turn is absent here and comes only in the next frame; otherwise
    // a call that posts itself again would never let the frame end. The scene change comes last,
    // after the posted call that asked for it.
    EXPECT_THAT(take(), ElementsAre("key", "action", "old update", "actor update", "timer", "posted", "old leaving",
                                    "actor leaving", "new enter"));
    step();
    EXPECT_THAT(take(), testing::Contains("posted meanwhile"));
}

TEST_F(Frames, AFadeEndsWithTheOldScenesExitBeforeTheNewOnesFinishAndTakesNoInput) {
    const WeakRef old(showScene(witness("old")));
    EXPECT_THAT(take(), ElementsAre("old enter", "old entered"));

    auto* next = witness("new");
    next->runAction(call(note("new acts")));
    listen(next, "touch", true);
    director().replaceScene(witness("overruled"), 0.2F);
    // The second request replaces the first before either takes effect, so "overruled" never
    // enters.
    director().replaceScene(next, 0.2F);
    tapAt({1, 1});
    // At sixty frames a second a fade of 0.2 seconds takes twelve frames. These steps stop just
    // short of its end, and the single one below completes it.
    step(10);
    // The new scene's actions already run during the fade, but the tap leaves no trace.
    EXPECT_THAT(take(), ElementsAre("old leaving", "new enter", "new acts"));

    step();
    EXPECT_THAT(take(), ElementsAre("old exit", "new entered"));
    // Nothing holds the old scene once it has left; the weak reference shows that it is gone.
    EXPECT_FALSE(old);
    tapAt({1, 1});
    EXPECT_THAT(take(), ElementsAre("touch", "touch ended"));
}

TEST_F(Frames, AChangeAskedFromAnEnterHookFollowsThatFade) {
    showScene();
    auto* second = witness("second");
    // Asked in the middle of the change to this very scene. The request must wait until second has
    // finished entering, or its hooks would be interleaved with those of third.
    second->whenEntering = [&] { director().replaceScene(witness("third"), 0.1F); };
    director().replaceScene(second, 0.1F);
    wait(1);
    EXPECT_THAT(take(), ElementsAre("second enter", "second entered", "second leaving", "third enter", "second exit",
                                    "third entered"));
}

TEST_F(Frames, TouchesGoTopNodeFirstUntilOneSwallowsAndOnlyClaimersHearTheEnd) {
    listen(showScene(), "scene", true);
    listen(add(create<Node>(), 5), "high", false);
    auto* early = add(create<Node>());
    listen(early, "early", true, true);
    listen(add(create<Node>()), "late", true);

    tapAt({1, 1});
    // Among nodes of equal order the one added later is on top, so late comes before early. Early
    // swallows the touch and the scene beneath hears nothing; high did not claim it and gets no
    // end.
    EXPECT_THAT(take(), ElementsAre("high", "late", "early", "late ended", "early ended"));

    // A negative order puts the node behind its own parent, so the scene now hears the touch first
    // and early can no longer keep it away. Having left the tree before the release, early gets no
    // end.
    early->setZOrder(-1);
    press({1, 1});
    early->removeFromParent();
    release();
    EXPECT_THAT(take(), ElementsAre("high", "late", "scene", "early", "late ended", "scene ended"));
}

TEST_F(Frames, ATouchThatEndsInTheFrameOfItsStartEndsInTheNextWithAllThatCameAfterIt) {
    auto* scene = showScene();
    // Reads the frame count when the callback runs, not when it is made.
    const auto noteFrame = [this](std::string what) {
        return [this, what](auto&&...) { notes.push_back(what + ' ' + std::to_string(director().frameCount())); };
    };
    // Touches left of x = 0 are refused: they note their beginning, but return false and so must
    // not get an end.
    input().listenToTouches(scene,
                            {.began = [&](const Touch& touch) { return noteFrame("began")(), touch.location.x > 0; },
                             .moved = noteFrame("moved"),
                             .ended = noteFrame("ended"),
                             .cancelled = noteFrame("cancelled")});
    input().listenToKeyReleases(scene, noteFrame("back"));
    const std::uint64_t first = director().frameCount();

    // A quick drag, a quick tap, a refused one, then the back key: all come before one frame.
    input().touch(TouchPhase::Began, {1, 1});
    input().touch(TouchPhase::Moved, {9, 1});
    input().touch(TouchPhase::Ended, {9, 1});
    input().touch(TouchPhase::Began, {5, 5});
    input().touch(TouchPhase::Ended, {5, 5});
    input().touch(TouchPhase::Began, {-1, 5});
    input().touch(TouchPhase::Ended, {-1, 5});
    input().releaseKey(kBackKey);
    step(4);
    const auto at = [first](const char* what, std::uint64_t later) {
        return what + (' ' + std::to_string(first + later));
    };
    // Each end waits one frame for its beginning, and everything behind it in the queue waits too.
    // The drag ends in frame 1, the tap in frame 2 and the refused touch, silently, in frame 3,
    // where the back key finally gets its turn.
    EXPECT_THAT(take(), ElementsAre(at("began", 0), at("moved", 0), at("ended", 1), at("began", 1), at("ended", 2),
                                    at("began", 2), at("back", 3)));

    // One that began in a frame before ends at once.
    press({1, 1});
    input().touch(TouchPhase::Ended, {1, 1});
    input().touch(TouchPhase::Began, {2, 2});
    input().touch(TouchPhase::Cancelled, {2, 2});
    step(2);
    EXPECT_THAT(take(), ElementsAre(at("began", 4), at("ended", 5), at("began", 5), at("cancelled", 6)));
}

TEST_F(Frames, TheBackKeyReachesEveryListenerTopNodeFirstHiddenOnesTooAndTheSceneLast) {
    auto* scene = showScene();
    const auto hear = [&](Node* node, std::string name) { input().listenToKeyReleases(node, note(std::move(name))); };
    hear(scene, "scene");
    auto* under = add(create<Node>());
    auto* hidden = add(create<Node>(), 3);
    hidden->setVisible(false);
    hear(add(create<Node>(), 9), "top");
    hear(under, "under");
    hear(hidden, "hidden");
    auto* nested = create<Node>();
    // The order of -1 counts only among the relatives of its parent: nested comes after hidden,
    // yet before under, because the whole branch of hidden lies above under.
    hidden->addChild(nested, -1);
    hear(nested, "below the hidden one");

    pressBack();
    EXPECT_THAT(take(), ElementsAre("top", "hidden", "below the hidden one", "under", "scene"));
}

TEST_F(Frames, AnyCallbackMayRemoveItsOwnNode) {
    using Start = std::function<void(Node*, std::function<void()>)>;
    // Each entry hooks the same ending to a node by another route, so a new kind of callback needs
    // only one more line here.
    const std::vector<std::pair<const char*, Start>> callbacks{
        {"timer", [](Node* node, auto end) { node->scheduleOnce(end, 0); }},
        {"update", [](Node* node, auto end) { node->schedule([end](float) { end(); }, 0, "every frame"); }},
        {"touch",
         [](Node* node, auto end) {
             input().listenToTouches(node, {.began = [end](const Touch&) { return end(), true; }});
         }},
        {"key", [](Node* node, auto end) { input().listenToKeyReleases(node, [end](int) { end(); }); }},
        {"event", [](Node* node, auto end) { events().listen(node, "bell", [end](const std::any&) { end(); }); }},
    };
    showScene();
    for (const auto& [kind, start] : callbacks) {
        auto* node = add(create<Node>());
        // The long text lives in the callback, which the removal would free under a callback that is not kept.
        start(node, [this, node, word = std::string(40, 'w')] {
            node->removeFromParent();
            // Both the captured word and the node are still read after the removal, so the caller
            // must keep them until the callback returns.
            notes.push_back(word + node->name());
        });
        // Every kind gets every trigger, and then two more frames. A single note proves that the
        // callback ran once and not again after its node had gone.
        tapAt({1, 1});
        pressBack();
        events().post("bell");
        step(2);
        EXPECT_THAT(take(), ElementsAre(std::string(40, 'w'))) << kind;
    }
}

TEST_F(Frames, WhileHaltedNothingRunsAndATouchThatEndedMeanwhileIsCancelled) {
    auto* scene = showScene();
    listen(scene, "touch", true);
    press({1, 1});
    scene->scheduleOnce(note("timer"), 0);
    // Two separate halts: resume() lifts only the first, so the step after it still runs nothing.
    director().pause();
    director().stopAnimation();
    release();
    director().resume();
    step();
    EXPECT_THAT(take(), ElementsAre("touch"));

    director().startAnimation();
    step();
    // The finger was lifted while nobody could be told, so the touch counts as cancelled and not
    // as ended. The timer was kept and fires now.
    EXPECT_THAT(take(), ElementsAre("touch cancelled", "timer"));
}

TEST_F(Frames, EventListenersMayComeAndGoDuringADispatch) {
    auto* low = add(create<Node>());
    auto* high = add(create<Node>());
    events().listenWithPriority(1, "bell", note("after"));
    events().listenWithPriority(-1, "bell", note("before"));
    events().listen(low, "bell", note("removed"));
    // Listeners bound to nodes come between the negative and the positive priorities, the top node
    // first. High therefore runs before low and can still remove it, while the listener added here
    // has to wait for the next post.
    events().listen(high, "bell", [&](const std::any& data) {
        notes.push_back(std::any_cast<std::string>(data));
        low->removeFromParent();
        high->removeFromParent();
        events().listenWithPriority(2, "bell", note("new"));
    });
    // It must be a std::string and not a bare literal, since any_cast asks for exactly the type
    // that was stored.
    events().post("bell", std::string("data"));
    EXPECT_THAT(take(), ElementsAre("before", "data", "after"));

    events().removeListeners("bell");
    events().post("bell");
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Frames, ALargePictureIsLetGoAtTheEndOfTheFrameInWhichNoNodeShowsItAnyMore) {
    auto* backdrop = add(create<Sprite>("bg_title.png"));
    // A strong reference here would itself keep the picture alive and spoil the check.
    const WeakRef<Texture> picture = Texture::load("bg_title.png");
    step();
    EXPECT_TRUE(picture);

    backdrop->removeFromParent();
    step();
    EXPECT_FALSE(picture);
}

TEST_F(Frames, ATimerKeepsItsIntervalMayEndItselfAndIsReplacedByItsKey) {
    int ticks = 0;
    scheduler().schedule(&ticks, note("replaced"), 0.1F, "tick");
    // The same owner and key as above, so this timer takes the place of the first, whose note must
    // never appear.
    scheduler().schedule(
        &ticks,
        [&](float) {
            if (++ticks == 3) scheduler().unschedule(&ticks, "tick");
        },
        0.1F, "tick");
    // An interval of 0.1 seconds is six frames: ticks fall in frames 6, 12 and 18, so 17 frames
    // give two.
    step(17);
    EXPECT_EQ(ticks, 2);
    step(60);
    EXPECT_EQ(ticks, 3);
    EXPECT_THAT(notes, IsEmpty());
}

} // namespace
