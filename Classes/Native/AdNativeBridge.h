#pragma once

#include <functional>
#include <string>

namespace Norra2dExt {

/// What the activity reports about a rewarded video.
enum AdCode : int {
    kAdFetched = 100,
    kAdShown = 101,
    kAdWatchedToTheEnd = 102,
    kAdClosed = 103,
    kAdFailed = 104,
};

/// Advertisements, which the activity shows. A call that it cannot take does nothing.
class AdNativeBridge {
public:
    using AdCallback = std::function<void(int code)>;
    using NativeAdCallback =
        std::function<void(const std::string& pictureUrl, const std::string& title, const std::string& description)>;

    static void initMovieAd(const std::string& id);
    static void showMovieAd();

    static void showInterstitial(const std::string& placement);
    static void hideInterstitial();
    static void showRectangle();
    static void hideRectangle();
    static void initBannerAd(const std::string& id, int interval);

    /// The in-feed advertisement; its content arrives through the native-ad callback.
    static void loadNativeAd(const std::string& id);
    static void loadNativeAdItem(const std::string& id) { loadNativeAd(id); }
    static void loadNativeAdMenu(const std::string& id) { loadNativeAd(id); }
    static void loadNativeAdMask(const std::string& id) { loadNativeAd(id); }
    /// Reports a tap on the in-feed advertisement.
    static void clickImp();

    /// The activity needs neither of these.
    static void setMovieAdDelegate() {}
    static void trackingImpression() {}

    /// Each replaces the one callback of its kind, which stays set after it has run.
    static void setAdCallBack(AdCallback callback);
    static void setNativeAdCallBack(NativeAdCallback callback);

    /// The activity's reports. They run the callback at once, on the calling thread.
    static void cbAd(int code);
    static void cbNativeAd(const std::string& pictureUrl, const std::string& title, const std::string& description);

private:
    static inline AdCallback _adCB;
    static inline NativeAdCallback _nativeAdCB;
};

} // namespace Norra2dExt
