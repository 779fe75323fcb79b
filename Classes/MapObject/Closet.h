#pragma once

#include "MapObject/MapObject.h"

/// A hiding place as it stands in the room. `InCloset` is the view from inside.
class Closet : public MapObject {
public:
    enum class Mode { Closet, Locker, Toilet, DustBox, Well, MonstersCloset };
    enum class state { Closed, Open };

    /// What sets one kind of hiding place apart.
    struct Kind {
        const char* layout;
        const char* insideLayout;
        const char* deathName; ///< For the game-over screen.
        const char* doorSound; ///< Empty for none.
        int columns;
        bool isLookedInto; ///< A monster walks round it, where it would bang on a door.
    };
    static const Kind& kindOf(Mode mode);

    void initCloset(Mode mode);
    /// Shows whoever is hidden inside.
    void open();
    void close();
    void changeState();
    /// Somebody is hidden inside, and the closet rattles for as long as it is shut.
    void shake(int charaId);
    /// Stands open with the figure of that `closetId` inside.
    void hideIn(int closetId);
    /// The cells below it, facing up.
    std::vector<Grid> getExamineCells() const;

    Mode getCurMode() const { return mode_; }
    state getState() const { return state_; }
    void setState(state value) { state_ = value; }
    const std::string& getOpenSe() const { return openSe_; }
    void setOpenSe(std::string file) { openSe_ = std::move(file); }
    int getCharaId() const { return charaId_; }
    void setCharaId(int id) { charaId_ = id; }

    /// Each opening starts the first of the three events that is not passed. Only then can the hero hide.
    int getEventId() const { return eventId_; }
    void setEventId(int id) { eventId_ = id; }
    int getEvent2Id() const { return event2Id_; }
    void setEvent2Id(int id) { event2Id_ = id; }
    int getEvent3Id() const { return event3Id_; }
    void setEvent3Id(int id) { event3Id_ = id; }

private:
    Mode mode_ = Mode::Closet;
    state state_ = state::Closed;
    std::string openSe_;
    int charaId_ = 0;
    int eventId_ = 0;
    int event2Id_ = 0;
    int event3Id_ = 0;
};
