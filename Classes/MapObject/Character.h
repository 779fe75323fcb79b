#pragma once

#include "DataModel/WorldEntities.h"
#include "Engine/Graph/Node.h"
#include "Event/AbstractEvent.h"
#include "MapObject/EventCell.h"
#include "MapObject/PathSearch.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MapObject;

/// A figure on the room map: the hero, the partner, a monster, another player or a script's extra.
///
/// It is idle, walking, or busy with a scripted step. A walking step changes its cell at once and lets the picture
/// follow over some frames. Any of its callbacks may remove it from the room.
class Character : public engine::Node {
public:
    enum class CharaMode { Normal };
    /// Every figure that is no doll stays at `Dashing`.
    enum class DollState { Dashing, AboutToRise, Rising, Unseen, AboutToDrop, Dropping, Landing };

    using Callback = std::function<void()>;
    using EventCells = std::vector<std::shared_ptr<EventCell>>;
    /// Cells that a monster keeps off; those of monsters carry their number as occupant.
    using Obstacles = std::vector<Grid>;

    bool init() override;
    /// Gives the figure its record and its picture, once. A `name` is shown above it.
    void initCsb(const CharaEntity& entity, const std::string& name = {});
    static std::string getCsbName(int number);
    void update(float dt) override;

    // Place and facing

    /// Puts the figure on a cell, facing its direction (down for none). A step under way is given up.
    void updateGrid(Grid grid);
    const Grid& getCurGrid() const { return curGrid_; }
    /// The cell that the latest `move` left; (0, 0) before the first.
    const Grid& getLastGrid() const { return lastGrid_; }
    Grid getTargetGrid(direction dir) const;
    direction getLastDir() const { return lastDir_; }
    void setLastDir(direction dir) { lastDir_ = dir; }

    /// Starts one walking step, unless one is under way. The event cells of the cell being left may refuse it.
    void move(direction dir);
    bool isWalking() const { return stepFrames > 0; }
    void playWalkAnim(direction dir);
    /// Turns and stands: at once when idle, else at the end of the next walking step.
    void stop(direction dir);
    void stop(std::string_view dir);
    /// Stands as it faces. A doll also gives up what it was doing and goes out of sight.
    void stop();
    void stopReverseDir(direction dir);
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Examining

    /// The cells that answer this figure; only the hero has any.
    EventCells eventCells;
    /// Those that answer on `grid` for the present facing, each once for every one of its grids that fits.
    EventCells getEvents(const Grid& grid) const;
    /// Examines: runs every cell that answers here, in ascending order.
    void check(EventStartType type);

    // Scripted steps

    std::deque<AbstractEvent::AnimCB> animQueue;
    /// Queues a "speed", "wait", "anim" or "move" step. `dir` is the facing that "mydir_stop" turns against.
    void anim(int order, int value, std::string_view command, const std::string& argument, direction dir);
    /// Starts the first queued step if the figure is idle. The step counts as queued until it returns.
    void moveStack();
    void clearAnimQueue();
    bool getIsMoved() const { return isMoved; }
    /// False holds the queue, true lets it go on.
    void setIsMoved(bool moved) { isMoved = moved; }
    int getEventProgress() const { return eventProgress_; }
    void setEventProgress(int group) { eventProgress_ = group; }
    /// Whether the stick steers the hero even while scripted steps are queued.
    bool getIsForceMovable() const { return isForceMovable_; }
    void setIsForceMovable(bool movable) { isForceMovable_ = movable; }

    // Record and appearance

    const CharaEntity& getCharaEntity() const { return entity_; }
    CharaMode getMode() const { return mode_; }
    void setMode(CharaMode mode) { mode_ = mode; }
    void updateColor(engine::Color color);
    /// The pushable that the figure climbs when a step ends on it.
    MapObject* getChair() const { return chair_; }
    void setChair(MapObject* chair) { chair_ = chair; }
    void setHighPos();
    bool isOnTheChair() const;

    // Callbacks

    /// A check (true) or a step (false) found no event cell.
    const std::function<void(bool)>& getNoEventInCheckCB() const { return noEventInCheckCB_; }
    void setNoEventInCheckCB(std::function<void(bool)> callback) { noEventInCheckCB_ = std::move(callback); }
    /// A walking step has ended.
    const Callback& getOnMovedCB() const { return onMovedCB_; }
    void setOnMovedCB(Callback callback) { onMovedCB_ = std::move(callback); }
    /// This monster has caught the one of that name.
    const std::function<void(const std::string&)>& getOnCaughtCB() const { return onCaughtCB_; }
    void setOnCaughtCB(std::function<void(const std::string&)> callback) { onCaughtCB_ = std::move(callback); }
    /// The figure has come to rest and wants its place in the drawing order.
    const Callback& getOnApplyZOrder() const { return onApplyZOrder_; }
    void setOnApplyZOrder(Callback callback) { onApplyZOrder_ = std::move(callback); }
    /// A step to the left or downward begins, which needs the new drawing order from its first frame.
    const Callback& getOnSimpleZOrder() const { return onSimpleZOrder_; }
    void setOnSimpleZOrder(Callback callback) { onSimpleZOrder_ = std::move(callback); }

    // Monsters (CharacterMovers.cpp)

