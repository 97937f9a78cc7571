#pragma once
// Draws the frame after LateUpdate: every enabled camera in rising depth, each seeing the render
// components on the layers of its culling mask, then the full-screen overlays.
//
// Within a camera: lower render queues first. Opaque queues (below render_queue::kTransparent) sort by
// sortingOrder, then by texture and state, then by mesh (so copies of a mesh can share a call), then
// front to back. Transparent queues sort by
// sortingOrder, then back to front. Orthographic cameras (the UI's) sort every
// queue by sortingOrder, then in hierarchy order (depth first through the scenes, the long-lived scene
// first, parents before children, siblings in order; only the first 15 levels and the first 254
// siblings of each are told apart).
//
// Neighbours in that order whose materials batch (same texture and state, colours may differ) share a
// draw call: copies of one mesh as instances of it, small different meshes merged into one in world
// space with their material colours baked in. The same decisions are taken with the null backend, so
// draw-call counts headless match the screen's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace vt {

class Camera;
class RenderComponent;
class ScreenOverlay;

struct RenderStats {
    int drawCalls = 0;       // every draw the backend was asked for, overlays included
    int cameras = 0;
    int itemsDrawn = 0;      // renderers that reached a draw call (a merged call holds several)
    int itemsCulled = 0;     // renderers a camera saw by layer but that lay outside its view
    int mergedDrawCalls = 0;     // draw calls of several meshes merged into one
    int instancedDrawCalls = 0;  // draw calls of several copies of one mesh
    int overlays = 0;
};

class Renderer final : public EngineSystem {
public:
    // Starts with the null backend; the window puts its GL backend in.
    Renderer();
    ~Renderer() override;

    // The current engine's renderer, made on first use.
    static Renderer& instance();

    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool drawsPixels() const { return backend_->drawsPixels(); }

    // Ambient light added to lit materials.
    Color ambientLight = Color::rgba(0.35f, 0.35f, 0.38f, 1.0f);
    // Merging of neighbouring small meshes into one draw call.
    bool batching = true;
    // Meshes with more vertices than this are never merged with others (copies of one mesh still
    // share a call as instances).
    std::size_t maxBatchedMeshVertices = 300;

    // Counts of the last frame drawn.
    const RenderStats& lastFrameStats() const { return stats_; }
    int drawCallsLastFrame() const { return stats_.drawCalls; }

    // A full-screen texture (nullptr: the tint alone) over everything, this frame only, after the
    // overlay components.
    void drawOverlay(std::shared_ptr<Texture> texture, Color tint);

    // Writes a PNG of this frame to `path` once it is drawn (needs a backend that draws).
    void requestScreenshot(std::filesystem::path path);
    // Screenshots that could not be written (each logged); a run that asked for them fails.
    std::size_t screenshotsFailed() const { return failedShots_; }
    // Where screenshotToDir writes; empty turns it off.
    void setScreenshotDir(std::filesystem::path dir);
    const std::filesystem::path& screenshotDir() const { return screenshotDir_; }
    // A PNG of this frame in the screenshot folder, named by a running number and `label` (the app
    // calls this when the shown windows change). False when no folder is set.
    bool screenshotToDir(std::string_view label);
    // Every screenshot written so far.
    const std::vector<std::filesystem::path>& screenshotsWritten() const { return written_; }
    // The picture drawn so far this frame (rows bottom to top), or nullptr headless.
    std::shared_ptr<Texture> captureFrame() { return backend_->readFrame(); }

    void render() override;
    int order() const override { return 1000; }

private:
    struct Item {
        const RenderComponent* component = nullptr;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        const Mat4* model = nullptr;
        int queue = 0;
        int sortingOrder = 0;
        float depth = 0.0f;  // distance in front of the camera
        // Place in the hierarchy, compared as one 128-bit number (see hierarchyKey); set only when
        // sortingOrder leaves ties.
        std::uint64_t hierarchyHigh = 0;
        std::uint64_t hierarchyLow = 0;
        std::uintptr_t textureKey = 0;  // what opaque queues group by, to share draw calls
        int stateBits = 0;
    };

    void drawCamera(const Camera& camera);
    void gather(const Camera& camera);
    void sortItems(bool orthographic);
    void submit();
    void drawInstanced(std::size_t first, std::size_t last);
    void drawMerged(std::size_t first, std::size_t last);
    void orderTiesByHierarchy();
    void drawOverlays();
    void writeScreenshots();

    std::unique_ptr<RenderBackend> backend_;
    RenderStats stats_{};
    std::vector<Item> items_;
    std::vector<DrawInstance> instances_;
    std::vector<Vertex> mergedVertices_;
    std::vector<std::uint32_t> mergedIndices_;
    std::vector<const ScreenOverlay*> overlays_;
    struct OneFrameOverlay {
        std::shared_ptr<Texture> texture;
        Color tint;
    };
    std::vector<OneFrameOverlay> frameOverlays_;
    std::vector<std::filesystem::path> pendingShots_;
    std::size_t failedShots_ = 0;
    std::vector<std::filesystem::path> written_;
    std::filesystem::path screenshotDir_;
    int screenshotCounter_ = 0;
};

}  // namespace vt
