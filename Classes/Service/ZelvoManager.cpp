#include "Service/ZelvoManager.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/Json.h"
#include "Engine/Services/KeyValueStore.h"
#include "Engine/Services/Zip.h"
#include "Native/CommonNativeBridge.h"
#include "Service/ServerAddress.h"
#include "Utils/ApiCenter.h"
#include "Utils/Callback.h"
#include "Utils/Codec/Scramble.h"
#include "Utils/TimeUtil.h"
#include "Utils/ValueMapUtil.h"

#include <ctime>

namespace {

namespace json = engine::json;
using PlayerDataType = ZelvoManager::PlayerDataType;

constexpr double kNeverWritten = -9999;
constexpr double kThisPlatform = 2;
constexpr double kOn = 1;
/// The title shows each kept campaign in a popup of its own, one after the other.
constexpr std::size_t kMostCampaigns = 20;

struct WrongShape {
    const char* member;
};

template <class T>
const T& required(const picojson::value& object, const char* name) {
    const T* value = json::member<T>(object, name);
    if (!value) throw WrongShape{name};
    return *value;
}

std::string optionalText(const picojson::value& object, const char* name) {
    const auto* text = json::member<std::string>(object, name);
    return text ? *text : std::string();
}

template <class Number>
Number numberInText(const picojson::value& object, const char* name) {
    const auto number = KTUtils::readNumber<Number>(required<std::string>(object, name));
    if (!number) throw WrongShape{name};
    return *number;
}

bool isSameNumber(double a, double b) {
    return std::abs(a - b) < std::numeric_limits<double>::epsilon();
}

const picojson::value* findApp(const picojson::array& apps, const std::string& id) {
    const auto found =
        std::ranges::find_if(apps, [&](const auto& app) { return required<std::string>(app, "_id") == id; });
    return found == apps.end() ? nullptr : &*found;
}

ZelvoInfo infoOf(const picojson::value& campaign) {
    const auto text = [&](const char* name) { return required<std::string>(campaign, name); };
    return {.id = text("_id"),
            .title = text("title"),
            .text = text("text"),
            .buttonText = optionalText(campaign, "buttonText"),
            .buttonUrl = optionalText(campaign, "buttonUrl"),
            .startTime = ZelvoManager::convertDate(text("startDate")),
            .endTime = ZelvoManager::convertDate(text("endDate"))};
}

void setPlayerData(PlayerDataType type, double value) {
    engine::keyValueStore::setDouble(ZelvoManager::getPlayerDataKey(type), value);
}

} // namespace

ZelvoManager* ZelvoManager::getInstance() {
    static engine::Immortal<ZelvoManager> instance;
    return &*instance;
}

void ZelvoManager::getPopupInfo(const std::string& appId, std::function<void()> onSuccess,
                                std::function<void()> onFailure) {
    appId_ = appId;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    ApiCenter::getInstance()->getData(ServerAddress::url("/zelvo/prd/zelvo.json.encrypted.zip"),
                                      std::bind_front(&ZelvoManager::onCompleteGettingPopupInfo, this));
}

void ZelvoManager::onCompleteGettingPopupInfo(const engine::HttpResponse& response) {
    auto entry = response.succeeded ? engine::zip::readFirstEntry(response.body) : std::nullopt;
    if (!entry) return onGettingDataFinished(Result::Failure);
    const auto list = json::parse(scramble(std::move(*entry)));
    try {
        getAvailablePopupInfo(required<Values>(list, "apps"), required<Values>(list, "campaigns"));
    } catch (const WrongShape& fault) {
        engine::logError("the promotion list lacks a usable \"%s\"", fault.member);
        return onGettingDataFinished(Result::Failure);
    }
    onGettingDataFinished(Result::Success);
}

void ZelvoManager::onGettingDataFinished(Result result) {
    runCallback(result == Result::Success ? onSuccess_ : onFailure_);
}

