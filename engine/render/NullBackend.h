#pragma once
// The headless backend: the renderer still culls, sorts and batches (so draw-call counts mean what
// they mean on screen), and nothing is drawn.
#include "engine/render/RenderBackend.h"

namespace vt {

class NullBackend final : public RenderBackend {
public:
    bool drawsPixels() const override { return false; }
    void beginFrame(int, int) override {}
    void beginCamera(const CameraPass&) override {}
    void draw(const DrawCommand&) override {}
    void drawOverlay(const Texture*, Color) override {}
    void endFrame() override {}
    std::shared_ptr<Texture> readFrame() override { return nullptr; }
};

}  // namespace vt
