#pragma once

#include "Engine/Layout/Animation.h"

#include <memory>

namespace engine {

/// A layout file as it is kept after its one parse.
struct LayoutData {
    std::string file;
    markup::Element root; ///< Nodes only.
    std::vector<Animation> animations;

    /// Null for a missing or malformed file, which is logged.
    static std::shared_ptr<const LayoutData> get(std::string_view file);

    const Animation* animationNamed(std::string_view name) const;
    const Animation* animationAt(int frame) const;
};

} // namespace engine
