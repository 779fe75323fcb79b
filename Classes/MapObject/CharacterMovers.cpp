// How each kind of monster takes its turn. The partner and other players walk like the ordinary monster.

#include "MapObject/Character.h"

#include "Engine/Layout/Timeline.h"
#include "GameState/GameManager.h"
#include "MapObject/Cells.h"
#include "MapObject/PrisonDoor.h"
#include "Ui/Ui.h"
#include "Utils/Callback.h"
#include "Utils/GridUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Fluzzo and random monsters live in cycles of turns: a few steps, then a long rest.
constexpr int kCycleTurns = 50;
// The remainder of stepCount by the cycle picks the part: 0 to 5 walks, the rest stands. A Fluzzo
// starting from 0 walks on counts 1 to 5, rests until the count is 45, then dashes for five turns.
constexpr int kWalkingTurns = 5;
constexpr int kFirstDashTurn = 45;

// Frames handed to beginStep for one step, so a smaller number means a quicker step.
constexpr int kDashFrames = 2;
constexpr int kRandomFrames = 5;
constexpr int kMouseFrames = 8;
constexpr int kMouseFramesAtTripleSpeed = 3;

// The dash ends when stepCount % kDollCycleTurns equals this, so the counts 0 to 4 dash and the
// count 5 starts the rise.
constexpr int kDollDashCells = 5;
constexpr int kDollCycleTurns = 10;
constexpr const char* kShadowLayout = "chara_sd_56_shadow.csb";

// A hand's rows above the hero, and its turns since it last rose.
constexpr int kHandHoverRows = 5;
constexpr int kHandSwayTurns = 7;

GameManager& game() {
    return *GameManager::getInstance();
}

/// In an invincible story no monster steps onto the one that it hunts.
bool isSpared(const Grid& next, const Grid& target) {
    return isSameCell(next, target) && game().getPlayerStory().isMuteki;
}

// Left squared because it is used just for comparing: a side neighbour gives 1, a diagonal one 2.
int squaredDistance(const Grid& a, const Grid& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

/// Towards `to` along the longer axis, a tie going to the vertical one; or along the other axis.
direction axisDirection(const Grid& from, const Grid& to, bool isAltAxis) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // From (0,0) to (3,1) this gives Right, or Up on the other axis; to (2,2) it gives Up. A
    // difference of zero counts as negative, so a target at (3,0) gives Down on the other axis.
    if ((std::abs(dy) < std::abs(dx)) != isAltAxis) return dx > 0 ? direction::Right : direction::Left;
    return dy > 0 ? direction::Up : direction::Down;
}

} // namespace

// Hands the turn to the mover of this kind. Mouse and Rindoku are not given the obstacles, so
// other occupied cells do not hold them up.
void Character::moveEnemy(const Grid& target, const Obstacles& obstacles) {
    switch (kind_) {
    case Kind::Vorn: return moveVorn(target, obstacles);
    case Kind::Fluzzo: return moveFluzzo(target, obstacles);
    case Kind::Doll: return moveDoll(target, obstacles);
    case Kind::Mouse: return moveMouse(target);
    case Kind::HandRight: return moveHandRight(target, obstacles);
    case Kind::HandLeft: return moveHandLeft(target, obstacles);
    case Kind::Rindoku: return moveBody(target);
    case Kind::Random: return moveRandom(target, obstacles);
    }
}

bool Character::catchPlayer(const Grid& target, const std::string& name, bool force) {
    // A rindoku fills its row and all above it, a hand its column from the fingertips up.
    const bool isHand = kind_ == Kind::HandLeft || kind_ == Kind::HandRight;
    const bool isInColumn = kind_ == Kind::Rindoku || target.x == curGrid_.x;
    const bool isInRow = isHand || kind_ == Kind::Rindoku ? target.y >= curGrid_.y : target.y == curGrid_.y;
    // With `force` the position and isHitDoll() are not looked at, and the callback runs wherever
    // the two stand.
    if (!force && !(isInColumn && isInRow && isHitDoll())) return false;
    runCallback(onCaughtCB_, name);
    return true;
}

