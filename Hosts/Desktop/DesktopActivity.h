#pragma once

#include "Engine/Services/JavaBridge.h"
#include "Hosts/Desktop/Banner.h"
#include "Hosts/Desktop/VideoCard.h"

namespace desktop {

/// Stands in for the phone's Java activity, as far as the game needs one to be played: it knows the app's version and
/// the Chinese script, shows messages, plays every video to its end as a card of its own, lets every share finish,
/// shows a band of its own in the banner's place, and saves pictures. It only logs the other advertisements, analytics
/// and notifications, and knows no other app.
///
/// Its reports reach the game in a later frame, on the game thread.
class DesktopActivity : public engine::java::FarEnd {
public:
    /// The clock times the videos.
    explicit DesktopActivity(VideoCard::Clock clock = std::chrono::steady_clock::now);

    std::optional<engine::java::Value> callStatic(const engine::java::Call& call) override;
    /// The host calls it between frames, also while the game is halted.
    void serve() { video_.serve(); }

    void playVideo() { video_.play(); }
    void showBanner() { banner_.show(); }

private:
    VideoCard video_;
    Banner banner_;
};

} // namespace desktop
