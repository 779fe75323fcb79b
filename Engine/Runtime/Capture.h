#pragma once

#include "Engine/Graph/Bitmap.h"
#include "Engine/Graph/Renderer.h"

#include <functional>
#include <string>

namespace engine {

using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

/// Saves the next frame as a JPEG file of this name in the writable folder, and reports in the frame after it.
void captureScreen(const std::string& fileName, CaptureCallback callback);

/// The design area as a window of this many pixels would show it now. Needs no window.
Bitmap drawStage(int width = 640, int height = 1136, PixelSets sets = PixelSets::ToScale);

/// For the director, once a frame has been drawn. A frame that was not is drawn in memory if a capture waits for it.
void serveCaptures(Renderer* drawnOn);

} // namespace engine
