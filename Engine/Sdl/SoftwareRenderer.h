#pragma once

#include "Engine/Graph/Renderer.h"

#include <memory>

namespace engine {

/// A renderer that needs no window: it draws into memory as a window of this many pixels would show the design area.
std::unique_ptr<Renderer> createSoftwareRenderer(int width = 640, int height = 1136,
                                                 PixelSets sets = PixelSets::ToScale);

} // namespace engine
