#pragma once

#include "Event/AbstractEvent.h"
#include "Event/EventListenerGesture.h"
#include "Event/EventPuzzleModel.h"
#include "Scene/QuestionScene.h"

/// A question with its script. There are no performers here: every step runs at once, a tap issues the next group, and
/// swipes move the pieces of a puzzle.
class QuestionActionScene : public QuestionScene, public AbstractEvent {
public:
    void onEnter() override;
    void onExitTransitionStarted() override;

    void progressEvent(bool force) override;
    bool isEventAnimationNow() override { return false; }
    void clearAnimQueue(const EventInfoEntity& /*step*/) override {}
    void pushOrExecuteEvent(const EventInfoEntity& step, AnimCB cb) override;
    void gameOver() override;

    EventPuzzleModel* getPuzzleModel() const { return PuzzleModel; }
    /// The one before lives until the end of the frame: it may be the one that is calling.
    void setPuzzleModel(EventPuzzleModel* model);
    int getEventProgress() const { return EventProgress; }
    void setEventProgress(int group) { EventProgress = group; }
    /// While the answer panel is open, a puzzle is unsolved or a wait lasts, taps do not advance the script.
    bool getIsNumber() const { return IsNumber; }
    void setIsNumber(bool open) { IsNumber = open; }
    bool getIsPuzzle() const { return IsPuzzle; }
    void setIsPuzzle(bool unsolved) { IsPuzzle = unsolved; }
    bool getIsWait() const { return IsWait; }
    void setIsWait(bool waiting) { IsWait = waiting; }

protected:
    bool issueStep(const EventInfoEntity& step) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override { touchEnd(touch); }
    void onTouchCancelled(const engine::Touch& touch) override { touchEnd(touch); }
    void stopQuestionAnimations() override;

private:
    using Command = void (QuestionActionScene::*)(const EventInfoEntity&);

    /// This scene's own keywords; null for any other.
    static Command findCommand(std::string_view keyword);
    void issueSharedStep(kEventType kind, const EventInfoEntity& step);
    void leave(const EventInfoEntity& step);
    void clearStory(const EventInfoEntity& step);
    void setEventAfter(const EventInfoEntity& step);
    void showBackButton(const EventInfoEntity& step);
    void askForAnswer(const EventInfoEntity& step);
    void animate(const EventInfoEntity& step);
    void wait(const EventInfoEntity& step);
    void setUpPuzzle(const EventInfoEntity& step);

    using AbstractEvent::touchEnd;
    /// The player's tap. A script's "touchEnd" step is not one: it does nothing here.
    void touchEnd(const engine::Touch& touch);
    void advance();

    /// Null, and an error line, if the question's layout lacks it.
    engine::Node* puzzlePanel() const;
    engine::Node* puzzlePiece(const std::string& name) const;
    void touchPuzzle(engine::Vec2 location);
    void onSwipe(EventListenerGesture::SwipeDirection swipe);
    void pieceMoveAction(const std::string& name, direction way, float duration);
    void lightPiece(const std::string& name, const std::string& layoutFile, const std::string& animation);
    void onPuzzleComplete();

    engine::Ref<EventPuzzleModel> PuzzleModel;
    int EventProgress = 0;
    bool IsNumber = false;
    bool IsPuzzle = false;
    bool IsWait = false;
    /// An "anim" has taken the taps away and not yet given them back.
    bool animationHoldsTouches_ = false;
};
