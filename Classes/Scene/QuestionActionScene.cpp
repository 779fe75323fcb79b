/*
 * Runs a question's script: groups of steps are issued one after another, and a tap, or a solved
 * puzzle, brings the next group. A step's keyword is first looked up among this scene's own
 * commands and then among the shared event kinds, and its action runs at once. Waits, animations,
 * number entry and puzzles each hold back taps through a flag of their own. In a puzzle, the touch
 * picks the piece, the swipe moves it through the model, and the model calls back here to animate
 * the piece and to report the solution.
 */
#include "Scene/QuestionActionScene.h"

#include "Engine/Layout/Timeline.h"
#include "Event/EventActionFactory.h"
#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "Popup/PopupChoice.h"
#include "Popup/PopupGet.h"
#include "Ui/Ui.h"

namespace {

using Kind = AbstractEvent::kEventType;
using Swipe = EventListenerGesture::SwipeDirection;

constexpr auto kPanelName = "panel_puzzle";
/// A wait ends this much before its time.
constexpr float kWaitLeadSeconds = 0.01F;

/// Shared commands that a question's script cannot use. The scan itself has already carried out "endif".
constexpr std::array kIgnoredKinds{Kind::EndIf, Kind::ImSpeak, Kind::Se, Kind::Bgm, Kind::IfLeaderIs};

direction directionOf(Swipe swipe) {
    switch (swipe) {
    case Swipe::Up: return direction::Up;
    case Swipe::Down: return direction::Down;
    case Swipe::Left: return direction::Left;
    case Swipe::Right: return direction::Right;
    }
    return direction::None;
}

// Scales the grid step by the piece's size: an offset of -1, 0 with a piece of 120 by 80 gives
// -120, 0.
engine::Vec2 oneCell(direction way, engine::Size cell) {
    const Grid offset = neighbour({}, way);
    return {static_cast<float>(offset.x) * cell.width, static_cast<float>(offset.y) * cell.height};
}

} // namespace

void QuestionActionScene::onEnter() {
    QuestionScene::onEnter();
    talkWindow = addPopup<PopupTalkWindow>(this);
    initSceneScaleAndPosition(talkWindow);
    // Starts hidden, as touchEnd asks the window whether it is shown.
    talkWindow->hide(false);
    choicePopup = addPopup<PopupChoice>(this);

    auto* gestures = EventListenerGesture::create();
    gestures->onSwipeCB = std::bind_front(&QuestionActionScene::onSwipe, this);
    gestures->listenOn(this);

    // Comes last, because the script's first steps may already need the talk window or the choice
    // popup.
    startEvent(questionEventId, true, kEventScene::Question);
}

void QuestionActionScene::onExitTransitionStarted() {
    QuestionScene::onExitTransitionStarted();
    // The room is back already. A move or a choice that ends during the fade must not run the script behind its back.
    clearEvent();
    choicePopup->setOnHideCB(nullptr);
}

// ---- The script ----

void QuestionActionScene::progressEvent(bool /*force*/) {
    // Asked here as well as in advance, since the script can also be moved on without a tap.
    if (!hasNextGroup()) return;
    EventProgress = eventIndex + 1;
    issueNextGroup();
}

QuestionActionScene::Command QuestionActionScene::findCommand(std::string_view keyword) {
    static const std::map<std::string_view, Command> commands{
        {"close", &QuestionActionScene::leave},          {"title", &QuestionActionScene::leave},
        {"gameclear", &QuestionActionScene::clearStory}, {"after", &QuestionActionScene::setEventAfter},
        {"back", &QuestionActionScene::showBackButton},  {"number", &QuestionActionScene::askForAnswer},
        {"anim", &QuestionActionScene::animate},         {"wait", &QuestionActionScene::wait},
        {"puzzle", &QuestionActionScene::setUpPuzzle},
    };
    const auto found = commands.find(keyword);
    // Null tells issueStep to try the shared kinds.
    return found == commands.end() ? nullptr : found->second;
}

bool QuestionActionScene::issueStep(const EventInfoEntity& step) {
    // The scene's own commands win over a shared kind with the same keyword. bind_front stores a
    // copy of the step, so the callback does not depend on the caller's. A keyword known to
    // neither table is passed over.
    if (const Command command = findCommand(step.type))
        pushOrExecuteEvent(step, {step.action_order, std::bind_front(command, this, step)});
    else if (const auto kind = EventActionFactory::findKind(step.type))
        issueSharedStep(*kind, step);
    return true;
}

