#pragma once
// What the renderer asks of a drawing backend: a frame of camera passes, each a list of draw calls,
// then full-screen overlays, and optionally the finished picture back. The renderer has already
// sorted, culled and batched; a backend only draws (GL) or draws nothing (null).
#include <cstdint>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"

namespace vt {

struct CameraPass {
    Rect viewport;  // pixels, origin bottom left
    CameraClear clear = CameraClear::SolidColor;
    Color background = Color::black();
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Color lightColor = Color::black();        // colour × intensity; black without a light
    Color ambient = Color::black();
};

// One copy of a mesh in a draw call: where it goes, the colour its vertices are multiplied by and its
// uv tiling (xy) and offset (zw).
struct DrawInstance {
    Mat4 model{1.0f};
    Color color = Color::white();
    Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
};

// One draw call: a mesh drawn once per instance, or (mesh nullptr) world-space geometry merged from
// several renderers, with one identity instance (their colours, tiling and offsets are already in the
// vertices). Only the material's state, shading and texture apply; its colour is in the instances.
struct DrawCommand {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    const DrawInstance* instances = nullptr;
    std::size_t instanceCount = 0;
    const Vertex* vertices = nullptr;  // merged geometry only
    std::size_t vertexCount = 0;
    const std::uint32_t* indices = nullptr;
    std::size_t indexCount = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False when nothing reaches a screen: the renderer then skips building merged geometry.
    virtual bool drawsPixels() const = 0;
    virtual void beginFrame(int width, int height) = 0;
    virtual void beginCamera(const CameraPass& pass) = 0;
    virtual void draw(const DrawCommand& command) = 0;
    // `texture` nullptr draws the tint alone.
    virtual void drawOverlay(const Texture* texture, Color tint) = 0;
    virtual void endFrame() = 0;
    // The picture drawn so far this frame, rows bottom to top; nullptr when there is none.
    virtual std::shared_ptr<Texture> readFrame() = 0;
};

}  // namespace vt