// Finding the way

direction Character::getVornDir(const Grid& target, const Obstacles& obstacles) {
    // A squared distance of 1 or 0 means a side neighbour or the same cell, where no path search
    // is needed. A diagonal neighbour gives 2 and is searched for, and so is everything while
    // planeList holds something.
    if (squaredDistance(curGrid_, target) > 1 || !game().planeList.empty()) return getEnemyTargetDir(target, obstacles);
    return getEnemyTargetDirSimple(target);
}

// Aims at the next cell of the path and not at the target. After a refused step isAltAxis still
// applies: a path step to the right (dx 1, dy 0) then becomes Down, which takes the monster off
// the path for that turn.
direction Character::getEnemyTargetDir(const Grid& target, const Obstacles& obstacles) {
    return getEnemyTargetDirSimple(getNextGrid(target, game().getWalls(obstacles)));
}

direction Character::getEnemyTargetDirSimple(const Grid& target) const {
    return axisDirection(curGrid_, target, isAltAxis);
}

Grid Character::getNextGrid(const Grid& target, const std::vector<Grid>& blocked) {
    return pathSearch_.getNextGrid(curGrid_, target, blocked,
                                   [](const Grid& to, const Grid& from) { return game().isExistsPlane(to, from); });
}

// What the movers share

bool Character::isBlocked(const Grid& next, const Obstacles& obstacles) const {
    // With empty obstacles only the wall between the two cells counts, which is how several movers
    // pass through others.
    return KTUtils::GridUtil::contains(obstacles, next) || game().isExistsWall(next, curGrid_, false, 0);
}

// Spends the turn without a step and swaps the axis for the next try. A second refusal in a row
// swaps it back, and a successful stride() resets it.
void Character::refuseStep() {
    isMoved = true;
    isAltAxis = !isAltAxis;
}

void Character::standStill() {
    isMoved = true;
    stop();
}

// lastDir_ must be settled before stride(), which takes no direction; some movers also read it
// back to find the next cell.
void Character::face(direction dir) {
    playWalkAnim(dir);
    lastDir_ = dir;
}

void Character::stride(int frames) {
    beginStep(frames);
    isAltAxis = false;
}

// The speed is cut to a whole number before the lookup, so 2.7 uses the entry for 2. A missing
// entry, or one below 1, falls back to walkFrames().
int Character::tableFrames() const {
    const auto entry = entity_.speeds.find(static_cast<float>(static_cast<int>(speed_)));
    return entry != entity_.speeds.end() && entry->second >= 1 ? entry->second : walkFrames();
}

// The ordinary chase

void Character::openJailDoor() {
    for (PrisonDoor* door : game().prisonDoorList) {
        const Grid& cell = door->getCurGrid();
        // Only a door in the same column, directly above or below, is opened, and the search ends
        // with the first one.
        if (cell.x != curGrid_.x || std::abs(cell.y - curGrid_.y) != 1) continue;
        door->open(true);
        return;
    }
}

void Character::moveVorn(const Grid& target, const Obstacles& obstacles) {
    if (isWalking()) return;
    // True when another monster shares this cell; its own entry is left out by roomEnemyId_.
    const bool isCrowded = std::ranges::any_of(obstacles, [this](const Grid& cell) {
        return cell.occupant > 0 && cell.occupant != roomEnemyId_ && isSameCell(cell, curGrid_);
    });
    // A crowded monster does not settle even on the target's cell, but goes on to step off it in a
    // random direction.
    if (!isCrowded && isSameCell(curGrid_, target)) {
        standStill();
        if (target.flag) setVisible(false); // At home.
        return;
    }

    isMoved = true;
    // The count goes up for every kind that walks this way, but only a Fluzzo rests by it.
    if (++stepCount % kCycleTurns > kWalkingTurns && kind_ == Kind::Fluzzo) return;

    const direction dir = isCrowded ? GameManager::getRandomDir() : getVornDir(target, obstacles);
    const Grid next = getTargetGrid(dir);
    // Undoes the hiding at the target's cell once the monster sets off again. The door is opened
    // next, before isBlocked() asks about walls.
    setVisible(true);
    openJailDoor();
    if (isSpared(next, target)) return standStill();
    if (isBlocked(next, obstacles)) {
        refuseStep();
        return stop();
    }
    face(dir);
    stride(tableFrames());
}

