#pragma once

#include <array>

#include "Native/AdNativeBridge.h"

// The names of the game's custom events. None carries data.

/// The app has gone to the background.
inline constexpr auto kEventStopCommonScheduler = "EVENT_CUSTOM_STOP_COMMON_SCHEDULER";
/// Today's share has earned its reward.
inline constexpr auto kEventDoneDailyShare = "EVENT_CUSTOM_DONE_DAILY_SHARE";

/// The event that is posted for one of the activity's reports about a rewarded video.
struct AdEvent {
    Norra2dExt::AdCode code;
    const char* name;
};

inline constexpr std::array kAdEvents{
    AdEvent{Norra2dExt::kAdFetched, "kAdsFetchCompleted"},
    AdEvent{Norra2dExt::kAdShown, "kAdsDidShow"},
    AdEvent{Norra2dExt::kAdWatchedToTheEnd, "kAdsDidCompleteShow"},
    AdEvent{Norra2dExt::kAdClosed, "kAdsDidHide"},
    AdEvent{Norra2dExt::kAdFailed, "kAdsPlayFailed"},
};
