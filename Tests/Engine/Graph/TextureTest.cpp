#include "Engine/Graph/Texture.h"

#include "Engine/Graph/Node.h"
#include "Engine/Sdl/SoftwareRenderer.h"
#include "Engine/Services/Files.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/Heap.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

Bitmap blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(width * height * Bitmap::kBytesPerPixel)};
}

class Textures : public testing::Test {
protected:
    Textures() { files::setAssetRoot(folder.path()); }

    std::string pathOf(const std::string& name) const { return folder.path() / name; }

    support::TemporaryFolder folder;
    support::CapturedLog log;
};

TEST_F(Textures, ADoubleDensityFileStandsInAtHalfItsSize) {
    blank(8, 6).savePng(pathOf("lamp@2x.png"));
    EXPECT_EQ(Texture::load("lamp.png")->size(), (Size{4, 3}));
    EXPECT_EQ(Texture::load("lamp.png")->makePixels().width, 8);
}

TEST_F(Textures, AreDecodedByContentAndReadAfreshOnlyAfterEviction) {
    const std::string path = pathOf("download.png");
    blank(16, 8).saveJpeg(path);
    const Ref<Texture> first = Texture::load(path);
    blank(2, 2).savePng(path);
    EXPECT_EQ(Texture::load("download.png"), first.get());

    Texture::removeFromCache(path);
    EXPECT_EQ(Texture::load(path)->size(), (Size{2, 2}));
    EXPECT_EQ(first->makePixels().width, 16);
}

TEST_F(Textures, ThatNobodyHoldsGoBeyondTheBoundLongestUnaskedFirst) {
    constexpr std::size_t kOnePicture = 16 * 16 * Bitmap::kBytesPerPixel;
    for (const char* name : {"held.png", "old.png", "recent.png"}) blank(16, 16).savePng(pathOf(name));
    const Ref<Texture> held = Texture::load("held.png");
    const WeakRef<Texture> old = Texture::load("old.png");
    const WeakRef<Texture> recent = Texture::load("recent.png");
    Texture::addToCache("made", *Texture::decode(*files::read("held.png")));
    const WeakRef<Texture> made = Texture::load("made");
    releaseAutoreleased();

    Texture::trimCache(kOnePicture);
    EXPECT_TRUE(held && recent);
    EXPECT_FALSE(old);

    Texture::trimCache(0);
    EXPECT_TRUE(held && made);
    EXPECT_FALSE(recent);
    EXPECT_EQ(Texture::load("recent.png")->size(), (Size{16, 16}));
}

TEST_F(Textures, ALargePictureIsHeldNoMoreThanTwiceWhileItIsDecodedAndFirstDrawn) {
    constexpr int kSide = 1024;
    constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * Bitmap::kBytesPerPixel;
    blank(kSide, kSide).savePng(pathOf("backdrop.png"));
    const auto renderer = createSoftwareRenderer();
    renderer->beginFrame();
    Texture& picture = *Texture::load("backdrop.png");

    const support::HeapPeak peak;
    renderer->drawTexture(picture, picture.rect(), {0, 0, 640, 1136}, {});
    EXPECT_LT(peak.growth(), kPictureBytes * 5 / 2);
}

TEST_F(Textures, ALargePictureThatIsHeldButNoLongerDrawnLeavesTheRendererAtTheEndOfTheFrame) {
    constexpr int kSide = 1536;
    constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * Bitmap::kBytesPerPixel;
    blank(kSide, kSide).savePng(pathOf("curtain.png"));
    const auto renderer = createSoftwareRenderer();
    const Ref<Texture> picture = Texture::load("curtain.png");
    const auto drawFrame = [&](bool withPicture) {
        renderer->beginFrame();
        if (withPicture) renderer->drawTexture(*picture, picture->rect(), {0, 0, 640, 1136}, {});
        renderer->endFrame();
        return support::heapBytes();
    };

    const std::size_t drawn = drawFrame(true);
    EXPECT_GT(drawn, drawFrame(false) + kPictureBytes / 2);
}

TEST_F(Textures, MissingCutAndForeignFilesGiveNullAndAnErrorLine) {
    blank(8, 8).savePng(pathOf("whole.png"));
    folder.write("cut.png", files::read("whole.png")->substr(0, 40));
    folder.write("page.png", "<html>Not found</html>");
    for (const char* name : {"missing.png", "cut.png", "page.png"}) EXPECT_EQ(Texture::load(name), nullptr) << name;
    EXPECT_EQ(log.errors().size(), 3U);
}

TEST_F(Textures, AHeaderThatClaimsMoreThanSixteenMillionPixelsIsRefused) {
    blank(8, 8).savePng(pathOf("small.png"));
    blank(8, 8).saveJpeg(pathOf("small.jpg"));
    const auto claiming = [&](const char* name, int side) {
        std::string bytes = *files::read(pathOf(name));
        const bool isPng = bytes.starts_with("\x89PNG");
        // The width and height of the PNG header, or of the JPEG's first frame header.
        const std::size_t width = isPng ? 16 : bytes.find("\xFF\xC0") + 7;
        const std::size_t height = isPng ? 20 : width - 2;
        const std::size_t numberBytes = isPng ? 4 : 2;
        for (const std::size_t at : {width, height}) {
            for (std::size_t i = 0; i < numberBytes; ++i)
                bytes[at + i] = static_cast<char>(side >> (8 * (numberBytes - 1 - i)) & 0xFF);
        }
        return bytes;
    };
    for (const char* name : {"small.png", "small.jpg"}) {
        const Ref<Texture> fits = Texture::decode(claiming(name, 4096));
        ASSERT_TRUE(fits) << name;
        EXPECT_EQ(fits->size(), (Size{4096, 4096})) << name;
        EXPECT_EQ(Texture::decode(claiming(name, 4097)), nullptr) << name;
    }
}

} // namespace
} // namespace engine
