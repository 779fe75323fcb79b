#pragma once

// Map objects that block nothing and answer no examine. Only scripts change them.

#include "MapObject/MapObject.h"

/// The bars of a jail cell.
class PrisonWall : public MapObject {
public:
    enum class WallType { Left, Center, Right };

    void initWall(WallType type);
};

/// A crack that opens once and stays open.
class Crack : public MapObject {
public:
    enum class State { Intact, Cracked };

    void crack();
    void changeState() { crack(); }

    State getState() const { return state_; }
    void setState(State state) { state_ = state; }

private:
    State state_ = State::Intact;
};

class CrackWall : public Crack {
public:
    using CrackWallState = State;

    bool init() override;
};

class CrackFloor : public Crack {
public:
    using CrackFloorState = State;

    bool init() override;
};

/// Something without a state, which plays its "open" as often as it is asked to.
class Ornament : public MapObject {
public:
    void open() { play("open"); }

    /// Only kept; scripts go by the object id.
    int getId() const { return id_; }
    void setId(int id) { id_ = id; }

private:
    int id_ = 0;
};

/// A stain on a wall.
class WallDirt : public Ornament {
public:
    bool init() override;

    /// Only kept.
    int getWallDirt() const { return number_; }
    void setWallDirt(int number) { number_ = number; }

private:
    int number_ = 0;
};

class Statue : public Ornament {
public:
    void initObject(bool isLeft);

    /// Only kept.
    int getStatue() const { return number_; }
    void setStatue(int number) { number_ = number; }

private:
    int number_ = 0;
};

class Pellino : public Ornament {
public:
    bool init() override;
};
