#pragma once

#include "Engine/Widgets/Widget.h"

namespace engine {

/// A solid colour, a nine-slice picture or a bare holder, such as a list's row. Anchored at its bottom-left corner.
/// It swallows touches only once it is touch-enabled.
class Panel : public Widget {
public:
    explicit Panel(Size size = {}, Skin background = {}) {
        setContentSize(size);
        setBackground(std::move(background));
    }
};

} // namespace engine
