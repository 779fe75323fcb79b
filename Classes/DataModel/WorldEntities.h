#pragma once

// The master records of the world and its cast. Members are named after their columns.

#include "Utils/DatabaseRow.h"

#include <map>
#include <string>
#include <vector>

struct RoomEntity {
    int id = 0;
    std::string name = "管理室";
    int darkness = 100;
    float enemy_wait = 0; ///< Seconds added to the delay of a monster that follows the party into this room.
    int bg_r = 0;
    int bg_g = 0;
    int bg_b = 0;
    int area_id = 1;

    static constexpr const char* kTableName = "room";
    void readRow(const DatabaseRow& row);
};

/// The tile map of a room.
struct TmxEntity {
    int id = 0;
    std::string tmx;

    static constexpr const char* kTableName = "tiled";
    void readRow(const DatabaseRow& row);
};

/// A kind of map object that is placed by a tile.
struct TileEntity {
    int id = 0;
    int tileId = 0; ///< The tile's gid, which is its column plus one.
    std::string map_name;
    std::string csb;
    int width = 0;  ///< In cells.
    int height = 0; ///< In cells.

    static constexpr const char* kTableName = "tile";
    void readRow(const DatabaseRow& row);
};

/// One of the tile maps that are stacked to form a scrolling room.
struct ScrollMapEntity {
    int id = 0;
    int room_id = 0;
    int tmx_id = 0;
    int goal_no = 0;
    int goal_event_id = 0;

    static constexpr const char* kTableName = "scroll_map";
    void readRow(const DatabaseRow& row);
};

struct AreaEntranceEntity {
    int id = 0;
    int area_id = 0;
    std::string name;
    int room_id = 0;
    bool is_open = false; ///< Open whatever the player has done.

    static constexpr const char* kTableName = "area_entrance";
    void readRow(const DatabaseRow& row);
};

/// An area of the world map.
struct AreaEntity {
    int id = 0;
    std::string name;

    std::vector<AreaEntranceEntity> entrances; ///< Joined by the game state.

    static constexpr const char* kTableName = "area";
    void readRow(const DatabaseRow& row);
};

struct ItemEntity {
    enum class Placement { Floor = 0, Desk = 1, High = 2 };

    int id = 1;
    std::string name;
    int thumb_id = 1;
    std::string description;
    int key_event_id = 0;
    int use_event_id = 0;
    int get_event_id = 0;
    int object_id = 0;
    int change_event_id = 0;     ///< From 1: the item can change, which marks this event as passed.
    int change_map_event_id = 0; ///< From 1: runs in the room after the change.

    std::string thumb;                      ///< A picture that the room gives the item in place of its own.
    Placement placement = Placement::Floor; ///< Where the room puts it.

    /// The picture's file name. An item that can change shows its first form.
    std::string getThumb() const;

    static constexpr const char* kTableName = "item";
    void readRow(const DatabaseRow& row);
};

/// A collectible mask.
struct MaskEntity {
    int id = 0;
    int mask_chara_id = 0;
    std::string thumb = "thumb_mask_1.png";
    int gacha_num = 0;     ///< Its number of lots in the draw.
    std::string gacha_ver; ///< The app version from which it can be drawn.
    int rare = 0;

    static constexpr const char* kTableName = "mask";
    void readRow(const DatabaseRow& row);
};

struct CharaEntity {
    int id = 0;
    int csbId = 0;
    std::string posName; ///< The position object at which a room places it.
    std::string charaName;
    std::string defaultCharaName; ///< The name as the table gives it, before the player's takes its place.
    std::string ai;               ///< How a monster moves.
    std::string thumb;
    std::map<float, int> speeds; ///< Frames for one step at the speed rates 1, 3, 5 and 7.
    std::string charaJob;
    int closetId = 0;
    std::string deadText;
    std::string deadAnimation;
    float life = 12;

    bool usesPosName = true; ///< False for a monster that follows the party through a door.
    bool isEnemy = false;    ///< Set when a monster is made from the record.
    float enterWait = 0;     ///< Seconds until a monster enters the room.

    /// The id under which a talk line without a speaker and an empty party find a blank character.
    static constexpr int kBlankId = 0;
    static constexpr const char* kTableName = "chara";
    void readRow(const DatabaseRow& row);
};

struct StoryEntity {
    /// The one story that is ranked.
    static constexpr int kMainStoryId = 1;

    int id = 1;
    int startRoom = 1;
    int startDoor = 1;
    int mainCharaId = 1;
    bool is_bonus = false;
    std::string openVer = "0.0.0"; ///< The app version from which it is offered.
    std::string storyKey;
    std::string storyName;
    std::vector<std::string> keywords; ///< One for each of the five languages, whichever is chosen.
    int cost = 100;                    ///< The price of unlocking it; from 0 down it is open.
    bool isBeginner = false;
    bool isMuteki = false; ///< Monsters cannot catch the hero.

    /// Whether this is the story in which other players are shown.
    bool isOnline() const { return storyKey == "online"; }

    static constexpr const char* kTableName = "story";
    void readRow(const DatabaseRow& row);
};

/// An amount of the game's currency.
struct MozeniEntity {
    int id = 0;
    float coin = 0;

    static constexpr const char* kTableName = "mozeni";
    void readRow(const DatabaseRow& row);
};
