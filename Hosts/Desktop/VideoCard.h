#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace desktop {

/// Stands in for a rewarded video: a quiet card in the player's language over the halted game, for as long as a short
/// video lasts, after which the video counts as watched to its end. Game thread only.
class VideoCard {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kLength{3};

    explicit VideoCard(Clock clock);

    /// The card comes at the next frame. A video asked for while one is on is that same video.
    void play();
    /// Ends the video once its time is up. The host calls it between frames, also while the game is halted.
    void serve();

private:
    struct Showing;
    std::shared_ptr<Showing> showing_;
};

} // namespace desktop