void QuestionActionScene::issueSharedStep(kEventType kind, const EventInfoEntity& step) {
    if (std::ranges::find(kIgnoredKinds, kind) != kIgnoredKinds.end()) return;
    // Each choice gets a fresh popup, so no callback or content of the last one carries over. The
    // old pointer is dead after this, and choicePopup has to be read anew.
    if (kind == Kind::Choice || kind == Kind::Combine) {
        // A removed node lives until the end of the frame, so this may run inside the old popup's hide callback.
        removeChild(choicePopup);
        choicePopup = addPopup<PopupChoice>(this);
    }
    if (kind == Kind::Item) ensurePopup(getPopup, this);
    pushOrExecuteEvent(step, EventActionFactory::createAnimCB(kind, step, this));
}

void QuestionActionScene::pushOrExecuteEvent(const EventInfoEntity& /*step*/, AnimCB cb) {
    // Nothing is queued: the action runs inside issueStep, and the action order given with it is
    // not read.
    runCallback(cb.action);
}

void QuestionActionScene::gameOver() {
    AbstractEvent::gameOver();
    moveScene(kSceneType::GameOver);
}

void QuestionActionScene::leave(const EventInfoEntity& /*step*/) {
    moveScene(kSceneType::Title); // Like every way out of a question, it ends in the exploration scene.
}

void QuestionActionScene::clearStory(const EventInfoEntity& step) {
    // Counted before leaving, while the scene change has not begun.
    gameManager->setClearCount(gameManager->getClearCount() + 1);
    leave(step);
}

void QuestionActionScene::setEventAfter(const EventInfoEntity& step) {
    gameManager->setUseEventId(step.content_id);
}

void QuestionActionScene::showBackButton(const EventInfoEntity& step) {
    // A content_id of 1 shows the button, and other values hide it.
    if (closeButton) closeButton->setVisible(step.content_id == 1);
}

void QuestionActionScene::askForAnswer(const EventInfoEntity& /*step*/) {
    // From now on touchEnd no longer moves the script on, so a tap cannot skip the number entry.
    IsNumber = true;
    numberEvent();
}

void QuestionActionScene::animate(const EventInfoEntity& step) {
    if (!questionNode) return;
    touchFlag = false;
    // Records that this animation, and not something else, turned touches off;
    // stopQuestionAnimations relies on it.
    animationHoldsTouches_ = true;
    engine::playAnimation(questionNode, csbName, step.move, step.content_id == 1, [this] {
        touchFlag = true;
        animationHoldsTouches_ = false;
    });
}

void QuestionActionScene::stopQuestionAnimations() {
    QuestionScene::stopQuestionAnimations();
    // An animation that is cut short may not reach its end callback, so touches are given back
    // here. If another cause had cleared touchFlag, it stays cleared.
    if (std::exchange(animationHoldsTouches_, false)) touchFlag = true;
}

void QuestionActionScene::wait(const EventInfoEntity& step) {
    IsWait = true;
    // Drops the timer of an earlier wait, which would end this one too soon. It must precede
    // runAction, or it would cancel the new timer as well.
    stopAllActions();
    // A move of "1.5" waits 1.49 seconds. The end of the wait only lets taps through again; it
    // does not move the script on.
    runAction(
        engine::callAfter(KTUtils::numberOrZero<float>(step.move) - kWaitLeadSeconds, [this] { IsWait = false; }));
}

void QuestionActionScene::touchEnd(const engine::Touch& /*touch*/) {
    if (IsWait || !touchFlag) return;
    // Comes before the check below, so a tap can close the talk window during a puzzle or a number
    // entry too.
    if (talkWindow->getIsShown() && !gameManager->getIsNoHideTalkWindowInQuestion()) talkWindow->hide(true);
    if (!IsNumber && !IsPuzzle) advance();
}

void QuestionActionScene::advance() {
    if (!hasNextGroup()) return;
    // Only done when a group follows, so a tap at the script's end leaves the animations running.
    // It precedes progressEvent because the new group may start an animation of its own.
    stopQuestionAnimations();
    progressEvent(false);
}

// ---- The puzzle ----

