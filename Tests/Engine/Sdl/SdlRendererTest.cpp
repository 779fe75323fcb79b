/*
 * Draws one texture into a window of changing size and reads back a pixel to tell which picture
 * file was used. The two files of the texture differ in colour, so red stands for the plain one
 * and blue for the one of double size. The fixture provides a temporary asset folder and a window
 * that needs no screen.
 */
#include "Engine/Sdl/SdlRenderer.h"

#include "Engine/Graph/Node.h"
#include "Engine/Graph/Texture.h"
#include "Engine/Services/Files.h"
#include "Support/Folders.h"
#include "Support/Pixels.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

using WindowHandle = Handle<SDL_Window, SDL_DestroyWindow>;

// Every pixel is opaque, whatever alpha the colour carries, so that nothing blends into the pixel
// read back.
Bitmap filled(int width, int height, Color color) {
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(width * height * Bitmap::kBytesPerPixel)};
    for (std::size_t at = 0; at < bitmap.pixels.size(); at += Bitmap::kBytesPerPixel) {
        bitmap.pixels[at] = color.r;
        bitmap.pixels[at + 1] = color.g;
        bitmap.pixels[at + 2] = color.b;
        bitmap.pixels[at + 3] = kOpaque;
    }
    return bitmap;
}

/// A window of SDL's driver that shows nothing, which can be resized as a player resizes the real one.
class ResizedWindow : public testing::Test {
protected:
    ResizedWindow() {
        files::setAssetRoot(folder.path());
        // SDL picks its driver when video starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("fennik", 0, 0, 519, 921, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN));
    }
    ~ResizedWindow() override {
        // The window must go while the video system that made it still runs.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    support::TemporaryFolder folder;
    WindowHandle window;
};

TEST_F(ResizedWindow, DrawsThePictureSetOfItsNewSizeInItsNextFrame) {
    // Being local, the renderer is destroyed before the fixture's window, on which it depends.
    SdlRenderer renderer(RendererHandle(SDL_CreateRenderer(window.get(), -1, 0)));
    filled(4, 4, {255, 0, 0}).savePng(folder.path() / "lamp.png");
    filled(8, 8, {0, 0, 255}).savePng(folder.path() / "lamp@2x.png");
    // Loaded once, in the small window; the same texture has to change its picture with every size
    // below.
    const Ref<Texture> lamp = Texture::load("lamp.png");
    struct Window {
        int width;
        int height;
        std::uint32_t color;
    };
    // Going up and down again shows that the choice is made anew each time and not just once. At
    // 1280 by 2272 each unit of the 640 by 1136 drawing area covers two pixels, so the larger
    // picture is due.
    for (const auto [width, height, color] :
         {Window{519, 921, 0xFF0000}, {1280, 2272, 0x0000FF}, {640, 1136, 0xFF0000}}) {
        SDL_SetWindowSize(window.get(), width, height);
        renderer.beginFrame();
        renderer.drawTexture(*lamp, lamp->rect(), {0, 0, 640, 1136}, {}, {});
        // Read before the frame ends, since SDL does not promise the contents of the back buffer
        // once it has been presented.
        EXPECT_EQ(support::colorAt(renderer.readFrame(), {10, 10}), color) << width << " x " << height;
        renderer.endFrame();
    }
}

} // namespace
} // namespace engine::sdl
