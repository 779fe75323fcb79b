#pragma once

#include <memory>

namespace desktop {

/// Stands in for the banner advertisement: a quiet band of the game's own in the banner's place at the foot of every
/// scene, which a picture of the screen also shows. It takes no touches. Game thread only.
class Banner {
public:
    Banner();

    /// From now on, also on each scene that comes. Showing it again changes nothing.
    void show();

private:
    struct Following;
    std::shared_ptr<Following> following_;
};

} // namespace desktop
