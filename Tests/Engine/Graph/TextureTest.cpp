/*
 * Checks how pictures are loaded, cached, drawn and refused. Each test writes small pictures into
 * a temporary folder that serves as the asset root, loads them by name and looks at their size, at
 * pixels of a software-rendered frame, at the captured log or at heap use. Sizes are in design
 * units, while a file marked @2x holds twice as many pixels each way. Plain solid colours tell
 * which of the two files was drawn.
 */
#include "Engine/Graph/Texture.h"

#include "Engine/Graph/Node.h"
#include "Engine/Sdl/SoftwareRenderer.h"
#include "Engine/Services/Files.h"
#include "Engine/Widgets/Skin.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"
#include "Support/Heap.h"
#include "Support/Pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Every channel is zero, alpha included, so the picture is transparent. The tests that use it look
// at sizes, memory and files, not at colours.
Bitmap blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(width * height * Bitmap::kBytesPerPixel)};
}

/// In `rim` colour, with a middle in `middle` colour inside a border of `border` pixels.
Bitmap framed(int width, int height, int border, std::uint32_t rim, std::uint32_t middle = 0) {
    Bitmap bitmap = blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The smallest distance to an edge decides. With a border of 0 no pixel is rim, which
            // is how the tests make a picture of one solid colour.
            const bool isRim = std::min({x, y, width - 1 - x, height - 1 - y}) < border;
            const std::uint32_t color = isRim ? rim : middle;
            std::uint8_t* pixel = &bitmap.pixels[(y * width + x) * Bitmap::kBytesPerPixel];
            // Splits 0xRRGGBB into bytes in the order red, green, blue; alpha is opaque whatever
            // the colour.
            pixel[0] = color >> 16U & 0xFFU;
            pixel[1] = color >> 8U & 0xFFU;
            pixel[2] = color & 0xFFU;
            pixel[3] = kOpaque;
        }
    }
    return bitmap;
}

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// Gives each test its own folder and log. The folder is a member, so it exists before the
// constructor makes it the asset root, and names passed to Texture::load() are then looked up in
// it.
class Textures : public testing::Test {
protected:
    Textures() { files::setAssetRoot(folder.path()); }

    std::string pathOf(const std::string& name) const { return folder.path() / name; }

    support::TemporaryFolder folder;
    support::CapturedLog log;
};

TEST_F(Textures, ADoubleDensityFileStandsInAtHalfItsSize) {
    blank(8, 6).savePng(pathOf("lamp@2x.png"));
    // Only the doubled file exists. Its 8 by 6 pixels count as 4 by 3, yet makePixels() still
    // gives all 8 across.
    EXPECT_EQ(Texture::load("lamp.png")->size(), (Size{4, 3}));
    EXPECT_EQ(Texture::load("lamp.png")->makePixels(1).width, 8);
}

