/*
 * Drives the game one fixed step at a time and moves it from scene to scene. A frame passes
 * through input, actions, timers, posted closures, the scene change and drawing, and ends by
 * clearing what was cancelled or auto-released. A replacement waits in pending_, then lives in
 * fade_ until the new scene has fully entered. From the start of the fade, scene_ is already the
 * incoming scene.
 */
#include "Engine/Runtime/Director.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Action.h"
#include "Engine/Graph/Renderer.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Events.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Scheduler.h"

#include <cmath>

namespace engine {

namespace {
/// Pictures that no node shows any more stay ready up to this much of drawn pixels, so that a picture that comes back
/// soon, such as a frame of an animation, is not read again; the rest is let go.
constexpr std::size_t kKeptUnusedPictureBytes = 8U << 20U;
} // namespace

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene || scene == scene_.get()) return logError("the scene to change to is missing or running already");
    pending_ = Replacement{scene, fadeSeconds};
}

void Director::runFrame(Renderer* renderer) {
    // Read before input is delivered, so a handler that pauses the game still gets this frame
    // finished.
    const bool halted = isHalted();
    input().dispatch([this] { return isHalted() || isChangingScene(); });
    if (halted) return;

    ++frameCount_;
    Action::advanceAll(kFrameSeconds);
    scheduler().runUpdatesAndTimers(kFrameSeconds);
    scheduler().runPosted();
    advanceSceneChange();
    if (renderer) draw(*renderer);
    serveCaptures(renderer);
    input().dropCancelled();
    events().dropCancelled();
    releaseAutoreleased();
    Texture::trimCache(kKeptUnusedPictureBytes);
}

void Director::advanceSceneChange() {
    if (fade_) {
        if (++fade_->frame >= fade_->frames) finishSceneChange();
    } else if (pending_) {
        beginSceneChange();
    }
}

void Director::beginSceneChange() {
    // Emptied before any scene hook runs, so a replacement asked for inside enter() is kept for a
    // later frame.
    const Replacement replacement = *std::exchange(pending_, std::nullopt);
    const int frames = static_cast<int>(std::lround(replacement.fadeSeconds / kFrameSeconds));
    fade_ = Fade{std::exchange(scene_, replacement.scene), frames};
    if (fade_->leaving) fade_->leaving->startExitTransition();
    scene_->enter();
    // A fade of 0.5 s gives 30 frames. One of zero frames ends here, before the frame's own draw
    // could divide by the count.
    if (frames <= 0) finishSceneChange();
}

void Director::finishSceneChange() {
    if (const Ref<Scene> leaving = fade_->leaving) {
        leaving->exit();
        leaving->cleanUp();
        leaving->autorelease();
    }
    fade_.reset();
    scene_->finishEnterTransition();
}

void Director::draw(Renderer& renderer) {
    if (!fade_) {
        if (scene_) scene_->render(renderer, {});
        return;
    }
    const float progress = static_cast<float>(fade_->frame) / static_cast<float>(fade_->frames);
    if (Scene* shown = progress < 0.5F ? fade_->leaving.get() : scene_.get()) shown->render(renderer, {});
    // With 30 frames, frame 6 gives progress 0.2 and darkness 0.4; frame 15 gives 0.5 and 1, so
    // the scenes swap under full black.
    const float darkness = 1 - std::abs(2 * progress - 1);
    renderer.fillRect({0, 0, designSize_.width, designSize_.height},
                      {.color = kBlack, .opacity = static_cast<std::uint8_t>(darkness * kOpaque)});
}

void Director::shutDown() {
    // During a fade neither scene has exited yet, so both must; a pending one was never entered
    // and is just let go.
    for (Scene* scene : {fade_ ? fade_->leaving.get() : nullptr, scene_.get()}) {
        if (!scene) continue;
        scene->exit();
        scene->cleanUp();
    }
    fade_.reset();
    pending_.reset();
    scene_ = nullptr;
    releaseAutoreleased();
}

Director& director() {
    static Immortal<Director> instance;
    return *instance;
}

} // namespace engine