void ZelvoManager::getAvailablePopupInfo(const Values& apps, const Values& campaigns) {
    const picojson::value* self = findApp(apps, appId_);
    if (!self) return;
    const auto skipFirst = numberInText<double>(*self, "skipFirst");
    const auto skipInterval = numberInText<double>(*self, "skipInterval");
    std::vector<ZelvoInfo> offered;
    for (const picojson::value& campaign : campaigns)
        if (isOffered(campaign, apps)) offered.push_back(infoOf(campaign));

    if (!isFinishedFirstSkip(skipFirst) || !isFinishedInterval(skipInterval)) return;
    std::ranges::move(offered, std::back_inserter(infoList_));
    std::ranges::stable_sort(infoList_, std::greater(), &ZelvoInfo::endTime);
    if (infoList_.size() <= kMostCampaigns) return;
    // Those that end last go: they are still running at a later start.
    engine::logError("%zu campaigns are offered; the %zu that end first are kept", infoList_.size(), kMostCampaigns);
    infoList_.erase(infoList_.begin(), infoList_.end() - static_cast<std::ptrdiff_t>(kMostCampaigns));
}

bool ZelvoManager::isOffered(const picojson::value& campaign, const Values& apps) const {
    if (!isDispatchTarget(required<Values>(campaign, "dispatchApps"))) return false;
    const bool running =
        isDuringTime(required<std::string>(campaign, "startDate"), required<std::string>(campaign, "endDate"));
    const bool active = numberInText<int>(campaign, "setting") == 1;
    const bool forThisPlatform = isTargetOS(required<Values>(campaign, "platforms"));
    const bool evenIfInstalled = parseAndGetInstalledDisplayParam(campaign);
    const auto& targetId = required<std::string>(campaign, "targetId");
    return running && active && forThisPlatform && (evenIfInstalled || !isInstalledTargetApp(targetId, apps));
}

bool ZelvoManager::isDispatchTarget(const Values& dispatchApps) const {
    return std::ranges::find(dispatchApps, picojson::value(appId_)) != dispatchApps.end();
}

bool ZelvoManager::isTargetOS(const Values& platforms) {
    return std::ranges::any_of(platforms, [](const picojson::value& platform) {
        return platform.is<double>() && isSameNumber(platform.get<double>(), kThisPlatform);
    });
}

bool ZelvoManager::isInstalledTargetApp(const std::string& targetId, const Values& apps) {
    const picojson::value* target = findApp(apps, targetId);
    return target && Norra2dExt::CommonNativeBridge::isInstalledApp(required<std::string>(*target, "package"));
}

bool ZelvoManager::parseAndGetInstalledDisplayParam(const picojson::value& campaign) {
    const auto* number = json::member<double>(campaign, "installedDisplay");
    return isSameNumber(number ? *number : numberInText<double>(campaign, "installedDisplay"), kOn);
}

bool ZelvoManager::isFinishedFirstSkip(double skipFirst) {
    const double count = getPlayerData(PlayerDataType::SkipCount);
    // The very first list is offered, whatever count it stores.
    if (count == kNeverWritten) setPlayerData(PlayerDataType::SkipCount, skipFirst - 1);
    if (count <= 0) return true;
    setPlayerData(PlayerDataType::SkipCount, count - 1);
    return false;
}

bool ZelvoManager::isFinishedInterval(double skipInterval) {
    const double last = getPlayerData(PlayerDataType::LastDisplayedAt);
    const auto now = static_cast<double>(KTUtils::TimeUtil::getNow());
    if (last != kNeverWritten && last + skipInterval > now) return false;
    setPlayerData(PlayerDataType::LastDisplayedAt, now);
    return true;
}

std::int64_t ZelvoManager::convertDate(const std::string& text) {
    std::tm calendar{};
    return strptime(text.c_str(), "%Y-%m-%d %H:%M", &calendar) ? std::mktime(&calendar) : 0;
}

bool ZelvoManager::isDuringTime(const std::string& start, const std::string& end) {
    const auto now = KTUtils::TimeUtil::getNow();
    return convertDate(start) <= now && now <= convertDate(end);
}

std::string ZelvoManager::getPlayerDataKey(PlayerDataType type) {
    switch (type) {
    case PlayerDataType::SkipCount: return "skip_count";
    case PlayerDataType::LastDisplayedAt: return "last_displayed_at";
    }
    return {};
}

double ZelvoManager::getPlayerData(PlayerDataType type) {
    return engine::keyValueStore::getDouble(getPlayerDataKey(type), kNeverWritten);
}
