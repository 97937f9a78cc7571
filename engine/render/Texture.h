#pragma once
// An RGBA8 picture on the CPU with its sampling state. Rows run bottom to top: pixel (0, 0) is the
// bottom-left corner and sits at uv (0, 0), as GL samples it. The version grows with every change, so a
// backend uploads only what changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuData.h"

namespace vt {

enum class TextureFilter : std::uint8_t { Point, Bilinear };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

class Texture {
public:
    // A texture of `width` × `height` filled with `fill`.
    Texture(int width, int height, Color fill = Color::clear());
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From RGBA8 pixels, rows bottom to top; nullptr (logged) when the size does not match.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // No side of a texture the game loads is longer: the largest GL ES 3.0 guarantees, 64 MB decoded.
    static constexpr int kLargestSide = 4096;
    // A PNG decoded to RGBA8; nullptr (logged) when it cannot be read, or when its header declares a
    // side longer than kLargestSide (checked before anything is decoded).
    static std::shared_ptr<Texture> fromEncoded(std::span<const std::uint8_t> bytes, std::string_view name = "");
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& path);
    // An asset path under the assets folder (see Resources).
    static std::shared_ptr<Texture> loadAsset(std::string_view assetPath);
    // One shared 1 × 1 white texture, what untextured materials sample.
    static const std::shared_ptr<Texture>& white();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Direct access for drawing in place; each call counts as a change.
    std::vector<std::uint8_t>& editPixels();
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    void fill(Color color);
    // Reallocates to a new size, filled with `fill`.
    void resize(int width, int height, Color fill = Color::clear());

    // Writes the picture as a PNG (top row first, as files have it), making missing folders; false
    // (logged) when it cannot.
    bool savePng(const std::filesystem::path& path) const;

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

    std::uint64_t version() const { return version_; }

    GpuData* gpuData() const { return gpu_.get(); }
    void setGpuData(std::unique_ptr<GpuData> data) const { gpu_ = std::move(data); }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuData> gpu_;
};

}  // namespace vt
