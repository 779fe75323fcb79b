/*
 * Moves a figure over the cells of a room, by walking steps and by queued scripted ones. For a
 * walk, move asks the walls and the event cells, beginStep takes the next cell at once, and update
 * shifts the picture frame by frame until endStep runs the callbacks. Walks, waits and scripted
 * animations hold isMoved at false, and moveStack starts a queued step only while it is true.
 * initCsb has to come before the figure is placed or turned, since both work on csbNode.
 */
#include "MapObject/Character.h"

#include "Engine/Layout/Timeline.h"
#include "Engine/Widgets/Text.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/MapObject.h"
#include "Ui/Ui.h"
#include "Utils/Callback.h"
#include "Utils/GridUtil.h"
#include "Utils/StringUtil.h"
#include "Utils/ValueMapUtil.h"

#include <algorithm>
#include <array>
#include <utility>

using KTUtils::GridUtil;

namespace {

constexpr float kFramesPerStep = 15; ///< At speed 1.
constexpr float kMostFramesPerStep = 1e6;
constexpr float kChairHeight = 12;
constexpr float kTurnSeconds = 0.1F;
constexpr float kWaitLeadSeconds = 0.01F;

/// By direction.
constexpr std::array<std::string_view, 4> kWalkAnimations{"up_walk", "left_walk", "right_walk", "down_walk"};
// The order must match the direction values: turn looks a name up by direction, and anim turns the
// index of a name back into a direction.
constexpr std::array<std::string_view, 4> kStandAnimations{"up_stop", "left_stop", "right_stop", "down_stop"};

GameManager& game() {
    return *GameManager::getInstance();
}

} // namespace

bool Character::init() {
    speed_ = static_cast<float>(game().getSpeedRate());
    lastDir_ = game().getCurGrid().dir;
    scheduleUpdate();
    return true;
}

void Character::initCsb(const CharaEntity& entity, const std::string& name) {
    if (csbNode) return;
    entity_ = entity;
    kind_ = kindOf(entity.ai);
    // Both fluzzo names give the same kind, so this flag is what tells them apart later.
    isEarlyStart = entity.ai == "fluzzo1";
    layoutFile_ = getCsbName(entity.csbId);
    csbNode = ui::addLayout(*this, layoutFile_);

    if (kind_ == Kind::Rindoku) {
        if (engine::Node* body = csbNode->find("//node_down/chara_00_down_0")) body->setOpacity(engine::kOpaque);
    }
    if (auto* label = csbNode->find<engine::Text>("//Text_name")) {
        label->setVisible(!name.empty());
        label->setText(ui::shownName(name));
    }
}

std::string Character::getCsbName(int number) {
    return "chara_sd_" + KTUtils::StringUtil::zeroPadNumber(number, 2) + ".csb";
}

// A name that is not in the table, the empty one included, gives Vorn.
Character::Kind Character::kindOf(std::string_view ai) {
    using Name = std::pair<std::string_view, Kind>;
    constexpr std::array names{
        Name{"fluzzo", Kind::Fluzzo},   Name{"fluzzo1", Kind::Fluzzo},       Name{"doll", Kind::Doll},
        Name{"mouse", Kind::Mouse},     Name{"hand_right", Kind::HandRight}, Name{"hand_left", Kind::HandLeft},
        Name{"rindoku", Kind::Rindoku}, Name{"random", Kind::Random},
    };
    const auto name = std::ranges::find(names, ai, &Name::first);
    return name != names.end() ? name->second : Kind::Vorn;
}

// Walking

void Character::updateGrid(Grid grid) {
    if (grid.dir == direction::None) grid.dir = direction::Down;
    // The rest of the step would carry the picture off the new cell for good.
    if (std::exchange(stepFrames, 0) > 0) isMoved = true;
    curGrid_ = grid;
    // Turns at once when idle. During a scripted wait or animation the turn stays pending until a
    // walking step ends.
    stop(grid.dir);
    setPosition(footOf(grid));
}

Grid Character::getTargetGrid(direction dir) const {
    return neighbour(curGrid_, dir);
}