void QuestionActionScene::setPuzzleModel(EventPuzzleModel* model) {
    // The old model may be the caller: its completion runs onPuzzleComplete, which can advance
    // straight into the next puzzle. Autorelease therefore puts off its release.
    if (PuzzleModel) PuzzleModel->autorelease();
    PuzzleModel = model;
}

engine::Node* QuestionActionScene::puzzlePanel() const {
    return ui::require(questionNode, std::string("//") + kPanelName);
}

engine::Node* QuestionActionScene::puzzlePiece(const std::string& name) const {
    return ui::require(puzzlePanel(), name);
}

void QuestionActionScene::setUpPuzzle(const EventInfoEntity& step) {
    const engine::Node* panel = puzzlePanel();
    // IsPuzzle is not set in this case, so taps still move the script on.
    if (!panel) return;
    const auto rows = gameManager->getPuzzleInfo(step.content_id);
    // The first row with a node name supplies the size of one step for all pieces, so they are
    // taken to be equally large. With no such row the size is zero and moves cover no distance.
    const auto named = std::ranges::find_if(rows, [](const EventPuzzleEntity& row) { return !row.node_name.empty(); });
    const engine::Node* piece = named == rows.end() ? nullptr : puzzlePiece(named->node_name);

    IsPuzzle = true;
    setPuzzleModel(EventPuzzleModel::create(step.content_id, step.move, panel->position(),
                                            piece ? piece->contentSize() : engine::Size()));
    PuzzleModel->setPanelName(kPanelName);
    PuzzleModel->setPieceMoveCB(std::bind_front(&QuestionActionScene::pieceMoveAction, this));
    PuzzleModel->setPieceLightCB(std::bind_front(&QuestionActionScene::lightPiece, this));
    PuzzleModel->setPuzzleCompleteCB([this] { onPuzzleComplete(); });
    // Comes after the callbacks are set and PuzzleModel is assigned, since pieceMoveAction uses
    // both.
    PuzzleModel->resetDefaultPosition();
}

bool QuestionActionScene::onTouchBegan(const engine::Touch& touch) {
    QuestionScene::onTouchBegan(touch);
    // Remembers what lies under the finger at the start; onSwipe moves that piece wherever the
    // finger ends up.
    if (IsPuzzle) touchPuzzle(touch.location);
    return true;
}

void QuestionActionScene::touchPuzzle(engine::Vec2 location) {
    const engine::Node* panel = puzzlePanel();
    if (!panel || !PuzzleModel) return;
    // Where each piece is drawn, a sliding one too; the first in child order wins.
    const auto isTouched = [location](const engine::Node* node) { return node->worldBounds().contains(location); };
    const auto piece = std::ranges::find_if(panel->children(), isTouched);
    if (piece != panel->children().end())
        PuzzleModel->setTouchPieceName((*piece)->name());
    else
        PuzzleModel->setTouchPieceName(isTouched(panel) ? kPanelName : "");
}

void QuestionActionScene::onSwipe(Swipe swipe) {
    if (IsPuzzle && PuzzleModel)
        PuzzleModel->movePiece(PuzzleModel->getTouchPieceName(), directionOf(swipe), true, true);
}

void QuestionActionScene::pieceMoveAction(const std::string& name, direction way, float duration) {
    engine::Node* piece = puzzlePiece(name);
    if (!piece) return;
    // None puts the piece back at its parent's origin. The action below still runs, so the model
    // hears of an arrival in this case too.
    if (way == direction::None) {
        piece->stopAllActions(); // A move of the puzzle before would carry it off its cell.
        piece->setPosition({});
    }
    const auto onArrival = [this] {
        // Cleared before moveEnd, so the model no longer counts the piece as moving when it deals
        // with the arrival.
        PuzzleModel->setIsMovePiece(false);
        PuzzleModel->moveEnd();
    };
    piece->runAction(engine::sequence(
        {engine::moveBy(duration, oneCell(way, PuzzleModel->getPieceSize())), engine::call(onArrival)}));
}

void QuestionActionScene::lightPiece(const std::string& name, const std::string& layoutFile,
                                     const std::string& animation) {
    const auto onDark = [model = PuzzleModel] { model->setIsLightPiece(false); };
    engine::playAnimation(puzzlePiece(name), layoutFile, animation, false, onDark);
}

void QuestionActionScene::onPuzzleComplete() {
    // Moves that overlap each report the solution.
    if (std::exchange(IsPuzzle, false)) advance();
}
