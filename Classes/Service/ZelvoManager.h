#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}
namespace picojson {
class value;
}

/// A campaign for another of the developer's apps.
struct ZelvoInfo {
    std::string id;
    std::string title;
    std::string text;
    /// Empty for a campaign without an action.
    std::string buttonText;
    std::string buttonUrl;
    /// Seconds since the Unix epoch.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
};

/// Downloads the cross-promotion list and keeps the campaigns that this app should offer now.
class ZelvoManager {
public:
    enum class Result { Success = 0, Failure = 1 };
    /// What the key-value store keeps to limit how often campaigns are offered.
    enum class PlayerDataType { SkipCount = 0, LastDisplayedAt = 1 };

    static ZelvoManager* getInstance();

    /// Ends in one of the two callbacks. A list that cannot be had or has the wrong shape changes nothing.
    void getPopupInfo(const std::string& appId, std::function<void()> onSuccess, std::function<void()> onFailure);

    /// The one that ends last comes first.
    std::vector<ZelvoInfo> getInfoList() const { return infoList_; }
    void setInfoList(std::vector<ZelvoInfo> list) { infoList_ = std::move(list); }

    /// "2026-06-01 12:00" in local time; 0 for any other text.
    static std::int64_t convertDate(const std::string& text);
    /// Both ends count.
    static bool isDuringTime(const std::string& start, const std::string& end);
    static std::string getPlayerDataKey(PlayerDataType type);
    static double getPlayerData(PlayerDataType type);

private:
    using Values = std::vector<picojson::value>;

    void onCompleteGettingPopupInfo(const engine::HttpResponse& response);
    void onGettingDataFinished(Result result);

    // These throw where the list has the wrong shape, and do so before anything is stored.
    void getAvailablePopupInfo(const Values& apps, const Values& campaigns);
    bool isOffered(const picojson::value& campaign, const Values& apps) const;
    bool isDispatchTarget(const Values& dispatchApps) const;
    static bool isTargetOS(const Values& platforms);
    static bool isInstalledTargetApp(const std::string& targetId, const Values& apps);
    static bool parseAndGetInstalledDisplayParam(const picojson::value& campaign);

    // Each of these two rules records that it was asked.
    static bool isFinishedFirstSkip(double skipFirst);
    static bool isFinishedInterval(double skipInterval);

    std::string appId_;
    std::function<void()> onSuccess_;
    std::function<void()> onFailure_;
    std::vector<ZelvoInfo> infoList_;
};
