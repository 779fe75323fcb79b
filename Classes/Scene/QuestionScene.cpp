/*
 * Shows one question's picture and takes a typed answer to it. On entry the screen layout is
 * loaded first, since the touch handlers, buttons and question all hang on it, and then updateWall
 * fills in the current question's record and layout. The state in entryState decides what a touch
 * or the back button does; touches have no effect on it until numberEvent opens the panel and sets
 * it to Unfocused. OK turns the typed text into an event id in the game state and then leaves, so
 * the id must be set before the move.
 */
#include "Scene/QuestionScene.h"

#include "Engine/Layout/Layout.h"
#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Button.h"
#include "GameState/GameManager.h"
#include "Popup/PopupBase.h"
#include "Ui/Ui.h"
#include "Utils/MasterRecord.h"

namespace {

constexpr auto kLayout = "question_scene.csb";
constexpr int kLongestAnswer = 7;
constexpr int kCurrentQuestion = -1;

enum ButtonKey { kBack = 4, kOK, kShare, kChange };

} // namespace

void QuestionScene::initUI() {
    SceneQuon::initUI();
    OnKeyBackCB = [this] { onTapBack(); };
}

void QuestionScene::onEnter() {
    SceneQuon::onEnter();
    layoutNode = addScreenLayout(kLayout, kLayoutZOrder);
    // The bound handlers are virtual, so a derived scene's overrides receive these touches without
    // registering again.
    engine::input().listenToTouches(this, {.began = std::bind_front(&QuestionScene::onTouchBegan, this),
                                           .moved = std::bind_front(&QuestionScene::onTouchMoved, this),
                                           .ended = std::bind_front(&QuestionScene::onTouchEnded, this),
                                           .cancelled = std::bind_front(&QuestionScene::onTouchCancelled, this)});
    closeButton = ui::require(layoutNode, "btn_close");
    ui::setWord(closeButton, "//text_close", "question_back");
    ui::setWord(layoutNode, "btn_share/text_share", "question_share");
    ui::setWord(layoutNode, "node_popup/btn_ok/text_ok", "question_answer");
    updateShareNoti();
    updateWall();
    show(layoutNode, kLayout);
}

void QuestionScene::update(float dt) {
    SceneQuon::update(dt);
    updatePlayTime(dt);
    showShareReward();
}

void QuestionScene::updateWall() {
    const QuestionEntity* record = requireRecord(gameManager->questionMap, gameManager->getQuestionId());
    // Without a record the ids stay 0 and csbName empty, no question layout is loaded, and the
    // buttons of the outer layout are still bound.
    if (record) {
        questionId = record->id;
        csbName = record->csbName;
        questionEventId = record->question_event_id;
        failedEventId = record->failed_event_id;
    }
    if (auto* holder = ui::require(layoutNode, "node_question")) {
        holder->removeAllChildren();
        questionNode = record ? engine::loadLayout(csbName) : nullptr;
        if (questionNode) holder->addChild(questionNode);
    }
    showView(EntryState::QuestionView);
    ui::setVisible(layoutNode, "node_popup", false);

    initBtn();
    bindButtonBegan(kBack, closeButton, "btn_close", [this] { onTapBack(); });
    bindButtonBegan(kOK, layoutNode, "btn_ok", [this] { onTapOK(); });
    bindButtonBegan(kShare, layoutNode, "btn_share", [this] { onTapShare(); });
    getButtonQuon(kShare)->setPushSE(CSPopupShare::kCameraSound);
    // Only a question with a second view has this button.
    if (questionNode && questionNode->find("//btn_change"))
        bindButtonBegan(kChange, questionNode, "btn_change", [this] { onTapChange(); });
}

void QuestionScene::showView(EntryState view) {
    // Set ahead of the null check, so the back button follows the right state even when the
    // question has no layout.
    entryState = view;
    if (!questionNode) return;
    stopQuestionAnimations();
    engine::playAnimation(questionNode, csbName, view == EntryState::ChangeView ? "loop_change" : "loop", true);
}

void QuestionScene::stopQuestionAnimations() {
    if (questionNode) questionNode->stopAllActions();
}

