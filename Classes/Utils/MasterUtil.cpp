/*
 * Decides whether a master-data entry is open for a given moment and app version. The version
 * gate, the period and the weekday are separate tests that must all pass. The start and end tests
 * share one helper: it breaks the moment into local calendar fields, presets the time of day, lets
 * the entry's texts overwrite fields and turns the result back into seconds. A wildcard thus takes
 * its value from the moment itself, so the same texts can name another boundary on another day.
 */
#include "Utils/MasterUtil.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "DataModel/CommonUnlockEntity.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"

namespace KTUtils {
namespace {

// The order matches tm_wday, so an entry's index is its weekday number: 日 is 0 and 土 is 6.
constexpr std::array<std::string_view, 7> kWeekdays{"日", "月", "火", "水", "木", "金", "土"};

struct TimeOfDay {
    int hour;
    int minute;
    int second;
};
constexpr TimeOfDay kFirstSecond{0, 0, 0};
constexpr TimeOfDay kLastSecond{23, 59, 59};

bool isUnset(const std::string& text) {
    return text.empty() || text == "0";
}

/// Stores a piece, counted from `origin`, unless it is missing or a wildcard.
void applyPiece(const std::vector<std::string>& pieces, std::size_t index, int& field, long origin = 0) {
    if (index >= pieces.size() || pieces[index] == "*") return;
    // The origin turns written numbers into those of std::tm: year "2024" becomes 124 and month
    // "12" becomes 11.
    field = static_cast<int>(std::atoi(pieces[index].c_str()) - origin);
}

/// The moment that the texts name, seen from the given one.
std::int64_t boundary(std::int64_t moment, TimeOfDay preset, const std::string& date, const std::string& time) {
    auto calendar = TimeUtil::toLocalTime(moment).value_or(std::tm{});
    calendar.tm_hour = preset.hour;
    calendar.tm_min = preset.minute;
    calendar.tm_sec = preset.second;
    MasterUtil::parseTime(calendar, date, time);
    // mktime carries excess over, so "24:00" is midnight of the next day.
    return std::mktime(&calendar);
}

/// A version starts with a positive number, or runs from a "0" over anything to a digit: "0.9.0".
bool isVersion(const std::string& text) {
    if (std::atoi(text.c_str()) >= 1) return true;
    return text.size() >= 3 && text.front() == '0' && text.back() >= '0' && text.back() <= '9' &&
           text.find_first_of("\r\n") == std::string::npos;
}

std::array<int, 3> versionNumbers(const std::string& text) {
    // The zeros stand in for missing pieces: "1.2" gives 1, 2, 0.
    std::array<int, 3> numbers{};
    MasterUtil::parseVer(text, &numbers[0], &numbers[1], &numbers[2]);
    return numbers;
}

} // namespace

bool MasterUtil::isUnlocked(std::int64_t moment, const std::string& appVersion, const CommonUnlockEntity& unlock) {
    return isUnlockTargetAppVer(unlock.android_ver, appVersion) && isInLimitedPeriod(moment, unlock);
}

bool MasterUtil::isInLimitedPeriod(std::int64_t moment, const CommonUnlockEntity& unlock) {
    return isUnlockSDateTime(moment, unlock.unlock_s_date, unlock.unlock_s_time) &&
           isUnlockEDateTime(moment, unlock.unlock_e_date, unlock.unlock_e_time) &&
           isUnlockDOW(moment, unlock.unlock_dow);
}

bool MasterUtil::isUnlockSDateTime(std::int64_t moment, const std::string& date, const std::string& time) {
    return (date == "0" && time == "0") || moment >= boundary(moment, kFirstSecond, date, time);
}

bool MasterUtil::isUnlockEDateTime(std::int64_t moment, const std::string& date, const std::string& time) {
    // The end itself is excluded. Without the test for "0", an entry with no end would be closed
    // during the last second of each day.
    return (date == "0" && time == "0") || moment < boundary(moment, kLastSecond, date, time);
}

void MasterUtil::parseTime(std::tm& calendar, const std::string& date, const std::string& time) {
    if (!isUnset(date)) {
        const auto pieces = StringUtil::split(date, "/");
        applyPiece(pieces, 0, calendar.tm_year, 1900);
        applyPiece(pieces, 1, calendar.tm_mon, 1);
        applyPiece(pieces, 2, calendar.tm_mday);
    }
    if (!isUnset(time)) {
        const auto pieces = StringUtil::split(time, ":");
        // Cleared first, so that "10:30" means 10:30:00 even when the preset was 59 seconds.
        calendar.tm_sec = 0;
        applyPiece(pieces, 0, calendar.tm_hour);
        applyPiece(pieces, 1, calendar.tm_min);
        applyPiece(pieces, 2, calendar.tm_sec);
    }
}

bool MasterUtil::isUnlockDOW(std::int64_t moment, const std::string& days) {
    if (isUnset(days)) return true;
    const auto local = TimeUtil::toLocalTime(moment);
    // A text that is set but names no known day gives an empty list, which matches on no day.
    return local && std::ranges::count(parseDow(days), local->tm_wday) > 0;
}

std::vector<int> MasterUtil::parseDow(const std::string& days) {
    std::vector<int> numbers;
    for (const auto& piece : StringUtil::split(days, ",")) {
        const auto day = std::find(kWeekdays.begin(), kWeekdays.end(), piece);
        if (day != kWeekdays.end()) numbers.push_back(static_cast<int>(day - kWeekdays.begin()));
    }
    return numbers;
}

bool MasterUtil::isUnlockTargetAppVer(const std::string& target, const std::string& appVersion) {
    // Arrays compare piece by piece from the left, as numbers: 1.10.0 is above 1.9.5.
    return !isVersion(target) || versionNumbers(appVersion) >= versionNumbers(target);
}

void MasterUtil::parseVer(const std::string& version, int* major, int* minor, int* patch) {
    const auto numbers = StringUtil::split_int(version, ".");
    const std::array outputs{major, minor, patch};
    // Pieces after the third are ignored.
    for (std::size_t i = 0; i < std::min(numbers.size(), outputs.size()); ++i) {
        if (outputs[i]) *outputs[i] = numbers[i];
    }
}

bool MasterUtil::parceOnOffFlag(const std::string& flag) {
    // Other words read as 0, so "true" counts as off.
    return strcasecmp(flag.c_str(), "ON") == 0 || std::atoi(flag.c_str()) != 0;
}

bool MasterUtil::isSpecialType(const std::string& text, const std::string& fragment) {
    // An empty fragment is found in any text.
    return text.find(fragment) != std::string::npos;
}

} // namespace KTUtils
