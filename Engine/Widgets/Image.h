#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// A picture anchored at its centre. Unlike a sprite, it keeps its size when the picture changes.
class Image : public Widget {
public:
    Image() { setAnchor({0.5F, 0.5F}); }
};

} // namespace engine
