/*
 * Ties each stored column of a player table to its SQL type, its default and the member that holds
 * it, as data fixed at compile time. Code that knows only an entity type `E` can walk
 * `kColumns<E>` from first to last and reach the members of any object of that type through the
 * pointers, without naming a single column. A type with no list of its own gets an empty one.
 * Because the pointers name real members, renaming or removing a member stops the build here,
 * while a changed column name would compile and no longer match the stored table.
 */
#pragma once

// The columns of the player tables. Schema, reading and writing all follow from these lists.
//
// They are the format of the stored saves, and an older table is migrated by its column count: a column is only ever
// appended, with a default. None is inserted, moved, renamed or removed.

#include "DataModel/FieldType.h"
#include "DataModel/PlayerEntities.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace player_columns {

using enum FieldType;

/// How a column's text becomes an `int` or a `bool` member.
enum class Reading { ByMemberType, NonZero, IsOne, Truncated };

/// In place of a default: the time at which the table is declared.
inline constexpr const char* kNow = nullptr;
/// In place of a member: the column is kept, but neither read nor written.
inline constexpr std::monostate kNoMember;

// One row of a list. It is bound to one entity type, so a pointer to a member of an unrelated
// entity does not compile. The braces in the lists fill the fields in the order in which they are
// declared here; moving a field means rewriting every list.
template <class E>
struct Column {
    // The name as it stands in the stored table. It need not match the member's name, though in
    // the lists below it does wherever there is a member.
    const char* name;
    // Describes the stored side only. The member's C++ type is held by the variant, so an Integer
    // column may feed an int, a 64-bit int, a float or a bool.
    FieldType type;
    // The pointer's exact type selects the alternative. A member of a new type needs an
    // alternative added here, and code that visits the variant must then handle it. The monostate
    // case has to be handled too, since there is no member to reach.
    std::variant<std::monostate, int E::*, std::int64_t E::*, float E::*, bool E::*, std::string E::*> member;
    // SQL text and not a value, so a string brings its own quotes, as in "'0.0.0'". It may be
    // null, which is `kNow`; test for that before using it as a string. A row that names no
    // default gets "0", and this holds for Text columns such as "player_name" as well.
    const char* defaultText = "0";
    // Comes last, so a row that sets it must also write out its default, as "is_daily_shared" does
    // with "0".
    Reading reading = Reading::ByMemberType;
};

// The fallback for types without a list, with a length of 0. A specialisation must be declared
// before the first use of `kColumns` for its type, so code that uses a list has to include this
// header first. Each specialisation may have a type of its own, which is how the lists can differ
// in length.
template <class E>
inline constexpr std::array<Column<E>, 0> kColumns{};

// to_array takes the length from the rows, 42 here. By the rule of appending, a stored table of 40
// columns lacks just the last two, "vantle_uid" and "next_dungeon", which then start at 0 and 1.
// The six score and rank columns have no member but still count, so dropping them would upset that
// reckoning; as nothing writes them, new rows hold -9999999 there.
template <>
inline constexpr auto kColumns<PlayerEntity> = std::to_array<Column<PlayerEntity>>({
    {"id", PrimaryKey, &PlayerEntity::id},
    {"app_ver", Text, &PlayerEntity::app_ver, "'0.0.0'"},
    {"old_app_ver", Text, &PlayerEntity::old_app_ver, "'0.0.0'"},
    {"last_played_at", Integer, &PlayerEntity::last_played_at, kNow},
    {"tutorial_phase", Integer, &PlayerEntity::tutorial_phase},
    {"expired_last_tid", Text, &PlayerEntity::expired_last_tid},
    {"is_daily_shared", Integer, &PlayerEntity::is_daily_shared, "0", Reading::NonZero},
    {"game_version", Integer, &PlayerEntity::game_version},
    {"talk_version", Integer, &PlayerEntity::talk_version},
    {"story_version", Integer, &PlayerEntity::story_version},
    {"event_version", Integer, &PlayerEntity::event_version},
    {"tmx_version", Integer, &PlayerEntity::tmx_version},
    {"banner_version", Integer, &PlayerEntity::banner_version},
    {"enable_bgm", Integer, &PlayerEntity::enable_bgm, "1"},
    {"enable_se", Integer, &PlayerEntity::enable_se, "1"},
    {"enable_push", Integer, &PlayerEntity::enable_push, "1"},
    {"enable_gamepad", Integer, &PlayerEntity::enable_gamepad, "1"},
    {"fixed_gamepad", Integer, &PlayerEntity::fixed_gamepad},
    {"ranking_name", Text, &PlayerEntity::ranking_name, PlayerEntity::kDefaultName},
    {"score_1x", Integer, kNoMember, "-9999999"},
    {"score_3x", Integer, kNoMember, "-9999999"},
    {"score_5x", Integer, kNoMember, "-9999999"},
    {"rank_1x", Integer, kNoMember, "-9999999"},
    {"rank_3x", Integer, kNoMember, "-9999999"},
    {"rank_5x", Integer, kNoMember, "-9999999"},
    {"already_download_masterdata", Integer, &PlayerEntity::already_download_masterdata},
    {"enable_review_popup", Integer, &PlayerEntity::enable_review_popup, "1", Reading::NonZero},
    {"review_popup_show_count", Integer, &PlayerEntity::review_popup_show_count},
    {"review_popup_cancel_count", Integer, &PlayerEntity::review_popup_cancel_count},
    {"review_app_version", Text, &PlayerEntity::review_app_version, "'0.0.0'"},
    {"new_data_number", Integer, &PlayerEntity::new_data_number},
    {"current_mask_id", Integer, &PlayerEntity::current_mask_id, "1"},
    {"mo_zeni", Integer, &PlayerEntity::mo_zeni},
    {"unlock_speed_3", Integer, &PlayerEntity::unlock_speed_3, "0", Reading::IsOne},
    {"unlock_speed_5", Integer, &PlayerEntity::unlock_speed_5, "0", Reading::IsOne},
    {"first_game", Integer, &PlayerEntity::first_game, "1", Reading::IsOne},
    {"first_coin", Integer, &PlayerEntity::first_coin, "1", Reading::IsOne},
    {"is_get_other_notify", Integer, &PlayerEntity::is_get_other_notify, "0", Reading::IsOne},
    {"bgm_volume", Integer, &PlayerEntity::bgm_volume, "100"},
    {"se_volume", Integer, &PlayerEntity::se_volume, "100"},
    {"vantle_uid", Text, &PlayerEntity::vantle_uid},
    {"next_dungeon", Integer, &PlayerEntity::next_dungeon, "1"},
});