// Fluzzo: five steps, a rest, a dash

void Character::moveFluzzo(const Grid& target, const Obstacles& obstacles) {
    // Outside the dash it walks and rests in moveVorn(), which gets no obstacles, so it is never
    // crowded there and only walls refuse its steps.
    if (!isEnableFluzzoWalk()) return moveVorn(target, {});
    // Aimed on the first dash turn only; the counts 46 to 49 keep that direction, even if the
    // target moves aside.
    if (stepCount % kCycleTurns == kFirstDashTurn) lastDir_ = getVornDir(target, obstacles);
    straightFluzzo(target, obstacles);
}

// Not a plain question: an early start is used up here and cuts the rest short. With a count of 12
// the flag is cleared, the count jumps to 45 and the dash begins at once.
bool Character::isEnableFluzzoWalk() {
    if (isEarlyStart && stepCount % kCycleTurns > kWalkingTurns) {
        isEarlyStart = false;
        stepCount = kFirstDashTurn;
    }
    return stepCount % kCycleTurns >= kFirstDashTurn;
}

void Character::straightFluzzo(const Grid& target, const Obstacles& obstacles) {
    if (isWalking()) return;
    isMoved = true;
    const Grid next = getTargetGrid(lastDir_);
    playWalkAnim(lastDir_);
    // A direction that leads nowhere does not use up a dash turn, as the count is raised further
    // down.
    if (isSameCell(next, curGrid_)) return;

    openJailDoor();
    // Counted before the test for walls, so a dash against a wall still runs out.
    ++stepCount;
    if (isSpared(next, target) || isBlocked(next, obstacles)) return refuseStep();
    stride(kDashFrames);
}

// The doll: dashes, rises out of sight, and drops in front of the hero

void Character::moveDoll(const Grid& target, const Obstacles& obstacles) {
    // The states go round in the order Dashing, AboutToRise, Rising, Unseen, AboutToDrop,
    // Dropping, Landing. Turns drive some of the changes and animation callbacks the others.
    switch (dollState_) {
    case DollState::Dashing:
        if (stepCount % kDollCycleTurns == kDollDashCells) {
            dollState_ = DollState::AboutToRise;
            break;
        }
        setVisible(true);
        // The aim is taken while the count is 0, which drop() restores, and goes straight for the
        // hero without a path search.
        if (stepCount % kCycleTurns == 0) lastDir_ = getEnemyTargetDirSimple(target);
        straightFluzzo(target, {});
        break;
    case DollState::AboutToRise:
        setVisible(true);
        dollState_ = DollState::Rising;
        engine::playAnimation(this, layoutFile_, "rise", false, [this] { dollState_ = DollState::Unseen; });
        break;
    // The cell is worked out anew each turn, so the unseen doll follows a hero who walks or turns.
    case DollState::Unseen: stalk(ambushCell(target), obstacles); break;
    case DollState::AboutToDrop: castShadow(); break;
    // Nothing to do on a turn: the callbacks of the running animations lead out of these states.
    case DollState::Rising:
    case DollState::Dropping:
    case DollState::Landing: break;
    }
}

// For a hero at (4,4) facing right this is (6,4), or (5,4) if the second cell is blocked, or the
// hero's own cell if the first is.
Grid Character::ambushCell(const Grid& target) const {
    const Grid first = neighbour(target, target.dir);
    if (isBlocked(first, {})) return target;
    const Grid second = neighbour(first, target.dir);
    return isBlocked(second, {}) ? first : second;
}

