#include "Engine/Graph/Texture.h"

#include "Engine/Services/Files.h"
#include "Support/CapturedLog.h"
#include "Support/Folders.h"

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
