#pragma once
// Draws with OpenGL ES 3.0 in the context current on this thread (the window makes it). One shader
// pair does lit and unlit surfaces; every draw is instanced (placement, colour and uv transform per
// instance); meshes and textures are uploaded when their version moves; merged geometry and instances
// stream through their own buffers. GL state is cached so a run of similar draws changes
// nothing between them.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace vt {

class GlBackend final : public RenderBackend {
public:
    // Needs a current GL ES 3.0 (or GL 3.3) context; nullptr (logged) when the shaders do not build.
    static std::unique_ptr<GlBackend> create();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool drawsPixels() const override { return true; }
    void beginFrame(int width, int height) override;
    void beginCamera(const CameraPass& pass) override;
    void draw(const DrawCommand& command) override;
    void drawOverlay(const Texture* texture, Color tint) override;
    void endFrame() override;
    std::shared_ptr<Texture> readFrame() override;

private:
    GlBackend() = default;
    bool init();
    void applyMaterial(const Material& material);
    void setLit(bool lit);
    void uploadInstances(const DrawInstance* instances, std::size_t count);
    void bindTexture(const Texture& texture);
    void setBlend(BlendMode mode);
    void setCull(CullMode mode);
    void setDepth(bool test, bool write);
    unsigned meshVertexArray(const Mesh& mesh);

    // Marks GPU data as made by this backend; data left by a backend that has gone is not touched.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    unsigned program_ = 0;
    int uViewProjection_ = -1;
    int uLit_ = -1;
    int uLightDirection_ = -1;
    int uLightColor_ = -1;
    int uAmbient_ = -1;
    int uTexture_ = -1;
    unsigned instanceVbo_ = 0;
    unsigned streamVao_ = 0;
    unsigned streamVbo_ = 0;
    unsigned streamIbo_ = 0;
    unsigned overlayVao_ = 0;
    unsigned overlayVbo_ = 0;
    int width_ = 0;
    int height_ = 0;
    Mat4 viewProjection_{1.0f};
    // Cached state; -1 is "unknown", so the first use always sets it.
    int blend_ = -1;
    int cull_ = -1;
    int depthTest_ = -1;
    int depthWrite_ = -1;
    int lit_ = -1;
    unsigned boundTexture_ = 0;
};

}  // namespace vt
