/*
 * Builds RGBA8 pictures from raw pixels, PNG data or a fill colour, lets code read and change
 * them, and writes them back out as PNG. loadFile and loadAsset only fetch bytes and hand them to
 * fromEncoded, which decodes, flips the rows and ends in fromPixels. Loading and saving failures
 * are logged and returned as nullptr or false. The pixel buffer holds width × height × 4 bytes,
 * which the indexing in pixel and setPixel relies on. Methods that change an existing picture also
 * raise the version, so a backend can tell that its copy is stale.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace vt {
namespace {

// Clamps first, so colours outside 0 to 1 saturate instead of wrapping; adding 0.5 rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// stb_image's reasons are short codes ("bad IHDR len", "outofdata"); each error says in a whole
// sentence what failed, with the code after it.
std::string decodeFailure(std::string_view name, const char* code) {
    return "Texture: cannot decode \"" + Log::printable(name) + "\": it is not a PNG picture the game can read (" +
           Log::printable(code ? code : "no reason given") + ")";
}

}  // namespace

Texture::Texture(int width, int height, Color fill) { resize(width, height, fill); }

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The signs are tested before the casts, since a negative int would become a huge size_t. A 2
    // x 2 picture needs exactly 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        Log::errorf("Texture: %zu bytes do not make a %d x %d RGBA picture", rgba.size(), width, height);
        return nullptr;
    }
    // Starts empty so that no buffer is filled only to be replaced; the size and pixels are then
    // set together to keep them in step.
    auto t = std::make_shared<Texture>(0, 0);
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::fromEncoded(std::span<const std::uint8_t> bytes, std::string_view name) {
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so this check is what makes the casts below lossless.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::errorf("Texture: \"%s\" is %zu bytes, too large to be a picture", Log::printable(name).c_str(), bytes.size());
        return nullptr;
    }
    // The header says how large the picture is before a byte of it is decoded: a small file that
    // declares a huge picture would take gigabytes.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        Log::error(decodeFailure(name, stbi_failure_reason()));
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) {
        Log::errorf("Texture: \"%s\" declares %d x %d pixels, more than the %d x %d a texture may have; it is not decoded",
                    Log::printable(name).c_str(), w, h, kLargestSide, kLargestSide);
        return nullptr;
    }
    // The final 4 makes stb_image expand every picture to RGBA, whatever the file holds;
    // `channels` receives the file's own count and is not used for the row size.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        Log::error(decodeFailure(name, stbi_failure_reason()));
        return nullptr;
    }
    // Files store the top row first; ours run bottom to top.
    const std::size_t row = static_cast<std::size_t>(w) * 4u;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // With h = 3, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
        std::memcpy(pixels.data() + row * static_cast<std::size_t>(h - 1 - y), data + row * static_cast<std::size_t>(y), row);
    }
    stbi_image_free(data);
    auto t = fromPixels(w, h, std::move(pixels));
    if (t) t->setName(std::string(name));
    return t;
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::errorf("Texture: cannot open %s", path.string().c_str());
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromEncoded(bytes, path.string());
}

std::shared_ptr<Texture> Texture::loadAsset(std::string_view assetPath) {
    const auto bytes = Resources::loadBytes(assetPath);
    if (!bytes) {
        Log::errorf("Texture: no asset \"%.*s\"", static_cast<int>(assetPath.size()), assetPath.data());
        return nullptr;
    }
    return fromEncoded(*bytes, assetPath);
}

const std::shared_ptr<Texture>& Texture::white() {
    // Built on the first call and shared by every caller, so a change to its pixels or filter
    // would show wherever it is used.
    static const std::shared_ptr<Texture> w = [] {
        auto t = std::make_shared<Texture>(1, 1, Color::white());
        t->setName("white");
        t->filter = TextureFilter::Point;
        return t;
    }();
    return w;
}

std::vector<std::uint8_t>& Texture::editPixels() {
    // Counted before the caller writes, so writes through a reference kept from an earlier call do
    // not raise the version again. Callers must leave the vector's length as it is.
    ++version_;
    return pixels_;
}

Color Texture::pixel(int x, int y) const {
    // Outside the picture the answer is transparent, whatever `wrap` says; that setting plays no
    // part here.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes per pixel, row by row: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    ++version_;
}

void Texture::fill(Color c) {
    const std::uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    // The colour is converted once and copied per pixel. An empty picture skips the loop, yet its
    // version still rises.
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
    ++version_;
}

bool Texture::savePng(const std::filesystem::path& path) const {
    if (width_ <= 0 || height_ <= 0) {
        Log::errorf("Texture: nothing to write to %s", path.string().c_str());
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, the write below fails and
    // logs it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::size_t row = static_cast<std::size_t>(width_) * 4u;
    std::vector<std::uint8_t> topDown(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        std::memcpy(topDown.data() + row * static_cast<std::size_t>(height_ - 1 - y),
                    pixels_.data() + row * static_cast<std::size_t>(y), row);
    }
    // Cleared so that a value left by some earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!stbi_write_png(path.string().c_str(), width_, height_, 4, topDown.data(), static_cast<int>(row))) {
        Log::errorf("Texture: cannot write the picture %s: %s", Log::printable(path.string()).c_str(),
                    errno != 0 ? std::strerror(errno) : "the file could not be written whole");
        return false;
    }
    return true;
}

void Texture::resize(int width, int height, Color c) {
    // Negative sides become 0, which gives an empty buffer; savePng refuses such a picture.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
    // Also raises the version, so a resize counts as a change without a step of its own.
    fill(c);
}

}  // namespace vt