// The layout's text_field serves as a template: its size and position are taken over by a new
// EditBox, and its placeholder is emptied.
void QuestionScene::numberEvent() {
    auto* panel = ui::require(layoutNode, "node_popup");
    auto* field = ui::require<engine::EditBox>(panel, "text_field");
    if (!field) return;
    panel->setVisible(true);
    field->setPlaceholder("");

    // A second call replaces the earlier box instead of stacking another on top of it.
    if (editBox) editBox->removeFromParent();
    editBox = engine::create<engine::EditBox>(field->contentSize(), "editbox.png");
    // Half a field's width to the right: a field at x 100 that is 200 wide puts the box at x 200,
    // with y unchanged.
    editBox->setPosition(field->position() + engine::Vec2{field->contentSize().width / 2, 0});
    editBox->setTextColor(engine::kBlack);
    editBox->setMaxLength(kLongestAnswer);
    if (KTUtils::readNumber<int>(gameManager->getAnswer(kCurrentQuestion)))
        editBox->setMode(engine::EditBox::Mode::Numeric);
    editBox->setDelegate(this);
    panel->addChild(editBox, kPopupZOrder);
    entryState = EntryState::Unfocused;
}

bool QuestionScene::onTouchBegan(const engine::Touch& /*touch*/) {
    onTouch();
    return true;
}

void QuestionScene::onTouch() {
    if (entryState == EntryState::Unfocused)
        focusIn();
    else
        focusOut();
}

void QuestionScene::focusIn() {
    // A touch and the edit box's own begin callback can both ask for focus; whichever comes second
    // finds the state changed and does not restart the animation.
    if (entryState == EntryState::Unfocused) changeFocus("focus_in", EntryState::GainingFocus, EntryState::Focused);
}

void QuestionScene::focusOut() {
    if (entryState == EntryState::Focused) changeFocus("focus_out", EntryState::LosingFocus, EntryState::Unfocused);
}

// Gaining focus runs Unfocused, GainingFocus, Focused. Neither focusIn nor focusOut accepts the
// state in between, so touches are ignored until the animation's end callback sets the final one.
void QuestionScene::changeFocus(const char* animation, EntryState during, EntryState after) {
    const auto enter = [this](EntryState state, bool enableOK) {
        entryState = state;
        if (auto* ok = getButton(kOK)) ok->setEnabled(enableOK);
    };
    enter(during, false);
    layoutNode->stopAllActions();
    engine::playAnimation(layoutNode, kLayout, animation, false, [=] { enter(after, true); });
}

// An empty field leaves without choosing an event. A text that matches no answer, or one whose
// event is kCannotUseItem, chooses failedEventId; any other match chooses its own event.
void QuestionScene::onTapOK() {
    if (const std::string typed = editBox ? editBox->text() : ""; !typed.empty()) {
        const auto& answers = gameManager->answerMap;
        const auto accepted = std::ranges::find_if(answers, [&](const auto& entry) {
            // The texts must be equal character for character, so "07" does not match "7".
            return entry.second.answer_id == questionId && entry.second.answer == typed;
        });
        const int eventId = accepted == answers.end() ? GameManager::kCannotUseItem : accepted->second.event_id;
        gameManager->setUseEventId(eventId == GameManager::kCannotUseItem ? failedEventId : eventId);
    }
    moveScene(kSceneType::Main);
}

void QuestionScene::onTapBack() {
    if (entryState == EntryState::ChangeView)
        showView(EntryState::QuestionView);
    else
        moveScene(kSceneType::Main);
}

void QuestionScene::showSharePopup(CSPopupShare::kPlace place) {
    CSPopupShare::open(*this, place, [this] { updateShareNoti(); });
}

void QuestionScene::updateShareNoti() {
    ui::setVisible(layoutNode, "btn_share/noti_share", gameManager->isShareRewardOpen());
}

void QuestionScene::onMoveScene(kSceneType /*target*/) {
    gameManager->setIsNoHideTalkWindowInQuestion(false);
    leaveFor(kSceneType::Main);
}