// "last_play" starts at 0, not at the current time as the player's "last_played_at" does.
// "is_enable_map" starts at 1, so a table that is given this column later has it switched on for
// its existing rows.
template <>
inline constexpr auto kColumns<PlayerSaveDataEntity> = std::to_array<Column<PlayerSaveDataEntity>>({
    {"id", PrimaryKey, &PlayerSaveDataEntity::id},
    {"player_name", Text, &PlayerSaveDataEntity::player_name},
    {"story_id", Integer, &PlayerSaveDataEntity::story_id},
    {"play_time", Integer, &PlayerSaveDataEntity::play_time},
    {"last_play", Integer, &PlayerSaveDataEntity::last_play},
    {"walk_count", Integer, &PlayerSaveDataEntity::walk_count},
    {"save_count", Integer, &PlayerSaveDataEntity::save_count},
    {"dead_count", Integer, &PlayerSaveDataEntity::dead_count},
    {"play_mode", Integer, &PlayerSaveDataEntity::play_mode},
    {"grid_x", Integer, &PlayerSaveDataEntity::grid_x},
    {"grid_y", Integer, &PlayerSaveDataEntity::grid_y},
    {"room_id", Integer, &PlayerSaveDataEntity::room_id},
    {"last_vorn_time", Integer, &PlayerSaveDataEntity::last_vorn_time},
    {"new_data_number", Integer, &PlayerSaveDataEntity::new_data_number},
    {"clear_count", Integer, &PlayerSaveDataEntity::clear_count},
    {"hint_id", Integer, &PlayerSaveDataEntity::hint_id},
    {"last_place", Text, &PlayerSaveDataEntity::last_place},
    {"thumb", Text, &PlayerSaveDataEntity::thumb},
    {"is_enable_map", Integer, &PlayerSaveDataEntity::is_enable_map, "1"},
    {"partner_id", Integer, &PlayerSaveDataEntity::partner_id},
});

// Several rows may share one `save_id`; "id" is only the row's own key.
template <>
inline constexpr auto kColumns<PlayerPartyEntity> = std::to_array<Column<PlayerPartyEntity>>({
    {"id", PrimaryKey, &PlayerPartyEntity::id},
    {"save_id", Integer, &PlayerPartyEntity::save_id},
    {"chara_id", Integer, &PlayerPartyEntity::chara_id},
    {"state", Integer, &PlayerPartyEntity::state},
});

// Here "item_id" stands before "save_id", while the party's list has "save_id" second. Positions
// differ from table to table, so find a column by its name and not by a fixed index.
template <>
inline constexpr auto kColumns<PlayerItemEntity> = std::to_array<Column<PlayerItemEntity>>({
    {"id", PrimaryKey, &PlayerItemEntity::id},
    {"item_id", Integer, &PlayerItemEntity::item_id},
    {"save_id", Integer, &PlayerItemEntity::save_id},
    {"chara_id", Integer, &PlayerItemEntity::chara_id},
    {"state", Integer, &PlayerItemEntity::state},
});

template <>
inline constexpr auto kColumns<PlayerEventEntity> = std::to_array<Column<PlayerEventEntity>>({
    {"id", PrimaryKey, &PlayerEventEntity::id},
    {"event_id", Integer, &PlayerEventEntity::event_id},
    {"save_id", Integer, &PlayerEventEntity::save_id},
    {"state", Integer, &PlayerEventEntity::state},
});

