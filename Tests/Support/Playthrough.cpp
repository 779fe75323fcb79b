/*
 * Plays the game by touches and typed text, choosing each next tap from what the screen shows.
 * Moves between screens end in `arriveAt`, scripts are tapped away by `read`, and story conditions
 * are awaited by `await`; where one of these gets nowhere, `giveUp` throws with the room and cell.
 * For walking, `findWay` plans over cells, `walkTo` holds the stick as far as the first corner and
 * plans again, and `read` clears whatever a step sets off. `scene()` gives up outside the main
 * scene, so code that may have left it asks `isExploring` first.
 */
#include "Support/Playthrough.h"

#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/EditBox.h"
#include "Event/PopupTalkWindow.h"
#include "MapObject/Cells.h"
#include "MapObject/Character.h"
#include "Popup/PopupChoice.h"
#include "Popup/PopupGet.h"
#include "Scene/Main/MainScene.h"
#include "Support/Legibility.h"

#include <cstdlib>
#include <deque>

namespace support {
namespace {

using enum direction;

// Every push of the stick starts here, and `tapScreen` taps the same point.
constexpr engine::Vec2 kThumb{320, 420};
constexpr float kStickReach = 110;
/// How long a person needs to see where the hero stands and to move the hand.
constexpr float kHesitation = 0.5f;
constexpr float kReadingTime = 0.4f;
constexpr int kPatience = 60;  ///< Attempts at one walk or one script.
constexpr int kSaveLine = 201; ///< The line before a chase that asks the player to save.

// The label must hold the whole line; a part of it does not count.
bool isSaveLineShown(const std::vector<std::string>& texts) {
    return std::ranges::count(texts, Game::state().talkMap.at(kSaveLine).text) > 0;
}

} // namespace

Playthrough::Playthrough() : hesitation_(kHesitation) {}

Playthrough::~Playthrough() {
    // An expectation, not an exception: this also runs while the exception of `giveUp` unwinds the
    // stack, when a second one would end the process.
    EXPECT_THAT(log.errors(), testing::IsEmpty());
}

void Playthrough::arriveAt(kSceneType type) {
    if (!reaches(type, 20)) giveUp("scene " + std::to_string(static_cast<int>(type)));
    wait(kReadingTime);
    look();
}

void Playthrough::go(std::string_view button, kSceneType target) {
    tapWhenReady(button);
    arriveAt(target);
}

void Playthrough::openStoryList() {
    startToTitle();
    tapWhenReady("node_popup/btn_close");
    go("btn_new", kSceneType::Story);
}

void Playthrough::unlockStoryList() {
    // Opens the first row, then leaves for the title and returns, so that the list is entered
    // afresh after the story has been opened.
    tap(shownNodes("contents/btn_play/btn_play").at(0));
    tapWhenReady("node_popup/btn_close");
    go("btn_close", kSceneType::Title);
    go("btn_new", kSceneType::Story);
}

bool Playthrough::saveGame() {
    go("btn_menu", kSceneType::Menu);
    go("btn_save", kSceneType::Save);
    tap(shownNodes("btn_save").at(0));
    tapWhenReady("btn_yes");
    tapWhenReady("node_popup/btn_close");
    settle();
    // Looked for once after `settle` instead of awaited, since a save without the question is a
    // normal outcome too.
    const bool asksForReview = std::ranges::count(shownTexts(), word("review_text")) > 0;
    if (asksForReview) {
        look();
        tapWhenReady("node_popup/btn_no");
    }
    go("btn_close", kSceneType::Menu);
    go("btn_close", kSceneType::Main);
    return asksForReview;
}

void Playthrough::saveWhereTheLineAsks() {
    EXPECT_TRUE(isSaveLineShown(shownTexts())) << "no line asks to save here";
    // The reading that stopped at this line has cleared its flag, so this one taps past it.
    read();
    EXPECT_TRUE(isShown("btn_menu"));
    EXPECT_THAT(monsterKinds(), testing::IsEmpty());
    saveGame();
}

void Playthrough::continueFromTheSave() {
    arriveAt(kSceneType::GameOver);
    go("btn_continue", kSceneType::Save);
    loadGame();
}

void Playthrough::loadGame() {
    tapWhenReady("btn_save");
    tapWhenReady("btn_yes");
    go("node_popup/btn_close", kSceneType::Main);
}

void Playthrough::openItem(int itemId) {
    go("btn_menu", kSceneType::Menu);
    go("btn_item", kSceneType::Item);
    const auto rows = shownNodes("btn_list");
    // Rows carry the item's id as their tag. A row outside the list's window can still be found
    // here, and `tap` scrolls to it.
    const auto row = std::ranges::find(rows, itemId, &engine::Node::tag);
    if (row == rows.end()) giveUp("item " + std::to_string(itemId));
    tap(*row);
    wait(kReadingTime);
    look();
}

void Playthrough::travelTo(int areaId) {
    arriveAt(kSceneType::World);
    // Area ids count from 1 and the nodes from 0, so area 3 is node_area_2.
    tapWhenReady("node_area_" + std::to_string(areaId - 1) + "/btn_area");
    wait(kReadingTime);
    look();
    tapWhenReady("map_btn_0/area_btn");
    await("the journey", [&] { return isShown("text_complete"); });
    go("node_popup/btn_close", kSceneType::Main);
    read();
}

// The first way to reach the goal is a shortest one. Each cell of the result carries the direction
// of the step into it, and the hero's own cell is left out. Empty means no way, but also a hero
// already on the goal, so `walkTo` rules that out first.
std::vector<Grid> Playthrough::findWay(Grid goal) const {
    // Bounds the search, which on a map not closed by walls would otherwise go on without end.
    constexpr size_t kMostCells = 2000;
    const auto isTaken = [&](const Grid& cell) {
        return std::ranges::any_of(scene().getEnemies(), [&](const auto& monster) {
            return monster->isVisible() && isSameCell(monster->getCurGrid(), cell);
        });
    };
    // Breadth first, straight on before turning, which gives ways with few corners.
    std::deque<std::vector<Grid>> ways{{heroCell()}};
    std::set<std::pair<int, int>> seen;
    for (; !ways.empty() && seen.size() < kMostCells; ways.pop_front()) {
        const std::vector<Grid> way = ways.front();
        if (isSameCell(way.back(), goal)) return {way.begin() + 1, way.end()};
        // Of equally short ways, the straight one claims a cell first. The direction comes up a
        // second time in the list, but `seen` drops the repeat.
        for (const direction dir : {way.back().dir, Up, Down, Left, Right}) {
            Grid next = neighbour(way.back(), dir);
            next.dir = dir;
            if (state().isExistsWall(next, way.back(), false, 0) || isTaken(next)) continue;
            if (seen.emplace(next.x, next.y).second) ways.emplace_back(way).push_back(next);
        }
    }
    return {};
}

// Leaves the thumb down, so the caller has to release it. An offset of {1, 0} slides it from {320,
// 420} to {430, 420}.
void Playthrough::pushStick(direction dir) {
    const Grid offset = neighbour({0, 0}, dir);
    press(kThumb);
    slide(kThumb + engine::Vec2{static_cast<float>(offset.x), static_cast<float>(offset.y)} * kStickReach);
}

// Each attempt covers one straight stretch and then plans anew, because monsters move and scripts
// interrupt. It also returns without reaching the goal when the room or scene has changed, so
// callers such as `pass` check where they are.
void Playthrough::walkTo(Grid goal) {
    const int roomId = state().getRoomId();
    // Stands first in each condition below, so that `heroCell` and `scene` are not asked once the
    // main scene has gone.
    const auto isElsewhere = [&] { return !isExploring() || state().getRoomId() != roomId; };
    for (int attempt = 0; attempt < kPatience; ++attempt) {
        if (isElsewhere() || isSameCell(heroCell(), goal)) return;
        const std::vector<Grid> way = findWay(goal);
        if (way.empty()) {
            wait(kReadingTime); // A monster may stand in the only gap.
            continue;
        }
        // For a way of Right, Right, Up this finds the third cell, and the stick is held until the
        // second. On a straight way it is the end, and the cell before it is the goal. The first
        // cell never matches, so `turn - 1` is valid.
        const auto turn = std::ranges::find_if(way, [&](const Grid& cell) { return cell.dir != way.front().dir; });
        pushStick(way.front().dir);
        int idleFrames = 0; // One lies between any two steps.
        await("a corner", [&] {
            if (isElsewhere() || isSameCell(heroCell(), *(turn - 1))) return true;
            // Two idle frames in a row mean that the hero is held up, so the stretch ends early
            // and the next attempt plans from where he stands.
            idleFrames = scene().getMyChara()->isWalking() ? 0 : idleFrames + 1;
            return idleFrames > 1;
        });
        release();
        wait(hesitation_);
        // A step under way runs on after the release, and the cell is only settled once it is
        // over.
        await("the end of a step", [&] { return isElsewhere() || !scene().getMyChara()->isWalking(); });
        if (isExploring() && isScriptWaiting()) read();
    }
    giveUp("a way to " + std::to_string(goal.x) + ", " + std::to_string(goal.y));
}

void Playthrough::stepTo(direction dir, int times) {
    for (int i = 0; i < times; ++i) {
        pushStick(dir);
        release();
        // The fixed pause, which `hurry` does not shorten.
        wait(kHesitation);
    }
}

void Playthrough::examine(Grid stand) {
    walkTo(stand);
    // The last step may have come from another side. The push only turns him if something blocks
    // that cell; on open ground he would step off the stand.
    if (scene().getMyChara()->getLastDir() != stand.dir) stepTo(stand.dir);
    tapScreen();
}

void Playthrough::use(Grid stand) {
    examine(stand);
    read();
}

void Playthrough::pass(Grid door, int roomId) {
    walkTo(door);
    // Stepping onto the cell may already have led through the door. Hence each stage asks again
    // whether the room has changed, and only the wait at the end gives up.
    if (isExploring() && state().getRoomId() != roomId) stepTo(door.dir);
    if (isExploring() && state().getRoomId() != roomId) read(); // A key has been used.
    await("room " + std::to_string(roomId), [&] { return state().getRoomId() == roomId; });
    read();
}

// Each round pauses, checks the reasons to stop and then does one thing at most. The stops come
// before the taps, which would otherwise close the very line that a test wants to see.
void Playthrough::read() {
    for (int attempt = 0; attempt < kPatience; ++attempt) {
        wait(kReadingTime);
        if (!isExploring()) return;
        look();
        if (scene().choicePopup->getIsShown()) return;
        // A line with no further script group behind it, while monsters are in the room, counts as
        // the start of a chase. The flag is cleared, so later readings run through.
        if (stopsAtTheChase_ && isTalking() && !isScriptWaiting() && !scene().getEnemies().empty()) {
            stopsAtTheChase_ = false;
            return;
        }
        if (stopsAtTheSaveLine_ && isTalking() && isSaveLineShown(shownTexts())) {
            stopsAtTheSaveLine_ = false;
            return;
        }
        // Popups are dealt with before the talk, and the next round looks again, as a tap may open
        // another popup or leave the scene.
        if (scene().getPopup && scene().getPopup->getIsShown())
            tapWhenReady("node_popup/btn_close");
        else if (isShown("btn_no"))
            tapWhenReady("btn_no"); // The offer of notifications that follows the first coins.
        else if (isShown("veil") || scene().isEventAnimationNow())
            wait(1);
        else if (isScriptWaiting() || isTalking())
            tapScreen();
        else
            return;
    }
    giveUp("the end of a script");
}

void Playthrough::choose(int option) {
    tapWhenReady("node_popup/btn_" + std::to_string(option));
    read();
}

void Playthrough::hide(Grid stand) {
    examine(stand);
    // Without this pause the wait below could end at once, while the hero is still visible on his
    // way in.
    wait(3);
    look();
    await(
        "the coast to clear", [&] { return !isExploring() || scene().getMyChara()->isVisible(); }, 30);
    wait(1);
    EXPECT_THAT(monsterKinds(), testing::IsEmpty());
}

void Playthrough::answer(std::string_view text) {
    enterAnswer(text);
    read();
}

void Playthrough::enterAnswer(std::string_view text) {
    arriveAt(kSceneType::Question);
    const auto fields = shownNodes("node_popup").at(0)->children();
    // Searched from the back, so the last box among the direct children is taken. The tap has to
    // focus it, because `type` throws without a focused field.
    const auto box = std::ranges::find_if(fields.rbegin(), fields.rend(), [](const auto& child) {
        return dynamic_cast<engine::EditBox*>(child.get()) != nullptr;
    });
    if (box == fields.rend()) giveUp("the answer box");
    tap(box->get());
    type(text);
    wait(1);
    look();
    go("btn_ok", kSceneType::Main);
}

void Playthrough::tapScreen() {
    tapAt(kThumb);
}

void Playthrough::look() {
    EXPECT_THAT(textFaults(), testing::IsEmpty());
    if (std::getenv("FENNIK_SCREENSHOTS"))
        screenshot("play_" + std::to_string(now() - kStartTime + 10000) + "_" + std::to_string(++picturesTaken_));
}

void Playthrough::await(std::string_view what, const std::function<bool()>& condition, float seconds) {
    if (!waitUntil(condition, seconds)) giveUp(what);
}

MainScene& Playthrough::scene() const {
    if (!isOn(kSceneType::Main)) giveUp("the exploration scene");
    // The check above is what makes this unchecked cast valid.
    return static_cast<MainScene&>(*screen());
}

Grid Playthrough::heroCell() const {
    return scene().getMyChara()->getCurGrid();
}

std::vector<std::string> Playthrough::monsterKinds() const {
    std::vector<std::string> kinds;
    for (const auto& monster : scene().getEnemies()) kinds.push_back(monster->getCharaEntity().ai);
    return kinds;
}

bool Playthrough::isExploring() const {
    return isOn(kSceneType::Main) && !engine::director().isChangingScene();
}

bool Playthrough::isScriptWaiting() const {
    return scene().hasNextGroup();
}

bool Playthrough::isTalking() const {
    return scene().talkWindow->getIsShown();
}

void Playthrough::giveUp(std::string_view what) const {
    screenshot("play_stuck");
    // Taken from the state and not from `heroCell`, which goes through `scene()` and would call
    // `giveUp` again outside the main scene.
    const Grid cell = state().getCurGrid();
    throw std::runtime_error("stuck in room " + std::to_string(state().getRoomId()) + " at " + std::to_string(cell.x) +
                             ", " + std::to_string(cell.y) + ", looking for " + std::string(what));
}

} // namespace support