void Character::move(direction dir) {
    if (isWalking()) return;
    // An event or callback below may remove the figure from the room; this reference keeps it
    // alive until the method returns.
    const engine::Ref<Character> keepAlive(this);
    isMoved = false;
    face(dir);
    curGrid_.dir = dir;
    if (dir == direction::Invisible) setVisible(false);

    // A wall does not end the method here: the events still run and are told whether the way is
    // free.
    const bool isPassable = !game().isExistsWall(getTargetGrid(dir), curGrid_, true, 0);
    const Grid from = curGrid_;
    const EventCells cells = getEvents(from);
    if (cells.empty()) runCallback(noEventInCheckCB_, false);
    // Stops at the first cell that refuses, so the events of later cells do not run. Cells that
    // are for checks only let the figure pass without running.
    const bool isAllowed = std::ranges::all_of(cells, [isPassable](const auto& cell) {
        return cell->getIsCheckOnly() || cell->runEvent(isPassable, false, EventStartType::Tap);
    });
    // A cell's event may have put the figure elsewhere, where the step was never tested.
    if (!isPassable || !isAllowed || !isSameCell(curGrid_, from)) {
        // No step begins, so the figure is idle again and the queue can go on.
        isMoved = true;
        return;
    }

    lastGrid_ = curGrid_;
    beginStep(walkFrames());
    // The cell that beginStep took from neighbour carries no facing, so it is put back.
    curGrid_.dir = dir;
    if (dir == direction::Left || dir == direction::Down) runCallback(onSimpleZOrder_);
}

// At speed 1 a step takes 15 frames, at speed 2 it takes 7.5, cut to 7. The clamp comes before the
// cast, as a speed of 0 gives infinity, which no int can hold. The lower bound keeps a speed above
// 15 from giving 0 frames, by which beginStep would divide.
int Character::walkFrames() const {
    return static_cast<int>(std::clamp(kFramesPerStep / speed_, 1.0F, kMostFramesPerStep));
}

// From (2,3) facing right, curGrid_ is (3,3) at once, while the picture covers a fifteenth of the
// way in each of 15 frames. A direction such as Invisible leads to the same cell, so the figure
// spends the frames on the spot.
void Character::beginStep(int frames) {
    const Grid next = getTargetGrid(lastDir_);
    isMoved = false;
    stepFrames = frames;
    stepPixels = (footOf(next) - footOf(curGrid_)) * (1.0F / static_cast<float>(frames));
    curGrid_ = next;
}

// Steps are counted in frames, not in seconds, so the elapsed time is not used.
void Character::update(float /*dt*/) {
    if (!isWalking()) return;
    if (dollState_ == DollState::Unseen || lastDir_ == direction::Invisible) setVisible(false);
    if (lastDir_ == direction::Visible) setVisible(true);
    setPosition(position() + stepPixels);
    if (--stepFrames == 0) endStep();
}

void Character::endStep() {
    // Without a chair the picture comes down to the floor. With one, it is raised once the figure
    // stands on a cell of the chair, which is then forgotten, so that the next step down lowers it
    // again.
    if (!chair_) {
        csbNode->setPositionY(0);
    } else if (GridUtil::contains(chair_->getCurGrids(), curGrid_)) {
        setHighPos();
        chair_ = nullptr;
    }

    const engine::Ref<Character> keepAlive(this);
    runCallback(onMovedCB_);
    runCallback(onApplyZOrder_);
    // Runs after onMovedCB_ and before isMoved is set, so a stop called from that callback still
    // takes effect at the end of this step.
    runCallbackOnce(afterStepCB);
    isMoved = true;
}

void Character::playWalkAnim(direction dir) {
    if (!isCompassDirection(dir)) return;
    const std::string_view name = kWalkAnimations[static_cast<size_t>(dir)];
    // Keeps the loop running over several steps in the same direction instead of starting it anew
    // at each.
    if (name == animName) return;
    animName = name;
    csbNode->stopAllActions();
    engine::playAnimation(csbNode, layoutFile_, name, true);
}

// Turning

void Character::stop(direction dir) {
    // A later call replaces a turn that is still waiting.
    afterStepCB = [this, dir] { turn(dir); };
    if (isMoved) runCallbackOnce(afterStepCB);
}

void Character::stop(std::string_view dir) {
    stop(GridUtil::getDirection(dir));
}

void Character::stop() {
    stop(lastDir_);
    if (kind_ != Kind::Doll) return;
    dollState_ = DollState::Unseen;
    stopAllActions();
    if (shadow_) shadow_->stopAllActions();
    endScriptedStep(); // A "wait" or an "anim" may have been among the actions.
}

void Character::stopReverseDir(direction dir) {
    lastDir_ = GameManager::getReverseDir(dir);
    stop(lastDir_);
}

// A direction outside the four, such as Invisible, is kept in lastDir_ but leaves the facing of
// the cell alone and shows the figure standing downward.
void Character::turn(direction dir) {
    lastDir_ = dir;
    if (isCompassDirection(dir)) curGrid_.dir = dir;
    animName = kStandAnimations[static_cast<size_t>(isCompassDirection(dir) ? dir : direction::Down)];
    csbNode->stopAllActions();
    engine::playAnimation(csbNode, layoutFile_, animName, false, [this] { runCallback(onApplyZOrder_); });
}

