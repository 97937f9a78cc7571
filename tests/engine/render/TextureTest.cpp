/*
 * Pixels put into a texture are saved as PNG and read back for an exact match, writes are checked
 * to raise the version, and unusable input must give null plus one logged error. Row 0 is the
 * bottom row. The error log is static, so the last test empties it before counting and again
 * afterwards.
 */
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

}  // namespace
}  // namespace vt