void Character::stalk(const Grid& ambush, const Obstacles& obstacles) {
    if (isSameCell(curGrid_, ambush)) {
        dollState_ = DollState::AboutToDrop;
        return;
    }
    if (isWalking()) return;
    setVisible(false);
    // face() stores the direction in lastDir_, from which the next cell is taken below.
    face(getVornDir(ambush, obstacles));
    openJailDoor();
    if (isBlocked(getTargetGrid(lastDir_), obstacles)) return refuseStep();
    stride(kDashFrames);
}

void Character::castShadow() {
    // Made on the first drop and used again for later ones.
    if (!shadow_) shadow_ = ui::addLayout(*this, kShadowLayout);
    // stalk() hid the whole character. It is shown again for the shadow's sake, and only the
    // figure in csbNode stays hidden until drop().
    setVisible(true);
    shadow_->setVisible(true);
    csbNode->setVisible(false);
    dollState_ = DollState::Dropping;
    engine::playAnimation(shadow_, kShadowLayout, "fall", false, [this] {
        // For a doll the speed table's entry is the seconds that the shadow gives the hero.
        runAction(engine::callAfter(static_cast<float>(tableFrames()), [this] { drop(); }));
    });
}

void Character::drop() {
    shadow_->setVisible(false);
    csbNode->setVisible(true);
    engine::Timeline* fall = engine::playAnimation(this, layoutFile_, "fall", false, [this] {
        // The count must return to 0 with the state, or the next dash would neither take aim nor
        // last its five turns.
        dollState_ = DollState::Dashing;
        stepCount = 0;
    });
    if (!fall) return;
    fall->setEventCallback([this](const std::string&, const std::string& event) {
        // Landing begins in mid-animation, at the event in the layout. moveDoll() treats it like
        // Dropping.
        if (event == "event_fall") dollState_ = DollState::Landing;
    });
}

// The mouse: flees

direction Character::getMouseTargetDir(const Grid& target) {
    // The refuge farthest from the hero in a straight line, whatever the way there; of equals the
    // first wins. An empty list gives end(), handled below.
    const auto refuge =
        std::ranges::max_element(mouseTargets_, {}, [&](const Grid& cell) { return squaredDistance(cell, target); });
    if (refuge == mouseTargets_.end() || isSameCell(*refuge, curGrid_)) return direction::None;

    // The hero's cell and those that cellsFacing() gives count as walls, so the path leads round
    // the hero.
    std::vector<Grid> nearHero = cellsFacing(target);
    nearHero.push_back(target);
    // Always the longer axis: the swap made by refuseStep() has no effect on a mouse.
    return axisDirection(curGrid_, getNextGrid(*refuge, game().getWalls(nearHero)), false);
}

void Character::moveMouse(const Grid& target) {
    if (isWalking()) return;
    isMoved = true;
    if (isSameCell(curGrid_, target)) return;
    face(getMouseTargetDir(target));
    if (isBlocked(getTargetGrid(lastDir_), {})) return refuseStep();
    stride(game().getSpeedRate() == SpeedRate::Triple ? kMouseFramesAtTripleSpeed : kMouseFrames);
}

// The hands: sway above the hero, pause, strike and rise again

void Character::moveHandRight(const Grid& target, const Obstacles& obstacles) {
    // Sways at random, pauses for one turn (the count goes from 8 to 9) and strikes well past the
    // hero.
    moveHand({.followsHero = false, .pauseUntilTurn = 8, .overshootRows = 2}, target, obstacles);
}

void Character::moveHandLeft(const Grid& target, const Obstacles& obstacles) {
    // Keeps to the hero's column and pauses for three turns, while the count goes from 8 to 11.
    moveHand({.followsHero = true, .pauseUntilTurn = 10, .overshootRows = 0}, target, obstacles);
}

