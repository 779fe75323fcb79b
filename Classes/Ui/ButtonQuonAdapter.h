#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "Ui/ButtonQuon.h"

/// A screen's buttons under keys of its own choice: the second base of every scene and popup. A key that is not
/// registered is ignored. Keys are `int` or `std::string`.
///
///     initBtn();
///     bindButton(kBack, layout, "btn_back", [this] { moveScene(kSceneType::Title); });
template <class Key>
class ButtonQuonAdapter {
public:
    virtual ~ButtonQuonAdapter();

    /// Ends the release interval and takes all callbacks from this registry's buttons, which stay registered.
    void initBtn();

    /// Registers the key, without callbacks, for the button that a path such as "//btn_close" finds below the root. If
    /// there is none, the key keeps the button that it had.
    void addBtnDefaultInfo(const Key& key, engine::Node* root, const std::string& path);
    /// Registers the button of that name, at any depth, and has a tap on it run `onTap`.
    void bindButton(const Key& key, engine::Node* root, const std::string& name, std::function<void()> onTap);
    /// The same for a button that acts as soon as it is touched.
    void bindButtonBegan(const Key& key, engine::Node* root, const std::string& name, std::function<void()> onTouch);
    /// The same for the button of a list's row, which gets the tag and hands it to `onTap`. A touch that has travelled
    /// up or down by a twentieth of the window's width was a scroll, and is no tap.
    void bindRowButton(const Key& key, engine::Node* row, const std::string& name, int tag,
                       std::function<void(int tag)> onTap);

    // Each of these brings the common push sound back, so set another one afterwards.
    /// For all four phases.
    void registerBtnFunc(const Key& key, const ButtonCallback& callback);
    void registerBtnFuncBegan(const Key& key, const ButtonCallback& callback);
    void registerBtnFuncMoved(const Key& key, const ButtonCallback& callback);
    void registerBtnFuncEnded(const Key& key, const ButtonCallback& callback);
    void registerBtnFuncCanceld(const Key& key, const ButtonCallback& callback);

    bool hasButton(const Key& key) const;
    /// Null for a key that is not registered.
    ButtonQuon* getButtonQuon(const Key& key) const;
    /// Null, too, when the key's button was never found or has gone.
    engine::Button* getButton(const Key& key) const;

private:
    void attach(const Key& key, std::initializer_list<engine::TouchPhase> phases, const ButtonCallback& callback);

    std::unordered_map<Key, engine::Ref<ButtonQuon>> buttons_;
};

extern template class ButtonQuonAdapter<int>;
extern template class ButtonQuonAdapter<std::string>;

/// A button callback for a handler that looks neither at the sender nor at the phase.
ButtonCallback ignoringTouch(std::function<void()> handler);