// Examining

Character::EventCells Character::getEvents(const Grid& grid) const {
    // The list is a copy that shares ownership of the cells, so an event may change eventCells
    // while move or check goes through the answers.
    EventCells answering;
    for (const auto& cell : eventCells) {
        for (const Grid& place : cell->grids) {
            if (isSameCell(place, grid) && acceptsFacing(place.dir, lastDir_)) answering.push_back(cell);
        }
    }
    return answering;
}

void Character::check(EventStartType type) {
    const engine::Ref<Character> keepAlive(this);
    EventCells cells = getEvents(curGrid_);
    if (cells.empty()) runCallback(noEventInCheckCB_, true);
    // Cells of equal order keep their order in the list: 2, 1, 1 runs both ones as they came, then
    // the 2.
    std::ranges::stable_sort(cells, {}, [](const auto& cell) { return cell->getOrder(); });
    for (const auto& cell : cells) cell->runEvent(false, true, type);
}

// Scripted steps

void Character::anim(int order, int value, std::string_view command, const std::string& argument, direction dir) {
    // The steps run later, from moveStack, so they hold copies of what they need and no references
    // to the arguments.
    const auto queue = [&](Callback step) { animQueue.push_back({order, std::move(step)}); };
    const float number = KTUtils::numberOrZero<float>(argument);
    const auto pose = std::ranges::find(kStandAnimations, argument);

    if (command == "speed") {
        // A number that is zero, negative or unreadable leaves the speed as it was.
        queue([this, number] { speed_ = number > 0 ? number : speed_; });
    } else if (command == "wait") {
        queue([this, number] { scriptedWait(number); });
    } else if (command == "anim") {
        queue([this, argument, value] { scriptedAnimation(argument, value == 1); });
    } else if (command != "move") {
        return;
    } else if (argument == "mydir_stop") {
        queue([this, dir] { scriptedTurn(GameManager::getReverseDir(dir)); });
    } else if (pose != kStandAnimations.end()) {
        // "left_stop" is at index 1, which is the value of direction::Left.
        queue([this, facing = static_cast<direction>(pose - kStandAnimations.begin())] { scriptedTurn(facing); });
    } else {
        queue([this, way = GridUtil::getDirection(argument)] { move(way); });
    }
}

void Character::scriptedWait(float seconds) {
    isMoved = false;
    runCallback(onApplyZOrder_);
    // Drops the timer of an earlier turn, which could end this wait too soon.
    stopAllActions();
    // The wait shrinks with speed: 2 seconds at speed 2 last 2 / 2 - 0.01 = 0.99 seconds.
    runAction(engine::callAfter(seconds / speed_ - kWaitLeadSeconds, [this] { endScriptedStep(); }));
}

void Character::scriptedAnimation(const std::string& name, bool loop) {
    isMoved = false;
    csbNode->stopAllActions();
    runCallback(onApplyZOrder_);
    engine::playAnimation(this, layoutFile_, name, loop, [this] { endScriptedStep(); });
}

void Character::scriptedTurn(direction dir) {
    lastDir_ = dir;
    stop(dir);
    runAction(engine::callAfter(kTurnSeconds, [this] { endScriptedStep(); }));
}

void Character::endScriptedStep() {
    if (!isWalking()) isMoved = true;
}

void Character::moveStack() {
    if (!isMoved || animQueue.empty()) return;
    const engine::Ref<Character> keepAlive(this);
    const unsigned clearings = queueClearings_;
    runCallback(animQueue.front().action);
    // The step may have cleared the queue and filled it again. Its front would then be a new step
    // that has not run, so it must stay.
    if (clearings == queueClearings_) animQueue.pop_front();
}

void Character::clearAnimQueue() {
    animQueue.clear();
    // The count tells moveStack of a clearing even when new steps have been queued since.
    ++queueClearings_;
}

// Life and appearance

void Character::damage(float dt) {
    const SpeedRate rate = game().getSpeedRate();
    const char* key = rate == SpeedRate::Triple      ? "lifeRateThree"
                      : rate == SpeedRate::Quintuple ? "lifeRateFive"
                                                     : "lifeRateNormal";
    // With a parameter of 2, half a second takes 1 off. Nothing stops the life at zero, so it can
    // become negative.
    entity_.life -= dt * game().getParam(key);
}

void Character::updateColor(engine::Color color) {
    csbNode->setColor(color);
}

void Character::setHighPos() {
    // Raises the picture within the figure; the figure's own position stays at the foot of its
    // cell.
    csbNode->setPositionY(kChairHeight);
}

bool Character::isOnTheChair() const {
    // The exact comparison holds because setHighPos sets this same constant.
    return csbNode->position().y == kChairHeight;
}
