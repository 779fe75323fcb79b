/*
 * Supplies the corrected game clock and turns moments and durations into texts. The server's
 * offset is added at each reading, so a new measurement counts from the next call. Both calendar
 * formatters return the empty text when the local-time conversion fails.
 */
#include "Utils/TimeUtil.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Services/Device.h"

namespace KTUtils {

std::int64_t TimeUtil::getNow() {
    return engine::device::now() + _diffTimeFromServer;
}

std::optional<std::tm> TimeUtil::toLocalTime(std::int64_t seconds) {
    const std::time_t moment = seconds;
    std::tm local{};
    if (!localtime_r(&moment, &local)) return std::nullopt;
    return local;
}

std::string TimeUtil::convertDateToMonthDay(std::int64_t seconds) {
    const auto local = toLocalTime(seconds);
    if (!local) return {};
    return engine::formatText("%ld/%d/%02d", local->tm_year + 1900L, local->tm_mon + 1, local->tm_mday);
}

std::string TimeUtil::convertDateToHourMin(std::int64_t seconds) {
    const auto local = toLocalTime(seconds);
    return local ? engine::formatText("%02d:%02d", local->tm_hour, local->tm_min) : std::string();
}

std::string TimeUtil::convertPlayTime(float seconds) {
    constexpr float kIntRange = 2147483648.0F;
    // Casting a float beyond the range of int is undefined, so such values, and NaN, become 0.
    const int whole = std::abs(seconds) < kIntRange ? static_cast<int>(seconds) : 0;
    return engine::formatText("%02d:%02d:%02d", whole / 3600, whole % 3600 / 60, whole % 60);
}

} // namespace KTUtils
