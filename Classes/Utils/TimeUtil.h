#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace KTUtils {

class TimeUtil {
public:
    /// The server-corrected clock, in seconds since the Unix epoch.
    static std::int64_t getNow();

    /// A moment in the device's time zone; nothing when the calendar cannot hold it.
    static std::optional<std::tm> toLocalTime(std::int64_t seconds);

    /// The local date as "2017/3/05".
    static std::string convertDateToMonthDay(std::int64_t seconds);
    /// The local time as "09:05".
    static std::string convertDateToHourMin(std::int64_t seconds);
    /// A duration as "01:02:05"; the hours have no upper limit.
    static std::string convertPlayTime(float seconds);

    /// Server clock minus device clock in seconds; 0 until it has been measured.
    static inline std::int64_t _diffTimeFromServer = 0;
};

} // namespace KTUtils
