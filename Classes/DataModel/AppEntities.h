#pragma once

// The master records that configure the app rather than its world. Members are named after their columns.

#include "Utils/DatabaseRow.h"

#include <string>

struct WordEntity {
    int id = 0;
    std::string keyword;
    std::string text;

    static constexpr const char* kTableName = "word";
    void readRow(const DatabaseRow& row);
};

struct ParameterEntity {
    int id = 0;
    std::string keyword;
    float number = 0;

    static constexpr const char* kTableName = "parameter";
    void readRow(const DatabaseRow& row);
};

/// A local notification.
struct LocalPushEntity {
    int id = 0;
    float time = 0; ///< Its delay, as the platform counts it.
    std::string text;

    static constexpr const char* kTableName = "local_push";
    void readRow(const DatabaseRow& row);
};

struct BannerEntity {
    int id = 0;
    std::string image; ///< The picture in Base64.

    std::string url;  ///< Joined by the game state from the link at the same position.
    std::string desc; ///< That link's caption.

    static constexpr const char* kTableName = "banner_image";
    void readRow(const DatabaseRow& row);
};

struct BannerUrlEntity {
    int id = 0;
    std::string url;
    std::string desc;

    static constexpr const char* kTableName = "url";
    void readRow(const DatabaseRow& row);
};

/// The versions of the master data on the server.
struct VersionInfoEntity {
    int id = 1;
    int game_version = 0;
    int talk_version = 0;
    int story_version = 0;
    int event_version = 0; ///< Of the package "game".
    int tmx_version = 0;
    int banner_version = 0;
    int every_time_update = 0; ///< 1: every package is fetched at every start.

    static constexpr const char* kTableName = "version_info";
    void readRow(const DatabaseRow& row);
    bool operator==(const VersionInfoEntity&) const = default;
};
