#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Graph/Node.h"
#include "Engine/Runtime/Input.h"

namespace engine {
class Button;
}

using ButtonCallback = std::function<void(engine::Button* sender, engine::TouchPhase phase)>;

/// Gives a button of a layout what all of the game's buttons have: a pressed look, a push sound, a locked look and a
/// callback for each touch phase. After a tap has ended, ends and cancels on every button of the game are ignored for
/// the release interval.
///
/// The button is looked up by name at each use. A wrapper whose button or root has gone does nothing.
class ButtonQuon : public engine::Object {
public:
    /// Binds the first node that the path finds below the root. Without `useDefaultAction` the two named animations of
    /// `actionFile` serve as the pressed and the released look. False, and nothing changed, when that node is missing
    /// or no button. A button that was bound before goes on handing its touches to this wrapper, and looks pressed when
    /// it is touched.
    bool setBaseProc(engine::Node* root, const std::string& path, const std::string& actionFile,
                     const std::string& pushActionName, const std::string& releaseActionName, bool useDefaultAction);
    engine::Button* getButton() const;

    /// Also preloads it. The empty path makes the button silent.
    void setPushSE(const std::string& path);
    void setReleaseInterval(float seconds) { releaseInterval = seconds; }

    void attachCallafunc(engine::TouchPhase phase, ButtonCallback callback);
    void setCallFunc(ButtonCallback began, ButtonCallback moved, ButtonCallback ended, ButtonCallback canceled);

    /// Darkens and disables the button; `full` also takes away its bright state and its touch handling.
    void lock(bool full);
    void unlock();

    /// Ends the release interval at once, for all buttons.
    static void initBtn() { _ended = false; }

private:
    enum class kPushType { Press, Release };

    void pushBtn(engine::Button* sender, engine::TouchPhase phase);
    void action(kPushType type, engine::Button* sender);
    void releaseBtn();
    ButtonCallback* callbackOf(engine::TouchPhase phase);
    /// Where the button rests, as at its latest binding.
    float restingY(const engine::Button* button) const;

    /// Each button that this wrapper has bound and that still exists, where it rested then.
    struct RestingPlace {
        engine::WeakRef<engine::Button> button;
        float y = 0;
    };

    engine::WeakRef<engine::Node> rootNode;
    std::string btnName;
    bool useDefaultAction = false;
    std::string pushSE;
    std::string actionFile;
    std::string pushActionName;
    std::string releaseActionName;
    engine::Color defaultColor;
    /// As at the first binding at which the button could be seen.
    std::uint8_t defaultOpacity = 0;
    /// As at the latest binding.
    std::uint8_t bindOpacity = 0;
    float defaultPosY = 0;
    std::vector<RestingPlace> restingPlaces_;
    float releaseInterval = 0;
    ButtonCallback beganFunc;
    ButtonCallback movedFunc;
    ButtonCallback endedFunc;
    ButtonCallback canceledFunc;

    /// Set from a tap's end until a release interval has run out.
    static inline bool _ended = false;
};