void Character::moveHand(const HandStyle& style, const Grid& target, const Obstacles& obstacles) {
    if (isWalking()) return;
    isMoved = false;
    // Positive while the hand is above the hero: a hand at row 9 over a hero at row 4 gives 5.
    const int rowsAbove = curGrid_.y - target.y;
    int frames = tableFrames();
    direction dir = direction::None;

    switch (moverPhase) {
    case HandPhase::Sway:
        // A new phase takes effect on the next turn; this one still sways. Refused sideways steps
        // count too, so a hand against a wall also gets to strike.
        if (++stepCount > kHandSwayTurns) moverPhase = HandPhase::Pause;
        dir = rowsAbove > kHandHoverRows ? direction::Down : swayDirection(style, target);
        // Only sideways steps are tested. Lowering, striking and rising pass through walls and
        // obstacles.
        if ((dir == direction::Left || dir == direction::Right) && isBlocked(getTargetGrid(dir), obstacles)) {
            refuseStep();
            return stop();
        }
        break;
    case HandPhase::Pause:
        if (++stepCount > style.pauseUntilTurn) moverPhase = HandPhase::Strike;
        stop(direction::Down);
        break;
    case HandPhase::Strike:
        // Tested before the step, so one more step down follows. With a hero who stays put, the
        // right hand turns back 4 rows below and the left hand 2.
        if (-rowsAbove > style.overshootRows) moverPhase = HandPhase::Rise;
        dir = direction::Down;
        frames = strikeFrames();
        break;
    case HandPhase::Rise:
        dir = direction::Up;
        // The hand still rises on this turn, to 6 rows above a hero who stays put, and the first
        // sway brings it down again.
        if (rowsAbove >= kHandHoverRows) {
            moverPhase = HandPhase::Sway;
            stepCount = 0;
        }
        break;
    }

    setVisible(true);
    // In an invincible story a striking hand waits one row above the hero, its phase unchanged,
    // until the hero moves away.
    if (isSpared(getTargetGrid(dir), target)) return standStill();
    face(dir);
    stride(frames);
}

direction Character::swayDirection(const HandStyle& style, const Grid& target) const {
    if (!style.followsHero) return std::rand() % 2 == 1 ? direction::Right : direction::Left;
    // Already over the hero, the hand keeps its column.
    if (target.x == curGrid_.x) return direction::None;
    return target.x > curGrid_.x ? direction::Right : direction::Left;
}

int Character::strikeFrames() const {
    struct Strike {
        float speed;
        int frames;
    };
    // Matched exactly: speed 3 takes 2 frames a row, while speed 2 is not listed and uses
    // tableFrames().
    constexpr std::array strikes{Strike{1, 3}, Strike{3, 2}, Strike{5, 1}};
    const auto strike = std::ranges::find(strikes, speed_, &Strike::speed);
    return strike != strikes.end() ? strike->frames : tableFrames();
}

// The rindoku: comes down row by row

void Character::moveBody(const Grid& target) {
    if (isWalking()) return;
    ++stepCount;
    // It never goes up or sideways, and no wall or obstacle is asked about. Level with the hero or
    // below, it spends the turn in place.
    const direction dir = target.y < curGrid_.y ? direction::Down : direction::None;
    setVisible(true);
    if (isSpared(getTargetGrid(dir), target)) return standStill();
    face(dir);
    stride(tableFrames());
}

// The wanderer

void Character::moveRandom(const Grid& /*target*/, const Obstacles& obstacles) {
    if (isWalking()) return;
    isMoved = true;
    // From a count of 0 it steps on turns 1 to 5 and rests until 50, whose remainder is 0 and
    // which walks again.
    if (++stepCount % kCycleTurns > kWalkingTurns) return;

    constexpr std::array ways{direction::Up, direction::Down, direction::Right, direction::Left};
    setVisible(true);
    face(ways[static_cast<size_t>(std::rand()) % ways.size()]);
    const Grid next = getTargetGrid(lastDir_);
    if (KTUtils::GridUtil::contains(obstacles, next)) return refuseStep();
    // A wall leaves it facing that way without a step.
    if (!isBlocked(next, {})) stride(kRandomFrames);
}
