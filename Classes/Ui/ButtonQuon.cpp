#include "Ui/ButtonQuon.h"

#include <algorithm>
#include <array>

#include "Engine/Layout/Timeline.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Service/SoundManager.h"
#include "Utils/Callback.h"

using engine::TouchPhase;

namespace {

constexpr float kPressDepth = 5;

constexpr std::uint8_t halved(std::uint8_t value) {
    return value / 2;
}

} // namespace

bool ButtonQuon::setBaseProc(engine::Node* root, const std::string& path, const std::string& actionFile,
                             const std::string& pushActionName, const std::string& releaseActionName,
                             bool useDefaultAction) {
    auto* button = root ? root->find<engine::Button>(path) : nullptr;
    if (!button) return false;

    button->setTouchHandler([weak = engine::WeakRef(this)](engine::Button* sender, TouchPhase phase) {
        // Held while it runs: a callback may destroy the screen that owns this wrapper.
        if (const auto self = weak.lock()) self->pushBtn(sender, phase);
    });
    bindOpacity = button->opacity();
    if (defaultOpacity == 0) defaultOpacity = bindOpacity;
    defaultColor = button->color();
    defaultPosY = button->position().y;
    std::erase_if(restingPlaces_,
                  [button](const RestingPlace& place) { return !place.button || place.button.get() == button; });
    restingPlaces_.push_back({button, defaultPosY});

    rootNode = root;
    btnName = path;
    this->actionFile = actionFile;
    this->pushActionName = pushActionName;
    this->releaseActionName = releaseActionName;
    this->useDefaultAction = useDefaultAction;
    return true;
}

engine::Button* ButtonQuon::getButton() const {
    return rootNode ? rootNode->find<engine::Button>(btnName) : nullptr;
}

void ButtonQuon::setPushSE(const std::string& path) {
    pushSE = path;
    SoundManager::getInstance()->preload(path);
}

void ButtonQuon::attachCallafunc(TouchPhase phase, ButtonCallback callback) {
    if (auto* slot = callbackOf(phase)) *slot = std::move(callback);
}

void ButtonQuon::setCallFunc(ButtonCallback began, ButtonCallback moved, ButtonCallback ended,
                             ButtonCallback canceled) {
    beganFunc = std::move(began);
    movedFunc = std::move(moved);
    endedFunc = std::move(ended);
    canceledFunc = std::move(canceled);
}

void ButtonQuon::lock(bool full) {
    auto* button = getButton();
    if (!button) return;

    button->setColor({halved(defaultColor.r), halved(defaultColor.g), halved(defaultColor.b)});
    button->setEnabled(false);
    if (full) {
        button->setBright(false);
        button->setTouchEnabled(false);
    }
}

void ButtonQuon::unlock() {
    auto* button = getButton();
    if (!button) return;

    button->setColor(defaultColor);
    button->setEnabled(true);
    button->setBright(true);
    button->setTouchEnabled(true);
}

void ButtonQuon::pushBtn(engine::Button* sender, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        action(kPushType::Press, sender);
        runCallback(beganFunc, sender, phase);
        break;
    case TouchPhase::Moved: runCallback(movedFunc, sender, phase); break;
    case TouchPhase::Ended:
        action(kPushType::Release, sender);
        if (std::exchange(_ended, true)) break;
        if (!pushSE.empty()) SoundManager::getInstance()->playEffect(pushSE, false);
        runCallback(endedFunc, sender, phase);
        releaseBtn();
        break;
    case TouchPhase::Cancelled:
        action(kPushType::Release, sender);
        if (_ended) break;
        runCallback(canceledFunc, sender, phase);
        releaseBtn();
        break;
    }
}

void ButtonQuon::action(kPushType type, engine::Button* sender) {
    const bool pressed = type == kPushType::Press;
    if (!useDefaultAction) {
        const auto& name = pressed ? pushActionName : releaseActionName;
        if (rootNode && !actionFile.empty() && !name.empty()) engine::playAnimation(rootNode.get(), actionFile, name);
        return;
    }

    // The touched one: several rows of a list may share this wrapper, each in a place of its own.
    auto* button = sender ? sender : getButton();
    if (!button) return;
    const float restY = restingY(button);
    button->setPositionY(pressed ? restY - kPressDepth : restY);
    if (!pressed) {
        button->setOpacity(defaultOpacity);
    } else if (bindOpacity == defaultOpacity) {
        button->setOpacity(halved(bindOpacity));
    }
}

void ButtonQuon::releaseBtn() {
    if (releaseInterval == 0) return initBtn();
    // Tied to no node: if it went with the layout, every button of the game would stay dead.
    engine::scheduler().scheduleOnce(nullptr, &ButtonQuon::initBtn, releaseInterval);
}

float ButtonQuon::restingY(const engine::Button* button) const {
    const auto place = std::ranges::find_if(
        restingPlaces_, [button](const RestingPlace& candidate) { return candidate.button.get() == button; });
    return place != restingPlaces_.end() ? place->y : defaultPosY;
}

ButtonCallback* ButtonQuon::callbackOf(TouchPhase phase) {
    const std::array slots{&beganFunc, &movedFunc, &endedFunc, &canceledFunc};
    const auto index = static_cast<std::size_t>(phase);
    return index < slots.size() ? slots[index] : nullptr;
}
