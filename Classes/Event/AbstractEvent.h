#pragma once

#include "DataModel/EventEntities.h"

#include <functional>
#include <string>
#include <vector>

class PopupChoice;
class PopupGet;
class PopupTalkWindow;

/// The event runner: issues a script's steps group by group. A scene that runs scripts derives from it and says,
/// in `issueStep`, what each keyword does there.
///
/// Any step may start another event or advance this one. Whoever does so takes the script over: the scan that
/// issued the step stops when the step returns.
class AbstractEvent {
public:
    /// One issued step. It holds its own copy of the step, so it may outlive the list that it came from.
    struct AnimCB {
        int order = 0;
        std::function<void()> action;
    };

    /// The commands that every interpreter shares; `EventActionFactory` makes them.
    enum class kEventType {
        If = 1,
        NotIf,
        EndIf,
        HideTalk,
        Talk,
        ImSpeak,
        Sound = 8,
        Se,
        Bgm,
        None,
        Choice,
        Item,
        Dump,
        Combine,
        Join,
        Leave,
        Next,
        TouchEnd,
        TouchAble,
        Need,
        Needless,
        IfLeaderIs,
        Percent,
        Break,
        GameOver,
        Save,
        NoSave,
        Dead,
        TalkNoHide = 33,
    };

    /// Which master table a script is taken from. Any other value restarts the current list.
    enum class kEventScene { Room, Question };

    virtual ~AbstractEvent() = default;

    /// Runs the first group, unless the id is below 1 or the event is passed. With `save` the event counts as
    /// passed before its first step runs. A break still pending from the event before is dropped.
    virtual bool startEvent(int eventId, bool save = true, kEventScene scene = kEventScene::Room);
    /// Issues the next group, if any. `force` does not wait for the performers' queued steps.
    virtual void progressEvent(bool force) = 0;
    /// Whether a performer still has queued steps.
    virtual bool isEventAnimationNow() = 0;
    virtual void clearAnimQueue(const EventInfoEntity& step) = 0;
    /// The step is finished: its performer may go on.
    virtual void setIsMoved(const EventInfoEntity& /*step*/) {}
    virtual void playBgm(const std::string& path);
    virtual void gameOver();
    virtual void touchEnd(bool /*force*/) {}
    /// Runs the step at once or queues it on its performer.
    virtual void pushOrExecuteEvent(const EventInfoEntity& step, AnimCB cb) = 0;

    /// Whether the event waits for a touch: its list holds a step of the group after the one issued last.
    bool hasNextGroup() const;
    /// Ends the event early; `followUpId` starts in its place (0 for none).
    void breakEvent(const EventInfoEntity& step, int followUpId);
    /// The same with the follow-up that the step's `move` names; "" and "0" keep the follow-up as it is.
    void breakEvent(const EventInfoEntity& step);

    // The popups belong to the scene's node tree.
    PopupTalkWindow* talkWindow = nullptr;
    PopupChoice* choicePopup = nullptr;
    PopupGet* getPopup = nullptr;

    bool isSkip = false; ///< Inside a failed "if". There is one flag and no nesting, and it outlives the event.
    bool isBreak = false;
    int breakEventId = 0;
    bool touchFlag = true; ///< Whether the scene takes touches.
    std::vector<EventInfoEntity> eventList;
    int eventIndex = 0; ///< The group issued last.

protected:
    /// The scan behind `progressEvent`: moves to the next group and hands its steps to `issueStep`, following the
    /// conditions and emptying the list at a break. `isBreak` is left for the scene to act on.
    void issueNextGroup();
    /// Carries out or queues one step that no condition skips. False drops the rest of the group.
    virtual bool issueStep(const EventInfoEntity& step) = 0;
    /// Forgets the running event, also for a scan that is under way.
    void clearEvent();

private:
    unsigned scanSerial_ = 0; ///< Changes whenever the list or the group does.
};
