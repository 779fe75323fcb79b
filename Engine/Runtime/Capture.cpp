/*
 * Collects requests for a picture of the screen and serves them once a frame has been drawn.
 * Requests wait in one shared list, which the next serving empties, writing a JPEG for each.
 * Results travel through the scheduler's queue rather than straight to the callback.
 */
#include "Engine/Runtime/Capture.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"
#include "Engine/Sdl/SoftwareRenderer.h"
#include "Engine/Services/Files.h"

#include <utility>

namespace engine {

namespace {

struct Request {
    std::string path;
    CaptureCallback callback;
};

std::vector<Request>& requests() {
    static Immortal<std::vector<Request>> waiting;
    return *waiting;
}

} // namespace

void captureScreen(const std::string& fileName, CaptureCallback callback) {
    requests().push_back({files::writablePath() + fileName, std::move(callback)});
}

void serveCaptures(Renderer* drawnOn) {
    if (requests().empty()) return;
    // One picture serves the whole list, so the frame is read back once however many captures
    // wait.
    const Bitmap frame = drawnOn ? drawnOn->readFrame() : drawStage();
    for (Request& request : std::exchange(requests(), {})) {
        const bool saved = frame.saveJpeg(request.path);
        if (!saved) logError("Cannot write the capture %s", request.path.c_str());
        // The director runs posted closures before it serves captures, so this one waits for the
        // next frame's turn.
        if (request.callback)
            scheduler().post([saved, request = std::move(request)] { request.callback(saved, request.path); });
    }
}

Bitmap drawStage(int width, int height, PixelSets sets) {
    const auto renderer = createSoftwareRenderer(width, height, sets);
    renderer->beginFrame();
    director().draw(*renderer);
    return renderer->readFrame();
}

} // namespace engine
