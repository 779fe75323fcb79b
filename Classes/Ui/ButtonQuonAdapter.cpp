#include "Ui/ButtonQuonAdapter.h"

#include <cmath>

#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/Button.h"
#include "Utils/Callback.h"

using enum engine::TouchPhase;

namespace {

constexpr auto kPushSound = "common_btn.mp3";
constexpr float kReleaseInterval = 0.5F;

bool wasScrolled(const engine::Button& button) {
    const float travel = std::abs(button.touchEndPosition().y - button.touchStartPosition().y);
    return travel >= engine::director().windowSize().width / 20;
}

} // namespace

ButtonCallback ignoringTouch(std::function<void()> handler) {
    return [handler = std::move(handler)](engine::Button*, engine::TouchPhase) { runCallback(handler); };
}

template <class Key>
ButtonQuonAdapter<Key>::~ButtonQuonAdapter() {
    ButtonQuon::initBtn();
}

template <class Key>
void ButtonQuonAdapter<Key>::initBtn() {
    ButtonQuon::initBtn();
    for (const auto& [key, button] : buttons_) button->setCallFunc({}, {}, {}, {});
}

template <class Key>
void ButtonQuonAdapter<Key>::addBtnDefaultInfo(const Key& key, engine::Node* root, const std::string& path) {
    auto& button = buttons_[key];
    if (!button) button = engine::make<ButtonQuon>();
    button->setBaseProc(root, path, "", "", "", true);
    button->setPushSE(kPushSound);
    button->setCallFunc({}, {}, {}, {});
    button->setReleaseInterval(kReleaseInterval);
}

template <class Key>
void ButtonQuonAdapter<Key>::bindButton(const Key& key, engine::Node* root, const std::string& name,
                                        std::function<void()> onTap) {
    addBtnDefaultInfo(key, root, "//" + name);
    registerBtnFuncEnded(key, ignoringTouch(std::move(onTap)));
}

template <class Key>
void ButtonQuonAdapter<Key>::bindButtonBegan(const Key& key, engine::Node* root, const std::string& name,
                                             std::function<void()> onTouch) {
    addBtnDefaultInfo(key, root, "//" + name);
    registerBtnFuncBegan(key, ignoringTouch(std::move(onTouch)));
}

template <class Key>
void ButtonQuonAdapter<Key>::bindRowButton(const Key& key, engine::Node* row, const std::string& name, int tag,
                                           std::function<void(int tag)> onTap) {
    addBtnDefaultInfo(key, row, "//" + name);
    registerBtnFuncEnded(key, [onTap = std::move(onTap)](engine::Button* sender, engine::TouchPhase) {
        if (!wasScrolled(*sender)) runCallback(onTap, sender->tag());
    });
    if (auto* button = getButton(key)) {
        button->setTag(tag);
        button->setSwallowTouches(false);
    }
}

template <class Key>
void ButtonQuonAdapter<Key>::registerBtnFunc(const Key& key, const ButtonCallback& callback) {
    attach(key, {Began, Moved, Ended, Cancelled}, callback);
}

template <class Key>
void ButtonQuonAdapter<Key>::registerBtnFuncBegan(const Key& key, const ButtonCallback& callback) {
    attach(key, {Began}, callback);
}

template <class Key>
void ButtonQuonAdapter<Key>::registerBtnFuncMoved(const Key& key, const ButtonCallback& callback) {
    attach(key, {Moved}, callback);
}

template <class Key>
void ButtonQuonAdapter<Key>::registerBtnFuncEnded(const Key& key, const ButtonCallback& callback) {
    attach(key, {Ended}, callback);
}

template <class Key>
void ButtonQuonAdapter<Key>::registerBtnFuncCanceld(const Key& key, const ButtonCallback& callback) {
    attach(key, {Cancelled}, callback);
}

template <class Key>
bool ButtonQuonAdapter<Key>::hasButton(const Key& key) const {
    return buttons_.contains(key);
}

template <class Key>
ButtonQuon* ButtonQuonAdapter<Key>::getButtonQuon(const Key& key) const {
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second.get();
}

template <class Key>
engine::Button* ButtonQuonAdapter<Key>::getButton(const Key& key) const {
    const auto* button = getButtonQuon(key);
    return button ? button->getButton() : nullptr;
}

template <class Key>
void ButtonQuonAdapter<Key>::attach(const Key& key, std::initializer_list<engine::TouchPhase> phases,
                                    const ButtonCallback& callback) {
    auto* button = getButtonQuon(key);
    if (!button) return;
    for (const auto phase : phases) button->attachCallafunc(phase, callback);
    button->setPushSE(kPushSound);
}

template class ButtonQuonAdapter<int>;
template class ButtonQuonAdapter<std::string>;