    /// One turn of the mover that the record's `ai` names. A `target` with its flag set is the monster's home.
    void moveEnemy(const Grid& target, const Obstacles& obstacles);
    /// Tests whether the monster has the one on `target`, and tells the scene if so.
    bool catchPlayer(const Grid& target, const std::string& name, bool force);
    /// Wears the monster's life down; one without life follows the party no farther.
    void damage(float dt);
    void updateWaitTime(float seconds) { entity_.enterWait = seconds; }
    int getRoomEnemyId() const { return roomEnemyId_; }
    void setRoomEnemyId(int number) { roomEnemyId_ = number; }
    bool isRindoku() const { return kind_ == Kind::Rindoku; }
    DollState getDollState() const { return dollState_; }
    bool isHitDoll() const { return dollState_ == DollState::Dashing || dollState_ == DollState::Landing; }
    bool isMouse() const { return kind_ == Kind::Mouse; }
    int getMouseEventId() const { return mouseEventId_; }
    void setMouseEventId(int eventId) { mouseEventId_ = eventId; }
    /// A cell to which a mouse may flee.
    void addMouseTarget(const Grid& cell) { mouseTargets_.push_back(cell); }

private:
    enum class Kind { Vorn, Fluzzo, Doll, Mouse, HandRight, HandLeft, Rindoku, Random };
    enum class HandPhase { Sway, Rise, Pause, Strike };
    struct HandStyle {
        bool followsHero;   ///< Else it sways at random.
        int pauseUntilTurn; ///< Counted from the start of the sway.
        int overshootRows;  ///< How far below the hero a strike goes on.
    };

    static Kind kindOf(std::string_view ai);

    int walkFrames() const;
    /// Takes the next cell in the present facing.
    void beginStep(int frames);
    void endStep();
    void turn(direction dir);
    void scriptedWait(float seconds);
    void scriptedAnimation(const std::string& name, bool loop);
    void scriptedTurn(direction dir);
    /// Lets the queue go on, unless a later step has set the figure walking meanwhile.
    void endScriptedStep();

    direction getVornDir(const Grid& target, const Obstacles& obstacles);
    direction getEnemyTargetDir(const Grid& target, const Obstacles& obstacles);
    direction getEnemyTargetDirSimple(const Grid& target) const;
    Grid getNextGrid(const Grid& target, const std::vector<Grid>& blocked);

    bool isBlocked(const Grid& next, const Obstacles& obstacles) const;
    /// Gives the turn up, and tries the other axis next time.
    void refuseStep();
    void standStill();
    void face(direction dir);
    /// A monster's step in its present facing.
    void stride(int frames);
    int tableFrames() const;
    /// Opens the first jail door directly above or below.
    void openJailDoor();

    void moveVorn(const Grid& target, const Obstacles& obstacles);
    void moveFluzzo(const Grid& target, const Obstacles& obstacles);
    bool isEnableFluzzoWalk();
    void straightFluzzo(const Grid& target, const Obstacles& obstacles);
    void moveDoll(const Grid& target, const Obstacles& obstacles);
    Grid ambushCell(const Grid& target) const;
    void stalk(const Grid& ambush, const Obstacles& obstacles);
    void castShadow();
    void drop();
    void moveMouse(const Grid& target);
    direction getMouseTargetDir(const Grid& target);
    void moveHandRight(const Grid& target, const Obstacles& obstacles);
    void moveHandLeft(const Grid& target, const Obstacles& obstacles);
    void moveHand(const HandStyle& style, const Grid& target, const Obstacles& obstacles);
    direction swayDirection(const HandStyle& style, const Grid& target) const;
    int strikeFrames() const;
    void moveBody(const Grid& target);
    void moveRandom(const Grid& target, const Obstacles& obstacles);

    CharaEntity entity_;
    CharaMode mode_ = CharaMode::Normal;
    std::string layoutFile_;
    engine::Node* csbNode = nullptr;
    std::string animName; ///< The walking or standing animation started last.
    MapObject* chair_ = nullptr;

    Grid curGrid_;
    Grid lastGrid_;
    direction lastDir_ = direction::None;
    float speed_ = 1;
    bool isMoved = true;     ///< Idle.
    int stepFrames = 0;      ///< Frames left of the walking step.
    engine::Vec2 stepPixels; ///< The way made in each of them.
    Callback afterStepCB;    ///< A turn that waits for the end of the step.

    unsigned queueClearings_ = 0;
    int eventProgress_ = 0;
    bool isForceMovable_ = false;

    std::function<void(bool)> noEventInCheckCB_;
    std::function<void(const std::string&)> onCaughtCB_;
    Callback onMovedCB_;
    Callback onApplyZOrder_;
    Callback onSimpleZOrder_;

    Kind kind_ = Kind::Vorn;
    int roomEnemyId_ = 0;
    int stepCount = 0;         ///< Turns taken, by which the movers keep their rhythm.
    bool isAltAxis = false;    ///< The last step was refused.
    bool isEarlyStart = false; ///< A fluzzo that skips its first rest.
    HandPhase moverPhase = HandPhase::Sway;
    DollState dollState_ = DollState::Dashing;
    engine::Node* shadow_ = nullptr;
    int mouseEventId_ = 0;
    std::vector<Grid> mouseTargets_;
    PathSearch pathSearch_;
};
