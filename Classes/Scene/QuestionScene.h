#pragma once

#include "Engine/Widgets/EditBox.h"
#include "Popup/CSPopupShare.h"
#include "Scene/SceneQuon.h"

/// The screen of the game state's current question: its picture, and a panel for a typed answer. Every way out leads
/// back to the exploration scene, which starts the event that the answer chose.
class QuestionScene : public SceneQuon, public engine::EditBoxDelegate {
public:
    QuestionScene() : SceneQuon(kSceneType::Question) {}

    void onEnter() override;
    void onExitTransitionStarted() override { unscheduleUpdate(); }
    void update(float dt) override;
    void editBoxEditingDidBegin(engine::EditBox* /*box*/) override { focusIn(); }

protected:
    void initUI() override;
    void onMoveScene(kSceneType target) override;

    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& /*touch*/) {}
    virtual void onTouchEnded(const engine::Touch& /*touch*/) {}
    virtual void onTouchCancelled(const engine::Touch& /*touch*/) {}

    /// Opens the answer panel.
    void numberEvent();
    /// Stops whatever the question's own layout is playing.
    virtual void stopQuestionAnimations();

    // From the question's record; 0 and empty if there is none.
    int questionId = 0;
    std::string csbName;
    int questionEventId = 0;
    int failedEventId = 0;

    /// The question's own layout; null if it is missing.
    engine::Node* questionNode = nullptr;
    engine::Node* closeButton = nullptr;

private:
    enum class EntryState { Unfocused, LosingFocus, Focused, GainingFocus, ChangeView, QuestionView };

    /// Loads the question into the screen and binds the buttons.
    void updateWall();
    void showView(EntryState view);
    void onTouch();
    void focusIn();
    void focusOut();
    /// OK is disabled while the animation plays.
    void changeFocus(const char* animation, EntryState during, EntryState after);

    void onTapOK();
    void onTapBack();
    void onTapChange() { showView(EntryState::ChangeView); }
    void onTapShare() { showSharePopup(CSPopupShare::kPlace::Normal); }
    void showSharePopup(CSPopupShare::kPlace place);
    void updateShareNoti();

    engine::Node* layoutNode = nullptr;
    engine::EditBox* editBox = nullptr;
    EntryState entryState = EntryState::QuestionView;
};
