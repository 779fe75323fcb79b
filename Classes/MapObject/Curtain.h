#pragma once

#include "GameState/CurtainFootprint.h"
#include "MapObject/Barrier.h"

/// A curtain that the hero draws by examining it. Its words are "open" and "close".
class Curtain : public Barrier {
public:
    /// Numbered as in the room maps. A hint curtain hides a picture on the wall.
    enum class Type { Wide, OpenOnly, Hint0, Hint1, Hint2, Hint3 };
    enum class DoorState { Closed, Open };

    static bool isKnown(Type type) { return type >= Type::Wide && type <= Type::Hint3; }

    /// The type must be known.
    void initCurtain(Type type, bool open);
    // Each answers whether the state has changed.
    bool open();
    bool close();
    bool changeState() { return isOpen() ? close() : open(); }
    void move(const std::string& word) override;

    bool isOpen() const { return state_ == DoorState::Open; }
    bool isHint() const { return type_ >= Type::Hint0; }
    CurtainFootprint getFootprint() const { return {static_cast<int>(type_), getCurGrid()}; }
    std::vector<Grid> getExamineCells() const;
    /// An open hint curtain is gathered at its post, and can be reached only from behind that.
    bool canBeDrawnFrom(const Grid& cell) const;

    DoorState getState() const { return state_; }
    void setState(DoorState state) { state_ = state; }
    Type getCurtainType() const { return type_; }
    void setCurtainType(Type type) { type_ = type; }
    bool getIsOpenOnly() const { return isOpenOnly_; }
    void setIsOpenOnly(bool isOpenOnly) { isOpenOnly_ = isOpenOnly; }
    /// Only kept: every curtain with an object id remembers its state.
    bool getIsSave() const { return isSave_; }
    void setIsSave(bool isSave) { isSave_ = isSave; }

private:
    DoorState state_ = DoorState::Closed;
    Type type_ = Type::Wide;
    bool isOpenOnly_ = false;
    bool isSave_ = false;
};
