#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Graph/Subscription.h"
#include "Ui/ButtonQuonAdapter.h"
#include "Utils/Callback.h"

namespace engine {
class Timeline;
}

/// Above a scene's content, below its side bars.
inline constexpr int kPopupZOrder = 9950;

/// How a popup departs from the common protocol.
struct PopupTraits {
    /// Its handlers run at every touch phase, not only when a tap ends.
    bool actsOnEveryPhase = false;
    /// `OnHideCB` runs at the end of every hiding, not only the next.
    bool keepsHideCallback = false;
    /// It counts as shown for as long as its layout is visible, that is until "hide" has ended.
    bool shownWhileVisible = false;
    const char* hideAnimation = "hide";
};

/// What all dialogs share: one layout, shown and hidden with its animations, and buttons that come alive when "show"
/// has ended. A dialog loads its layout in `init` and has a `show` of its own:
///
///     if (!beginShow()) return;
///     setText("node_popup/text_description", description);
///     playShow({{"btn_close", [this] { onTapClose(); }}});
///
/// Any callback may set another, show the popup again or remove it.
class PopupBase : public engine::Node, public ButtonQuonAdapter<int> {
public:
    using Callback = std::function<void()>;

    /// Plays "hide" and, at its end, runs `OnHideCB`. Ignored unless shown. A `show` meanwhile calls the hiding off.
    virtual void hide();
    /// True from the start of `show` to the start of `hide`.
    virtual bool getIsShown() const;
    void setIsShown(bool shown) { IsShown = shown; }

    engine::Node* getCsb() const { return Csb; }
    void setCsb(engine::Node* layout) { Csb = layout; }
    const Callback& getOnHideCB() const { return OnHideCB; }
    void setOnHideCB(Callback callback) { OnHideCB = std::move(callback); }
    /// Runs before a hiding that `onTapClose` starts, and stays set.
    const Callback& getOnCloseCB() const { return OnCloseCB; }
    void setOnCloseCB(Callback callback) { OnCloseCB = std::move(callback); }

    /// Leaves the back key to the scene from now on.
    void removeOnKeyBackDelegate();

protected:
    /// A button, found by its name at any depth, and what it does. Its key is its place in the list.
    struct ButtonAction {
        std::string name;
        Callback action;
    };

    explicit PopupBase(PopupTraits traits = {}) : traits_(traits) {}

    /// Loads a layout that is drawn around its origin, in the place of any earlier one; it is centred in the window and
    /// invisible. An empty node stands in for one that cannot be loaded, so making a popup never fails.
    void loadCentredLayout(std::string_view file);
    /// The same for a layout of the whole design area, which the owner fits into the window.
    void loadScreenLayout(std::string_view file);
    /// Has the back key run `onTapClose` while the popup is shown. That release is then taken: the scene's back handler
    /// does not run for it.
    void closeOnBackKey();
    /// Has the popup take the back key while it is shown and do nothing with it: it waits for one of its buttons, and
    /// neither the popups below it nor the scene's back handler act on that release.
    void holdBackKey();

    /// Marks the popup as shown. False if it is already, and then the showing is to be dropped.
    [[nodiscard]] bool beginShow();
    /// Plays "show"; its last frame binds the buttons and then runs `onShown`.
    void playShow(std::vector<ButtonAction> buttons, Callback onShown = nullptr);
    /// Takes all handlers from this popup's buttons and binds these.
    void bindButtons(const std::vector<ButtonAction>& buttons);
    /// Makes the layout visible, stops what runs on it and plays one of its animations.
    engine::Timeline* play(std::string_view animation, bool loop = false, Callback onLastFrame = nullptr);
    /// The end of a hiding: makes the layout invisible and runs `OnHideCB`.
    virtual void onHidden();

    /// Runs `OnCloseCB`, then hides.
    void onTapClose();

    // Paths start at the layout's root. A missing node is logged and skipped.
    void setText(std::string_view path, const std::string& text);
    void setWord(std::string_view path, std::string_view wordKey);

    engine::Ref<engine::Node> Csb;

private:
    PopupTraits traits_;
    std::string layoutFile_;
    bool IsShown = false;
    Callback OnHideCB;
    Callback OnCloseCB;
    engine::WeakRef<engine::Subscription> backKeyListener_;
};

/// A popup with a confirming button, whose callback takes these arguments.
template <class... Arguments>
class PopupWithOK : public PopupBase {
public:
    using OKCallback = std::function<void(Arguments...)>;

    /// Runs before the hiding starts, and stays set.
    const OKCallback& getOnOKCB() const { return OnOKCB; }
    void setOnOKCB(OKCallback callback) { OnOKCB = std::move(callback); }

protected:
    explicit PopupWithOK(PopupTraits traits = {}) : PopupBase(traits) {}

    /// Runs `OnOKCB`, then hides.
    void onTapOK(Arguments... arguments) {
        runCallback(OnOKCB, arguments...);
        hide();
    }

private:
    OKCallback OnOKCB;
};

/// Makes a popup and adds it to the parent, which owns it. Null without a parent.
template <class Popup>
Popup* addPopup(engine::Node* parent, int z = kPopupZOrder) {
    auto* popup = parent ? engine::create<Popup>() : nullptr;
    if (popup) parent->addChild(popup, z);
    return popup;
}

/// The popup in that member, which is made and added to the parent when it is first needed.
template <class Popup>
Popup* ensurePopup(Popup*& popup, engine::Node* parent, int z = kPopupZOrder) {
    if (!popup) popup = addPopup<Popup>(parent, z);
    return popup;
}

/// For a scene's back key: hides the first of these popups that exists and is shown. False if there is none.
bool hideFirstShown(std::initializer_list<PopupBase*> popups);