TEST_F(Textures, AWindowOfUpToOnePixelForEachDesignPixelDrawsTheSingleTwinAndALargerOneTheDoubled) {
    framed(4, 3, 0, 0, kRed).savePng(pathOf("lamp.png"));
    framed(8, 6, 0, 0, kBlue).savePng(pathOf("lamp@2x.png"));
    Texture& lamp = *Texture::load("lamp.png");
    EXPECT_EQ(lamp.size(), (Size{4, 3}));

    struct Window {
        int width;
        int height;
        std::uint32_t color;
    };
    // The design is 640 by 1136. Up to exactly that size the single picture is enough; one pixel
    // more in width already calls for the doubled one.
    for (const auto [width, height, color] :
         {Window{519, 921, kRed}, {640, 1136, kRed}, {641, 1138, kBlue}, {1280, 2272, kBlue}}) {
        const auto renderer = createSoftwareRenderer(width, height);
        renderer->beginFrame();
        // Stretched over the whole design, so the pixel at (10, 10) lies within the picture at
        // every window size.
        renderer->drawTexture(lamp, lamp.rect(), {0, 0, 640, 1136}, {});
        EXPECT_EQ(support::colorAt(renderer->readFrame(), {10, 10}), color) << width << " x " << height;
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(Textures, ATwinThatIsNotExactlyTwiceThePictureIsLoggedAndLeftOut) {
    framed(5, 5, 0, 0, kRed).savePng(pathOf("lamp.png"));
    // Twice 5 by 5 would be 10 by 10, so a width of 9 is enough to rule the twin out.
    framed(9, 10, 0, 0, kBlue).savePng(pathOf("lamp@2x.png"));
    Texture& lamp = *Texture::load("lamp.png");
    EXPECT_EQ(lamp.size(), (Size{5, 5}));
    EXPECT_EQ(log.errors().size(), 1U);

    // At this size a good twin would be drawn. Red shows that the single picture stands in for the
    // rejected one.
    const auto renderer = createSoftwareRenderer(1280, 2272);
    renderer->beginFrame();
    renderer->drawTexture(lamp, lamp.rect(), {0, 0, 640, 1136}, {});
    EXPECT_EQ(support::colorAt(renderer->readFrame(), {10, 10}), kRed);
}

// Five pixels across, so that the single picture has a middle of one pixel between rims of two.
TEST_F(Textures, ANineSliceTwinOfAnOddSizeKeepsItsRimsExactAtBothScales) {
    framed(5, 5, 2, kRed, kGreen).savePng(pathOf("frame.png"));
    framed(10, 10, 4, kBlue, kGreen).savePng(pathOf("frame@2x.png"));
    // The inset of 2 is in design units, so it has to mean 4 pixels in the twin.
    const Skin skin = Skin::fromFile("frame.png", 2);
    constexpr Rect kTarget{0, 0, 101, 61};

    for (const float scale : {1.F, 2.F}) {
        const auto renderer = createSoftwareRenderer(static_cast<int>(640 * scale), static_cast<int>(1136 * scale));
        renderer->beginFrame();
        skin.draw(*renderer, kTarget, {});
        const Bitmap frame = renderer->readFrame();
        const std::uint32_t rim = scale > 1 ? kBlue : kRed;
        const int rimPixels = static_cast<int>(2 * scale);
        // The last column is 100 at scale 1 and 201 at scale 2. There the rims are columns 0 to 3
        // and 198 to 201, and a blurred or shifted edge would change a colour next to them.
        const int right = static_cast<int>(kTarget.width * scale) - 1;
        // Halfway up, clear of the top and bottom rims, so the row crosses the left rim, the
        // middle and the right rim.
        const float middle = 30 * scale;
        for (int x = 0; x <= right; ++x) {
            const bool isRim = x < rimPixels || x > right - rimPixels;
            EXPECT_EQ(support::colorAt(frame, {static_cast<float>(x), middle}), isRim ? rim : kGreen)
                << "x " << x << " at scale " << scale;
        }
    }
}

TEST_F(Textures, AreDecodedByContentAndReadAfreshOnlyAfterEviction) {
    const std::string path = pathOf("download.png");
    // JPEG data under a PNG name: the content decides, not the ending.
    blank(16, 8).saveJpeg(path);
    const Ref<Texture> first = Texture::load(path);
    blank(2, 2).savePng(path);
    // The file has changed, but the cache still answers. The short name and the full path lead to
    // the same entry.
    EXPECT_EQ(Texture::load("download.png"), first.get());

    Texture::removeFromCache(path);
    EXPECT_EQ(Texture::load(path)->size(), (Size{2, 2}));
    // Eviction takes the picture out of the cache, not from those who hold it, so the old one can
    // still give its pixels.
    EXPECT_EQ(first->makePixels(1).width, 16);
}

TEST_F(Textures, ThatNobodyHoldsGoBeyondTheBoundLongestUnaskedFirst) {
    constexpr std::size_t kOnePicture = 16 * 16 * Bitmap::kBytesPerPixel;
    for (const char* name : {"held.png", "old.png", "recent.png"}) blank(16, 16).savePng(pathOf(name));
    const Ref<Texture> held = Texture::load("held.png");
    const WeakRef<Texture> old = Texture::load("old.png");
    const WeakRef<Texture> recent = Texture::load("recent.png");
    // Put in by hand under a name that has no file, so it could not be loaded again after
    // eviction.
    Texture::addToCache("made", *Texture::decode(*files::read("held.png")));
    const WeakRef<Texture> made = Texture::load("made");
    // load() returns pictures that are still kept until autoreleased references are dropped.
    // Without this they would all count as held.
    releaseAutoreleased();

    // The bound leaves room for one of the two file pictures that nobody holds. The old one was
    // asked for earlier and goes first.
    Texture::trimCache(kOnePicture);
    EXPECT_TRUE(held && recent);
    EXPECT_FALSE(old);

    Texture::trimCache(0);
    // Even a bound of 0 spares the held picture and the one without a file. The other is evicted,
    // but the next load reads it again.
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

    // Starts after load(), so it covers what the first draw adds.
    const support::HeapPeak peak;
    renderer->drawTexture(picture, picture.rect(), {0, 0, 640, 1136}, {});
    // Two copies, plus half a picture for everything else; a third copy would exceed it.
    EXPECT_LT(peak.growth(), kPictureBytes * 5 / 2);
}

TEST_F(Textures, ALargePictureThatIsHeldButNoLongerDrawnLeavesTheRendererAtTheEndOfTheFrame) {
    constexpr int kSide = 1536;
    constexpr std::size_t kPictureBytes = std::size_t{kSide} * kSide * Bitmap::kBytesPerPixel;
    blank(kSide, kSide).savePng(pathOf("curtain.png"));
    const auto renderer = createSoftwareRenderer();
    const Ref<Texture> picture = Texture::load("curtain.png");
    // Measures after endFrame(), because that is when the renderer may give up what the frame did
    // not use. The picture itself stays held throughout.
    const auto drawFrame = [&](bool withPicture) {
        renderer->beginFrame();
        if (withPicture) renderer->drawTexture(*picture, picture->rect(), {0, 0, 640, 1136}, {});
        renderer->endFrame();
        return support::heapBytes();
    };

    // Has its own statement so that this frame is certain to come before the one without the
    // picture. Half a picture is the least that must be freed, which leaves room for unrelated
    // changes in the heap.
    const std::size_t drawn = drawFrame(true);
    EXPECT_GT(drawn, drawFrame(false) + kPictureBytes / 2);
}

TEST_F(Textures, MissingCutAndForeignFilesGiveNullAndAnErrorLine) {
    blank(8, 8).savePng(pathOf("whole.png"));
    // A PNG's signature and header chunk take 33 bytes, so 40 leave a believable start without
    // picture data. The page is not a picture at all.
    folder.write("cut.png", files::read("whole.png")->substr(0, 40));
    folder.write("page.png", "<html>Not found</html>");
    for (const char* name : {"missing.png", "cut.png", "page.png"}) EXPECT_EQ(Texture::load(name), nullptr) << name;
    EXPECT_EQ(log.errors().size(), 3U);
    EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr("Missing picture: missing.png")));
    EXPECT_THAT(log.errors(), testing::Contains(testing::HasSubstr("Bad picture: cut.png")));
}

