#include "Ui/BaseCsb.h"

#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Scheduler.h"
#include "GameState/GameManager.h"
#include "Utils/Callback.h"

BaseCsb::BaseCsb(std::string layoutFile) : csbPath(std::move(layoutFile)), gameManager(GameManager::getInstance()) {}

bool BaseCsb::init() {
    csb = engine::loadLayout(csbPath);
    if (!csb) return false;
    addChild(csb);
    return true;
}

void BaseCsb::playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) {
    engine::scheduler().post([weak = engine::WeakRef(this), name, loop, onLastFrame = std::move(onLastFrame)] {
        if (const auto self = weak.lock()) self->playAnimationWithNoDelay(name, loop, onLastFrame);
    });
}

void BaseCsb::playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onLastFrame) {
    setVisible(true);
    auto* timeline = getActionTimeline();
    timeline->play(name, loop);
    timeline->setLastFrameCallback(std::move(onLastFrame));
}

void BaseCsb::stopAnimation() {
    csb->stopActionByTag(actionTag);
}

bool BaseCsb::isPlayingAnimation() const {
    const auto* timeline = runningTimeline();
    return timeline && timeline->isPlaying();
}

void BaseCsb::gotoFrameAndPause(int frame) {
    getActionTimeline()->gotoFrameAndPause(frame);
}

void BaseCsb::setActionTimeSpeed(float speed) {
    getActionTimeline()->setTimeSpeed(speed);
}

float BaseCsb::getActionTimeSpeed() {
    return getActionTimeline()->timeSpeed();
}

engine::Timeline* BaseCsb::getActionTimeline() {
    if (auto* timeline = runningTimeline()) return timeline;
    auto* timeline = engine::create<engine::Timeline>(csbPath);
    timeline->setTag(actionTag);
    return csb->runAction(timeline);
}

void BaseCsb::fireAfterFrameCount(int frames, std::function<void()> callback) {
    const auto key = "fireAfterFrameCountOn" + csbPath;
    const auto count = [this, key, frames, callback = std::move(callback)](float) {
        if (++frameCount < frames) return;
        // Ended first: the callback may start the next count.
        unschedule(key);
        runCallback(callback);
    };
    frameCount = 0;
    schedule(count, 0, key);
}

engine::Timeline* BaseCsb::runningTimeline() const {
    return dynamic_cast<engine::Timeline*>(csb->actionByTag(actionTag));
}
