/*
 * Keeps what the renderer hands over during a frame so that a test can inspect it afterwards.
 * beginFrame empties the lists, so they describe the latest frame. Instances and merged vertices
 * are copied, while materials, meshes and textures stay plain pointers that own nothing and serve
 * for comparison.
 */
#pragma once
// A backend for tests that writes down what it was asked to draw.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace vt {

class RecordingBackend final : public RenderBackend {
public:
    struct Draw {
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;
        std::vector<DrawInstance> instances;
        std::vector<Vertex> vertices;  // merged draws only
        std::size_t indexCount = 0;
        int pass = -1;
    };
    struct Overlay {
        const Texture* texture = nullptr;
        Color tint;
    };

    explicit RecordingBackend(bool pixels = true) : pixels_(pixels) {}
    bool drawsPixels() const override { return pixels_; }
    void beginFrame(int, int) override {
        draws.clear();
        passes.clear();
        overlays.clear();
    }
    void beginCamera(const CameraPass& pass) override { passes.push_back(pass); }
    void draw(const DrawCommand& c) override {
        Draw d;
        d.material = c.material;
        d.mesh = c.mesh;
        d.instances.assign(c.instances, c.instances + c.instanceCount);
        // A command without a mesh carries merged geometry of its own, with its own index count.
        if (!c.mesh) d.vertices.assign(c.vertices, c.vertices + c.vertexCount);
        d.indexCount = c.mesh ? c.mesh->indices().size() : c.indexCount;
        // Position in passes of the camera being drawn, or -1 if none has begun this frame.
        d.pass = static_cast<int>(passes.size()) - 1;
        draws.push_back(std::move(d));
    }
    void drawOverlay(const Texture* texture, Color tint) override { overlays.push_back({texture, tint}); }
    void endFrame() override {}
    std::shared_ptr<Texture> readFrame() override { return nullptr; }

    std::vector<Draw> draws;
    std::vector<CameraPass> passes;
    std::vector<Overlay> overlays;

private:
    bool pixels_;
};

}  // namespace vt
