#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace vt {
namespace {

TEST(TextureTest, PngRoundTripKeepsPixelsAndRowOrder) {
    Texture t(3, 2, Color::black());
    t.setPixel(0, 0, Color::rgba(1, 0, 0));     // bottom left
    t.setPixel(2, 1, Color::rgba(0, 1, 0, 0.5f));  // top right
    const auto path = std::filesystem::path(VANTREL_BINARY_DIR) / "texture-test" / "roundtrip.png";
    // With the folder gone, savePng has to create it, and a file from an earlier run can't pass
    // for this one.
    std::filesystem::remove_all(path.parent_path());
    ASSERT_TRUE(t.savePng(path));
    const auto back = Texture::loadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
    EXPECT_EQ(back->pixel(0, 0), Color::rgba(1, 0, 0));
}

TEST(TextureTest, VersionGrowsWithEveryChange) {
    Texture t(2, 2);
    auto v = t.version();
    t.setPixel(1, 1, Color::white());
    EXPECT_GT(t.version(), v);
    v = t.version();
    t.editPixels()[0] = 7;
    EXPECT_GT(t.version(), v);
    // Outside the picture nothing changes and nothing breaks.
    v = t.version();
    t.setPixel(5, -1, Color::white());
    EXPECT_EQ(t.version(), v);
    EXPECT_EQ(t.pixel(9, 9), Color::clear());
}

TEST(TextureTest, BadInputIsLoggedAndGivesNothing) {
    Log::clearErrors();
    // 2 x 2 pixels at four bytes each need 16 bytes; 15 is one short.
    EXPECT_EQ(Texture::fromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Texture::fromEncoded(junk, "junk"), nullptr);
    EXPECT_EQ(Texture::loadFile("/nonexistent/none.png"), nullptr);
    EXPECT_EQ(Log::errors().size(), 3u);
    Log::clearErrors();
}

// The bytes of a PNG whose header declares `width` x `height` (its pixels are one tiny, bad IDAT):
// what a damaged or hostile asset looks like.
std::vector<std::uint8_t> declaredPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(side >> shift));
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // 8-bit RGBA, then a CRC stb does not check
    png.insert(png.end(), {0, 0, 0, 4, 'I', 'D', 'A', 'T', 1, 2, 3, 4, 0, 0, 0, 0});
    png.resize(1u << 20, 0);  // a 1 MB file
    return png;
}

// An image's size is checked in its header before any pixel is decoded: an absurd one is refused in
// one whole error, and a sane one is let through to the decoder (which then says in a whole sentence
// why its pixels are bad).
TEST(TextureTest, AnImageIsRefusedByTheSizeItsHeaderDeclares) {
    struct Case {
        std::uint32_t width, height;
        const char* said;
    };
    const Case cases[] = {
        {16000, 16000, "declares 16000 x 16000 pixels"},
        {4097, 2, "declares 4097 x 2 pixels"},
        {2, 100000, "declares 2 x 100000 pixels"},
        {64, 64, "is not a PNG picture the game can read"},
    };
    for (const Case& c : cases) {
        Log::clearErrors();
        EXPECT_EQ(Texture::fromEncoded(declaredPng(c.width, c.height), "big.png"), nullptr) << c.said;
        ASSERT_EQ(Log::errors().size(), 1u) << c.said;
        EXPECT_NE(Log::errors()[0].find(c.said), std::string::npos) << Log::errors()[0];
        EXPECT_NE(Log::errors()[0].find("big.png"), std::string::npos) << Log::errors()[0];
    }
    Log::clearErrors();
}

}  // namespace
}  // namespace vt
