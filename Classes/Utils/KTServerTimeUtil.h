#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Services/Http.h"

/// Measures the device clock against the server's. A success corrects `KTUtils::TimeUtil::getNow` from then on.
class KTServerTimeUtil {
public:
    enum class Status {
        Success,
        Failure, ///< No usable reply.
        Refused, ///< The server answered that it has no time to give.
    };
    /// A stored setting for which no values are defined.
    enum class TimeConfig : int {};
    /// The difference is server time minus device time in seconds, and 0 unless the check succeeded.
    using Callback = std::function<void(Status status, std::int64_t difference)>;

    static KTServerTimeUtil* getInstance();

    /// Starts a check in the place of any that is under way. The callback runs on the game thread.
    void getDiffFromServerTime(Callback callback, int timeout);

    void setTimeConfig(TimeConfig config);
    TimeConfig getTimeConfig() const;
    /// Only stored: it does not move the game's clock.
    void saveManualDiffTimeForDebug(std::int64_t seconds);
    std::int64_t loadManualDiffTimeForDebug() const;

private:
    void onCompleteGetKTServerTimeUtil(const engine::HttpResponse& response);

    engine::Ref<engine::HttpRequest> pending_;
    Callback callback_;
    /// Counts the checks, so that the result of one that was replaced on its last steps is dropped too.
    int checks_ = 0;
};
