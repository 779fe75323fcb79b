/*
 * Asks the server for its time and keeps the difference from the device's clock.
 * `getDiffFromServerTime` sends the request, `evaluate` rates the reply, and a success is stored
 * in `TimeUtil` before the callback is posted to the scheduler. There is one callback and one
 * pending request, so a newer check silences an older one, whose callback then never runs. The
 * remaining methods keep a setting and a manual difference in the key-value store.
 */
#include "Utils/KTServerTimeUtil.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/KeyValueStore.h"
#include "Service/ServerAddress.h"
#include "Utils/ApiCenter.h"
#include "Utils/Callback.h"
#include "Utils/StringUtil.h"
#include "Utils/TimeUtil.h"
#include "Utils/Util.h"

namespace {

using Status = KTServerTimeUtil::Status;

constexpr auto kTimeConfigKey = "timeConfig";
constexpr auto kManualDifferenceKey = "manualTimeDiff";
/// No clock is this far from the epoch, and sums of such numbers cannot overflow.
constexpr std::int64_t kSecondsLimit = std::int64_t{1} << 53;

// The defaults make an empty `{}` a failure, which `evaluate` relies on for its early returns.
struct Measurement {
    Status status = Status::Failure;
    std::int64_t difference = 0;
};

std::optional<std::int64_t> parseSeconds(const std::string& text) {
    std::int64_t seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // The whole text must be one number: "12a" stops before the end, and an empty text is an
    // error.
    if (error != std::errc() || stop != end || seconds < 0 || seconds > kSecondsLimit) return std::nullopt;
    return seconds;
}

Measurement evaluate(const engine::HttpResponse& response) {
    if (!KTUtils::Util::validateAPIResponse(response)) return {};

    const auto reply = engine::json::parse(response.body);
    const auto* refusal = engine::json::member<double>(reply, "mn");
    if (!refusal) return {};
    // The server did answer here, so this is told apart from a reply that is missing or cannot be
    // read.
    if (*refusal != 0) return {Status::Refused};

    const auto* enciphered = engine::json::member<std::string>(reply, "st");
    // A missing member becomes an empty text, which `parseSeconds` turns down, so both cases end
    // as a failure.
    const auto plain = enciphered ? KTUtils::StringUtil::decryptText(*enciphered) : std::string();
    const auto serverTime = parseSeconds(plain);
    if (!serverTime) return {};

    const auto now = engine::device::now();
    // Positive when the server is ahead: 1000 there and 940 here give 60, to be added to the
    // device's time.
    const auto difference = *serverTime - now;
    engine::log("[%s] plaintextServerTime[%s] serverTime[%ld] now[%ld] diff[%ld]", __func__, plain.c_str(), *serverTime,
                now, difference);
    return {Status::Success, difference};
}

} // namespace

KTServerTimeUtil* KTServerTimeUtil::getInstance() {
    static engine::Immortal<KTServerTimeUtil> instance;
    return &*instance;
}

void KTServerTimeUtil::getDiffFromServerTime(Callback callback, int timeout) {
    // An empty callback is only logged. The check still runs and stores its difference, and
    // `runCallback` skips the call.
    if (!callback) engine::logAssertion();
    callback_ = std::move(callback);
    ++checks_;

    // Cancels the older request, whose late reply would otherwise be taken for this check's.
    if (pending_) pending_->callback = nullptr;
    const auto onComplete = std::bind_front(&KTServerTimeUtil::onCompleteGetKTServerTimeUtil, this);
    pending_ = ApiCenter::getInstance()->getData(ServerAddress::url("/api/nst"), onComplete, timeout, false);
}

void KTServerTimeUtil::onCompleteGetKTServerTimeUtil(const engine::HttpResponse& response) {
    pending_ = nullptr;
    const auto result = evaluate(response);
    if (result.status == Status::Success) KTUtils::TimeUtil::_diffTimeFromServer = result.difference;

    // The counter is captured by value. A check that starts before the posted task runs raises
    // `checks_`, so this older result does not reach the new callback; emptying the request's
    // callback would come too late for that.
    engine::scheduler().post([this, result, check = checks_] {
        if (check == checks_) runCallback(callback_, result.status, result.difference);
    });
}

void KTServerTimeUtil::setTimeConfig(TimeConfig config) {
    engine::keyValueStore::setInteger(kTimeConfigKey, static_cast<int>(config));
}

KTServerTimeUtil::TimeConfig KTServerTimeUtil::getTimeConfig() const {
    return TimeConfig{engine::keyValueStore::getInteger(kTimeConfigKey)};
}

void KTServerTimeUtil::saveManualDiffTimeForDebug(std::int64_t seconds) {
    // A double holds whole seconds exactly up to 2^53.
    engine::keyValueStore::setDouble(kManualDifferenceKey, static_cast<double>(seconds));
}

std::int64_t KTServerTimeUtil::loadManualDiffTimeForDebug() const {
    const double seconds = engine::keyValueStore::getDouble(kManualDifferenceKey);
    // Converting a double beyond the integer's range is undefined, so such a value counts as 0. So
    // does NaN, for which the comparison is false.
    return std::abs(seconds) < 0x1p63 ? static_cast<std::int64_t>(seconds) : 0;
}