// The seven "pin_" columns form the tail. A stored table that ends at "csbName" has nine columns
// and gains these seven, all starting at 0. The two "pin_is_" flags name no reading, so their
// members' type decides how they are read.
template <>
inline constexpr auto kColumns<PlayerKeyObjectEntity> = std::to_array<Column<PlayerKeyObjectEntity>>({
    {"id", PrimaryKey, &PlayerKeyObjectEntity::id},
    {"save_id", Integer, &PlayerKeyObjectEntity::save_id},
    {"object_id", Integer, &PlayerKeyObjectEntity::object_id},
    {"grid_x", Integer, &PlayerKeyObjectEntity::grid_x},
    {"grid_y", Integer, &PlayerKeyObjectEntity::grid_y},
    {"grid_width", Integer, &PlayerKeyObjectEntity::grid_width},
    {"grid_height", Integer, &PlayerKeyObjectEntity::grid_height},
    {"state", Integer, &PlayerKeyObjectEntity::state},
    {"csbName", Text, &PlayerKeyObjectEntity::csbName},
    {"pin_room_id", Integer, &PlayerKeyObjectEntity::pin_room_id},
    {"pin_grid_x", Integer, &PlayerKeyObjectEntity::pin_grid_x},
    {"pin_grid_y", Integer, &PlayerKeyObjectEntity::pin_grid_y},
    {"pin_mode", Integer, &PlayerKeyObjectEntity::pin_mode},
    {"pin_heavy", Integer, &PlayerKeyObjectEntity::pin_heavy},
    {"pin_is_save", Integer, &PlayerKeyObjectEntity::pin_is_save},
    {"pin_is_freeze", Integer, &PlayerKeyObjectEntity::pin_is_freeze},
});

// With neither a `save_id` nor a number besides the key, a row is told from the others by "id"
// alone and belongs to no single save.
template <>
inline constexpr auto kColumns<PlayerMaskEntity> = std::to_array<Column<PlayerMaskEntity>>({
    {"id", PrimaryKey, &PlayerMaskEntity::id},
    {"state", Integer, &PlayerMaskEntity::state},
});

// Not tied to a save either. "last_get" starts at 0, not at the time of declaration.
template <>
inline constexpr auto kColumns<PlayerCoinEntity> = std::to_array<Column<PlayerCoinEntity>>({
    {"id", PrimaryKey, &PlayerCoinEntity::id},
    {"state", Integer, &PlayerCoinEntity::state},
    {"last_get", Integer, &PlayerCoinEntity::last_get},
});

// The scores here start at 0, unlike the unread score columns of the player's table, which start
// at -9999999.
template <>
inline constexpr auto kColumns<PlayerRankingEntity> = std::to_array<Column<PlayerRankingEntity>>({
    {"id", PrimaryKey, &PlayerRankingEntity::id},
    {"score", Integer, &PlayerRankingEntity::score},
    {"last_score", Integer, &PlayerRankingEntity::last_score},
    {"best_score", Integer, &PlayerRankingEntity::best_score},
    {"rank", Integer, &PlayerRankingEntity::rank},
    {"vantle_tn", Integer, &PlayerRankingEntity::vantle_tn},
});

// A row is tied to one save as well as to one long tap, so the same long tap can stand at
// different points in different saves.
template <>
inline constexpr auto kColumns<PlayerLongTapEntity> = std::to_array<Column<PlayerLongTapEntity>>({
    {"id", PrimaryKey, &PlayerLongTapEntity::id},
    {"long_tap_id", Integer, &PlayerLongTapEntity::long_tap_id},
    {"save_id", Integer, &PlayerLongTapEntity::save_id},
    {"progress", Integer, &PlayerLongTapEntity::progress},
});

// "state" asks for the Truncated reading, whereas the "state" columns of the tables above leave it
// to the member's type. Copying a row from one list to another would change how the value is read.
template <>
inline constexpr auto kColumns<PlayerAreaEntity> = std::to_array<Column<PlayerAreaEntity>>({
    {"id", PrimaryKey, &PlayerAreaEntity::id},
    {"area_id", Integer, &PlayerAreaEntity::area_id},
    {"save_id", Integer, &PlayerAreaEntity::save_id},
    {"state", Integer, &PlayerAreaEntity::state, "0", Reading::Truncated},
});

template <>
inline constexpr auto kColumns<PlayerAreaEntranceEntity> = std::to_array<Column<PlayerAreaEntranceEntity>>({
    {"id", PrimaryKey, &PlayerAreaEntranceEntity::id},
    {"ent_id", Integer, &PlayerAreaEntranceEntity::ent_id},
    {"save_id", Integer, &PlayerAreaEntranceEntity::save_id},
    {"state", Integer, &PlayerAreaEntranceEntity::state, "0", Reading::Truncated},
});

// Without a `save_id`, an unlocked story counts for the player as a whole and not for one save, in
// contrast to the areas and entrances above.
template <>
inline constexpr auto kColumns<PlayerUnlockStoryEntity> = std::to_array<Column<PlayerUnlockStoryEntity>>({
    {"id", PrimaryKey, &PlayerUnlockStoryEntity::id},
    {"story_id", Integer, &PlayerUnlockStoryEntity::story_id},
    {"state", Integer, &PlayerUnlockStoryEntity::state, "0", Reading::Truncated},
});

} // namespace player_columns
