#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct CommonUnlockEntity;

namespace KTUtils {

/// The unlock rules of master data. Moments are seconds since the Unix epoch. Dates are "2024/12/25" and times "10:30"
/// or "10:30:15", in local time; "*" stands for any piece, and "0" or the empty text for "not set".
class MasterUtil {
public:
    static bool isUnlocked(std::int64_t moment, const std::string& appVersion, const CommonUnlockEntity& unlock);
    /// As `isUnlocked`, without the version gate.
    static bool isInLimitedPeriod(std::int64_t moment, const CommonUnlockEntity& unlock);

    /// At or after the start, which defaults to the first second of the moment's own day.
    static bool isUnlockSDateTime(std::int64_t moment, const std::string& date, const std::string& time);
    /// Before the end, which defaults to the last second of the moment's own day.
    static bool isUnlockEDateTime(std::int64_t moment, const std::string& date, const std::string& time);
    /// Overwrites what the texts give; a missing piece counts as "*". A time without seconds
    /// sets them to 0.
    static void parseTime(std::tm& calendar, const std::string& date, const std::string& time);

    static bool isUnlockDOW(std::int64_t moment, const std::string& days);
    /// Weekday numbers, Sunday being 0. Pieces that name no day are dropped.
    static std::vector<int> parseDow(const std::string& days);

    /// Whether the app is at least the target version; a missing piece of either counts as 0.
    /// A target that is no version ("", "0", "none") lets every app pass.
    static bool isUnlockTargetAppVer(const std::string& target, const std::string& appVersion);
    /// Outputs may be null; those for which the text has no piece keep their value.
    static void parseVer(const std::string& version, int* major, int* minor, int* patch);

    /// True for "on" in any case and for any number but 0.
    static bool parceOnOffFlag(const std::string& flag);
    static bool isSpecialType(const std::string& text, const std::string& fragment);
};

} // namespace KTUtils