TEST_F(Textures, AHeaderThatClaimsMoreThanSixteenMillionPixelsIsRefused) {
    blank(8, 8).savePng(pathOf("small.png"));
    blank(8, 8).saveJpeg(pathOf("small.jpg"));
    // Returns the file's bytes with its width and height overwritten by the given side, the pixel
    // data left as it was. A huge picture can thus be claimed by a tiny file.
    const auto claiming = [&](const char* name, int side) {
        std::string bytes = *files::read(pathOf(name));
        const bool isPng = bytes.starts_with("\x89PNG");
        // The width and height of the PNG header, or of the JPEG's first frame header.
        const std::size_t width = isPng ? 16 : bytes.find("\xFF\xC0") + 7;
        // A PNG has 8 bytes of signature, 4 of length and 4 of chunk type before the width, and
        // then the height. In a JPEG frame header the height comes first, two bytes ahead of the
        // width.
        const std::size_t height = isPng ? 20 : width - 2;
        const std::size_t numberBytes = isPng ? 4 : 2;
        for (const std::size_t at : {width, height}) {
            // Both formats store the highest byte first: 4097 is 0x1001, so a JPEG gets 0x10 and
            // then 0x01.
            for (std::size_t i = 0; i < numberBytes; ++i)
                bytes[at + i] = static_cast<char>(side >> (8 * (numberBytes - 1 - i)) & 0xFF);
        }
        return bytes;
    };
    for (const char* name : {"small.png", "small.jpg"}) {
        // 4096 squared is 16,777,216, exactly the limit, so this passes; one more on each side is
        // refused.
        const Ref<Texture> fits = Texture::decode(claiming(name, 4096));
        ASSERT_TRUE(fits) << name;
        EXPECT_EQ(fits->size(), (Size{4096, 4096})) << name;
        EXPECT_EQ(Texture::decode(claiming(name, 4097)), nullptr) << name;
    }
}

} // namespace
} // namespace engine
