#pragma once

// The records of the player's own data. Members are named after their columns, which PlayerColumns.h lists.
// Most table names do not say what the table holds, but stored saves are found under them: they must stay.

#include "Engine/Core/Geometry.h"
#include "Utils/DatabaseRow.h"

#include <cstdint>
#include <string>

/// The settings and what the player keeps across all games. Its table has one row.
struct PlayerEntity {
    static constexpr int kRowId = 1;
    static constexpr const char* kDefaultName = "ぽてり";
    static constexpr const char* kNoUid = "0";

    int id = kRowId;
    std::string app_ver;
    std::string old_app_ver; ///< The app's version at the last start.
    std::int64_t last_played_at = 0;
    int tutorial_phase = 0;
    std::string expired_last_tid;
    bool is_daily_shared = false;
    int game_version = 0;
    int talk_version = 0;
    int story_version = 0;
    int event_version = 0;
    int tmx_version = 0;
    int banner_version = 0;
    int enable_bgm = 0;
    int enable_se = 0;
    int enable_push = 0;
    int enable_gamepad = 0;
    int fixed_gamepad = 0;
    std::string ranking_name = kDefaultName; ///< The player's name, in the game too.
    int already_download_masterdata = 0;
    bool enable_review_popup = false;
    int review_popup_show_count = 0;
    int review_popup_cancel_count = 0;
    std::string review_app_version;
    int new_data_number = 0; ///< The number of the latest new game.
    int current_mask_id = 1;
    int mo_zeni = 0;      ///< The currency held.
    int next_dungeon = 1; ///< The area that the world map marks as the next.
    bool unlock_speed_3 = false;
    bool unlock_speed_5 = false;
    bool first_game = true;
    bool first_coin = true;
    int is_get_other_notify = 0;
    float bgm_volume = 100;
    float se_volume = 100;
    std::string vantle_uid = kNoUid; ///< The user id at the ranking server.

    bool operator==(const PlayerEntity&) const = default;

    static constexpr const char* kTableName = "player";
    void readRow(const DatabaseRow& row);
};

/// A save slot; `id` is its number, from 1.
struct PlayerSaveDataEntity {
    int id = 0;
    std::string player_name;
    int story_id = 1;
    std::int64_t play_time = 0;
    std::int64_t last_play = 0;
    int walk_count = 0;
    int save_count = 0;
    int dead_count = 0;
    int play_mode = 0; ///< The speed rate.
    int grid_x = 0;
    int grid_y = 0;
    int room_id = 0;
    std::int64_t last_vorn_time = 0;
    int new_data_number = 0; ///< Shared by all slots that were saved from one game.
    int clear_count = 0;
    int hint_id = 0;
    std::string last_place;
    std::string thumb;
    bool is_enable_map = true;
    int partner_id = 0;

    static constexpr const char* kTableName = "player_chara_album";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerPartyEntity {
    static constexpr int kLeft = 0;
    static constexpr int kMember = 1;

    int id = 0;
    int save_id = 0;
    int chara_id = 0;
    int state = kLeft;

    static constexpr const char* kTableName = "player_purchase_log";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerItemEntity {
    enum State : int { NotObtained = 0, Held = 1, Discarded = 2 };

    int id = 0;
    int item_id = 0;
    int state = NotObtained;
    int chara_id = 0; ///< Who holds it.
    int save_id = 0;

    static constexpr const char* kTableName = "player_save_data";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerEventEntity {
    static constexpr int kNotPassed = 0;
    static constexpr int kPassed = 1;

    int id = 0;
    int event_id = 0;
    int state = kNotPassed;
    int save_id = 0;

    static constexpr const char* kTableName = "player_party";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

/// Where a movable map object stands and what state it is in. The `pin_` members describe one that a script has
/// placed in a room.
struct PlayerKeyObjectEntity {
    int id = 0;
    int save_id = 0;
    int object_id = 0; ///< 0 marks an erased record.
    int grid_x = 0;
    int grid_y = 0;
    int grid_width = 0;
    int grid_height = 0;
    std::string state; ///< Stored in an integer column: a text that is a number comes back normalised.
    std::string csbName;
    int pin_room_id = 0;
    int pin_grid_x = 0;
    int pin_grid_y = 0;
    int pin_mode = 0;
    int pin_heavy = 0;
    int pin_event = 0; ///< Has no column, so a save loses it.
    int pin_is_save = 0;
    int pin_is_freeze = 0;

    /// In pixels.
    engine::Size size() const { return {static_cast<float>(grid_width), static_cast<float>(grid_height)}; }

    static constexpr const char* kTableName = "player_item";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerMaskEntity {
    static constexpr int kObtained = 1;

    int id = 0; ///< The mask.
    int state = 0;

    static constexpr const char* kTableName = "player_event";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerCoinEntity {
    static constexpr int kAvailable = 0;
    static constexpr int kRecovering = 1;
    static constexpr int kTakenForGood = 2;

    int id = 0; ///< The room.
    int state = kAvailable;
    std::int64_t last_get = 0; ///< Epoch seconds.

    static constexpr const char* kTableName = "player_key_object";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

/// The player's standing in the ranking of one speed rate.
struct PlayerRankingEntity {
    int id = 0;
    int score = 0;      ///< Of the latest clear.
    int last_score = 0; ///< A score that is still to be sent, or 0.
    int best_score = 0;
    int rank = 0;
    std::string vantle_tn; ///< The server's token for the next request.

    static constexpr const char* kTableName = "player_mask";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerLongTapEntity {
    int id = 0;
    int long_tap_id = 0;
    int save_id = 0;
    float progress = 0;

    static constexpr const char* kTableName = "player_coin";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

/// Its table is created, but the game neither reads nor writes it.
struct PlayerAreaEntity {
    int id = 0;
    int area_id = 0;
    int save_id = 0;
    int state = 0;

    static constexpr const char* kTableName = "player_ranking";
    void readRow(const DatabaseRow& row);
};

struct PlayerAreaEntranceEntity {
    static constexpr int kClosed = 0;
    static constexpr int kNew = 1;
    static constexpr int kVisited = 2;

    int id = 0;
    int ent_id = 0;
    int save_id = 0;
    int state = kClosed;

    static constexpr const char* kTableName = "player_long_tap";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};

struct PlayerUnlockStoryEntity {
    static constexpr int kUnlocked = 1;

    int id = 0;
    int story_id = 0;
    int state = 0;

    static constexpr const char* kTableName = "player_area";
    void readRow(const DatabaseRow& row);
    TypedRow convertToMap() const;
};
