/*
 * Turns the enabled render components into draw calls on a backend, one frame per render() call.
 * Each camera refills items_ with what it can see, sorts the list and submits runs of neighbours
 * as instanced or merged draws; overlays follow the cameras and screenshots come last. Items hold
 * plain pointers to components, meshes, materials and matrices, so these must stay put from gather
 * to the end of submit. The instance and merge buffers are shared by successive draws, so a draw
 * command's pointers hold only until the next one is built. Draw counts are kept even when the
 * backend draws no pixels.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/ScreenOverlay.h"

namespace vt {
namespace {

// A merged draw holds at most this many vertices (a 16-bit index would do on the GPU side, too).
constexpr std::size_t kMaxMergedVertices = 65535;

// Points with dot(normal, p) + d >= 0 are on the inner side. The default, all zeros, gives
// distance 0 everywhere and so never rejects a sphere.
struct Plane {
    Vec3 normal{0.0f};
    float d = 0.0f;
};

// The six planes of a view-projection's frustum, normals pointing inwards.
void frustumPlanes(const Mat4& m, Plane (&out)[6]) {
    // glm matrices are indexed column first, so a row has to be picked out across the four
    // columns.
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space, and each bound is one sum or
    // difference of rows. With an identity matrix r3 + r0 is (1, 0, 0, 1), that is x + 1 >= 0, the
    // left side at x = -1.
    const Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vec3 n(p[i]);
        const float len = glm::length(n);
        // d is divided by the same length as the normal, which makes plane distances world units
        // that can be compared with a radius.
        out[i] = len > 0.0f ? Plane{n / len, p[i].w / len} : Plane{};
    }
}

// m × (p, 1), spelled out: glm's generic product does not always inline, and this runs per vertex.
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
    // The bottom row is left out and nothing is divided by w, so this suits model and view
    // matrices but not a projection.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0], m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
// outside, a radius of 4 stays. A sphere near a frustum corner may be kept though it is out of
// view, which costs a draw but loses nothing.
bool sphereOutside(const Plane (&planes)[6], Vec3 centre, float radius) {
    for (const Plane& p : planes) {
        if (glm::dot(p.normal, centre) + p.d < -radius) return true;
    }
    return false;
}

// The length of the longest axis column: a scale of (1, 3, 2) gives 3 under any rotation. Squares
// are compared first so that one root is enough.
float maxAxisScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// What must match for two neighbours of an opaque queue to share a draw call; sorting by it groups them.
std::uintptr_t stateKey(const Material& m) { return reinterpret_cast<std::uintptr_t>(&m.texture()); }
// Each setting has its own bits, so equal numbers mean equal settings. Lit, back culling, depth
// test and write, opaque gives 1 + 0 + 16 + 32 + 0 = 49.
int stateBits(const Material& m) {
    return static_cast<int>(m.shading) | static_cast<int>(m.cull) << 2 | static_cast<int>(m.depthTest) << 4 |
           static_cast<int>(m.writesDepth()) << 5 | static_cast<int>(m.blend) << 6;
}

// Where an object sits in the hierarchy as a 128-bit number that sorts depth first: a byte for the
// scene (the long-lived one first), then one per level from the root down holding the sibling index
// plus one, so a parent (its path ending in zero bytes) comes before its children.
void hierarchyKey(const GameObject& object, const Scene* persistent, std::uint64_t& high, std::uint64_t& low) {
    // Fifteen levels and the scene byte fill the 16 bytes. Objects that differ only deeper down
    // get equal keys and are left to the id tie-break in sortItems.
    constexpr int kLevels = 15;
    std::uint8_t path[64];
    int depth = 0;
    const GameObject* top = &object;
    for (const GameObject* o = &object; o && depth < 64; o = o->parent()) {
        // The walk runs from the object up, so path is leaf first. Sibling indices from 254 up all
        // share the byte 255.
        path[depth++] = static_cast<std::uint8_t>(std::min(o->siblingIndex() + 1, 255));
        top = o;
    }
    std::uint8_t bytes[16] = {};
    bytes[0] = top->scene() == persistent ? 0 : 1;
    // Reversed to root first. In the persistent scene, the child with index 1 under the root with
    // index 0 gets bytes 0, 1, 2, 0...; its parent gets 0, 1, 0, 0... and sorts earlier.
    for (int level = 0; level < kLevels && level < depth; ++level) bytes[1 + level] = path[depth - 1 - level];
    high = 0;
    low = 0;
    // The first byte ends up most significant, so comparing high and then low compares the paths
    // level by level.
    for (int i = 0; i < 8; ++i) high = high << 8 | bytes[i];
    for (int i = 8; i < 16; ++i) low = low << 8 | bytes[i];
}

}  // namespace

// There is a backend from the start, and setBackend keeps it so; the frame code relies on this and
// never checks for null.
Renderer::Renderer() : backend_(std::make_unique<NullBackend>()) {}
Renderer::~Renderer() = default;

Renderer& Renderer::instance() { return Engine::current().ensureSystem<Renderer>(); }

// Passing nullptr goes back to headless drawing.
void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

// Lasts for one render(): the list is drawn over the ScreenOverlay ones, in call order, and then
// emptied.
void Renderer::drawOverlay(std::shared_ptr<Texture> texture, Color tint) {
    frameOverlays_.push_back(OneFrameOverlay{std::move(texture), tint});
}

void Renderer::requestScreenshot(std::filesystem::path path) { pendingShots_.push_back(std::move(path)); }

void Renderer::setScreenshotDir(std::filesystem::path dir) { screenshotDir_ = std::move(dir); }

// True means the shot was queued, not that it was written; without a directory nothing is queued
// and the counter stays put. If the counter moves to 7, the label "end level!" gives
// 0007_end_level_.png.
bool Renderer::screenshotToDir(std::string_view label) {
    if (screenshotDir_.empty()) return false;
    char number[16];
    std::snprintf(number, sizeof number, "%04d", ++screenshotCounter_);
    std::string name = number;
    if (!label.empty()) {
        name += '_';
        // Keep file names tame whatever the label holds.
        for (const char c : label) {
            // Tested byte by byte, so a character of several UTF-8 bytes becomes several
            // underscores.
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            name += plain ? c : '_';
        }
    }
    requestScreenshot(screenshotDir_ / (name + ".png"));
    return true;
}

// ---------------------------------------------------------------- the frame

void Renderer::render() {
    stats_ = RenderStats{};
    const bool pixels = backend_->drawsPixels();
    const auto& components = RenderComponent::enabledComponents();
    // Runs before any camera, so meshes rebuilt here are finished when gather reads their bounds.
    // The loop goes by index and reads the size each turn, because a component enabled by
    // prepareFrame could grow the list and invalidate iterators.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->prepareFrame(pixels);

    const Engine& engine = Engine::current();
    backend_->beginFrame(engine.screenWidth(), engine.screenHeight());
    for (const Camera* camera : Camera::allCameras()) drawCamera(*camera);
    drawOverlays();
    backend_->endFrame();
    writeScreenshots();
}

void Renderer::drawCamera(const Camera& camera) {
    ++stats_.cameras;
    CameraPass pass;
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.ambient = ambientLight;
    if (const Light* light = Light::main()) {
        // The pass promises the backend a unit vector. Without a light its defaults stay, and the
        // black light colour leaves only ambient.
        pass.lightDirection = glm::normalize(light->transform().forward());
        pass.lightColor = Color::rgba(light->color.r * light->intensity, light->color.g * light->intensity,
                                      light->color.b * light->intensity, 1.0f);
    }
    backend_->beginCamera(pass);
    gather(camera);
    // Must come before sortItems, which reads the hierarchy keys for orthographic cameras only.
    if (camera.orthographic) orderTiesByHierarchy();
    sortItems(camera.orthographic);
    submit();
}

// Fills in hierarchy keys only where they can decide something. An item alone in its queue and
// sortingOrder keeps its key unset, which is harmless: the later sort looks at keys only after
// both of those are equal.
void Renderer::orderTiesByHierarchy() {
    // Sorted by queue and sortingOrder alone, only neighbours that tie need their place in the
    // hierarchy (the UI numbers its draw calls, so it seldom has any).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.sortingOrder < b.sortingOrder;
    });
    const Scene* persistent = &Engine::current().persistentScene();
    for (std::size_t i = 0; i < items_.size();) {
        std::size_t end = i + 1;
        // Finds the end of a run of ties. Sorting orders 1, 2, 2, 5 in one queue give a run of
        // two, and only those get keys.
        while (end < items_.size() && items_[end].queue == items_[i].queue && items_[end].sortingOrder == items_[i].sortingOrder) {
            ++end;
        }
        if (end - i > 1) {
            for (std::size_t k = i; k < end; ++k) {
                hierarchyKey(items_[k].component->gameObject(), persistent, items_[k].hierarchyHigh, items_[k].hierarchyLow);
            }
        }
        i = end;
    }
}

void Renderer::gather(const Camera& camera) {
    items_.clear();
    const Mat4 view = camera.worldToCameraMatrix();
    Plane planes[6];
    // Projection times view gives planes in world space, where the sphere centres below are.
    frustumPlanes(camera.projectionMatrix() * view, planes);
    for (const RenderComponent* c : RenderComponent::enabledComponents()) {
        if (!camera.seesLayer(c->layer())) continue;
        const Mesh* mesh = c->drawMesh();
        const Material* material = c->drawMaterial();
        // Indices must be checked here because drawMerged copies and shifts them without looking.
        if (!mesh || !material || mesh->empty() || !mesh->indicesValid()) continue;
        const Mat4& model = c->drawMatrix();
        const Bounds& local = mesh->bounds();
        const Vec3 centre = transformPoint(model, local.center);
        // The sphere through the box corners, scaled: half sizes (1, 2, 2) have length 3, and a
        // largest scale of 2 makes the radius 6.
        const float radius = glm::length(local.extents) * maxAxisScale(model);
        if (sphereOutside(planes, centre, radius)) {
            ++stats_.itemsCulled;
            continue;
        }
        Item item;
        item.component = c;
        item.mesh = mesh;
        item.material = material;
        item.model = &model;
        item.queue = material->queue();
        item.sortingOrder = c->sortingOrder;
        // The camera looks down -z in view space, so the sign is turned to make depth grow with
        // distance. It is taken at the centre of the bounds, not at the object's origin.
        item.depth = -transformPoint(view, centre).z;
        item.textureKey = stateKey(*material);
        item.stateBits = stateBits(*material);
        items_.push_back(item);
    }
}

void Renderer::sortItems(bool orthographic) {
    // std::sort does not keep equal items in order, so the id index settles what is left.
    auto tie = [](const Item& a, const Item& b) { return a.component->id().index < b.component->id().index; };
    std::sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (orthographic) {
            if (a.hierarchyHigh != b.hierarchyHigh) return a.hierarchyHigh < b.hierarchyHigh;
            if (a.hierarchyLow != b.hierarchyLow) return a.hierarchyLow < b.hierarchyLow;
            return tie(a, b);
        }
        // submit joins only neighbours, so texture and state come before depth here; depth merely
        // orders copies of one mesh.
        if (a.queue < render_queue::kTransparent) {
            if (a.textureKey != b.textureKey) return a.textureKey < b.textureKey;
            if (a.stateBits != b.stateBits) return a.stateBits < b.stateBits;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;  // copies of a mesh side by side: instances
            if (a.depth != b.depth) return a.depth < b.depth;  // front to back
            return tie(a, b);
        }
        // Blended surfaces need what lies behind them drawn first, so depth outranks grouping, and
        // batches form only where neighbours happen to match.
        if (a.depth != b.depth) return a.depth > b.depth;  // back to front
        return tie(a, b);
    });
}

// Cuts the sorted list into runs without reordering it. With matching materials and small meshes,
// A A B C becomes one instanced draw of A and one merged draw of B and C.
void Renderer::submit() {
    std::size_t i = 0;
    while (i < items_.size()) {
        const Item& first = items_[i];
        auto joins = [&](const Item& next) {
            return next.queue == first.queue && next.material->batchesWith(*first.material);
        };
        std::size_t end = i + 1;
        if (batching) {
            // Copies of one mesh go as instances, whatever its size...
            while (end < items_.size() && items_[end].mesh == first.mesh && joins(items_[end])) ++end;
            if (end - i > 1) {
                drawInstanced(i, end);
                i = end;
                continue;
            }
            // ...different small meshes are merged into one.
            std::size_t vertices = first.mesh->vertexCount();
            // A first mesh over the limit is never merged, so end stays at i + 1 and it is drawn
            // alone.
            if (vertices <= maxBatchedMeshVertices) {
                while (end < items_.size()) {
                    const Item& next = items_[end];
                    const std::size_t count = next.mesh->vertexCount();
                    // A run holding 65000 vertices cannot take 600 more, as 65600 passes 65535;
                    // that item then starts the next run.
                    if (count > maxBatchedMeshVertices || vertices + count > kMaxMergedVertices || !joins(next)) break;
                    vertices += count;
                    ++end;
                }
            }
            if (end - i > 1) {
                drawMerged(i, end);
                i = end;
                continue;
            }
        }
        // Neither loop found a partner, or batching is off, so end is still i + 1.
        drawInstanced(i, i + 1);
        i = end;
    }
}

void Renderer::drawInstanced(std::size_t first, std::size_t last) {
    ++stats_.drawCalls;
    if (last - first > 1) ++stats_.instancedDrawCalls;
    stats_.itemsDrawn += static_cast<int>(last - first);
    // The counters above are raised first, so headless runs report the same draw calls.
    if (!backend_->drawsPixels()) return;
    instances_.clear();
    for (std::size_t k = first; k < last; ++k) {
        const Material& m = *items_[k].material;
        instances_.push_back(DrawInstance{*items_[k].model, m.color,
                                          Vec4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                                               m.mainTextureOffset.y)});
    }
    DrawCommand command;
    // The first material can stand for the whole run because batchesWith lets only colour, tiling
    // and offset differ, and those travel in the instances.
    command.material = items_[first].material;
    command.mesh = items_[first].mesh;
    command.instances = instances_.data();
    command.instanceCount = instances_.size();
    backend_->draw(command);
}

void Renderer::drawMerged(std::size_t first, std::size_t last) {
    ++stats_.drawCalls;
    ++stats_.mergedDrawCalls;
    stats_.itemsDrawn += static_cast<int>(last - first);
    if (!backend_->drawsPixels()) return;
    std::size_t vertexTotal = 0, indexTotal = 0;
    for (std::size_t k = first; k < last; ++k) {
        vertexTotal += items_[k].mesh->vertexCount();
        indexTotal += items_[k].mesh->indices().size();
    }
    // Both buffers get their full size before writing, since the raw output pointers below would
    // dangle if a vector grew midway.
    mergedVertices_.resize(vertexTotal);
    mergedIndices_.resize(indexTotal);
    // Unlit surfaces never read their normals: no need to turn them.
    const bool lit = items_[first].material->shading == Shading::Lit;
    Vertex* out = mergedVertices_.data();
    std::uint32_t* outIndex = mergedIndices_.data();
    for (std::size_t k = first; k < last; ++k) {
        const Item& item = items_[k];
        const Mat4& m = *item.model;
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), normal (1, 1, 0) turns to (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = lit ? glm::transpose(glm::inverse(glm::mat3(m))) : glm::mat3(1.0f);
        const Material& material = *item.material;
        const Color tint = material.color;
        const Vec2 scale = material.mainTextureScale;
        const Vec2 offset = material.mainTextureOffset;
        // The number of vertices already written. After a mesh of 4 vertices, index 2 of the next
        // one becomes 6.
        const auto base = static_cast<std::uint32_t>(out - mergedVertices_.data());
        const Vec3 n0 = normalMatrix[0], n1 = normalMatrix[1], n2 = normalMatrix[2];
        for (const Vertex& v : item.mesh->vertices()) {
            out->position = transformPoint(m, v.position);
            if (lit) {
                const Vec3 a = v.normal;
                const Vec3 n{n0.x * a.x + n1.x * a.y + n2.x * a.z, n0.y * a.x + n1.y * a.y + n2.y * a.z,
                             n0.z * a.x + n1.z * a.y + n2.z * a.z};
                const float len2 = glm::dot(n, n);
                // A normal of almost no length cannot be normalised, so the mesh's own is kept.
                out->normal = len2 > 1e-24f ? n * (1.0f / std::sqrt(len2)) : v.normal;
            } else {
                out->normal = v.normal;
            }
            out->uv = v.uv * scale + offset;
            out->color = Color{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
            ++out;
        }
        for (const std::uint32_t index : item.mesh->indices()) *outIndex++ = base + index;
    }
    // One neutral instance, because placement, tint and uv transform are already in the vertices
    // and must not be applied twice.
    instances_.assign(1, DrawInstance{});
    DrawCommand command;
    command.material = items_[first].material;
    command.instances = instances_.data();
    command.instanceCount = 1;
    command.vertices = mergedVertices_.data();
    command.vertexCount = mergedVertices_.size();
    command.indices = mergedIndices_.data();
    command.indexCount = mergedIndices_.size();
    backend_->draw(command);
}

void Renderer::drawOverlays() {
    ScreenOverlay::collect(overlays_);
    for (const ScreenOverlay* o : overlays_) {
        // A fully clear overlay is skipped and not counted as a draw call.
        if (o->tint.a <= 0.0f) continue;
        backend_->drawOverlay(o->texture.get(), o->tint);
        ++stats_.overlays;
        ++stats_.drawCalls;
    }
    for (const OneFrameOverlay& o : frameOverlays_) {
        if (o.tint.a <= 0.0f) continue;
        backend_->drawOverlay(o.texture.get(), o.tint);
        ++stats_.overlays;
        ++stats_.drawCalls;
    }
    frameOverlays_.clear();
}

void Renderer::writeScreenshots() {
    // Reading the picture back is done only on request, and one read serves all the queued paths.
    if (pendingShots_.empty()) return;
    std::shared_ptr<Texture> frame = backend_->readFrame();
    if (!frame) {
        Log::warningf("Renderer: %zu screenshot(s) skipped: nothing is drawn without a window", pendingShots_.size());
        // Dropped rather than kept, or the queue would grow and the warning would return each
        // frame.
        pendingShots_.clear();
        return;
    }
    for (const std::filesystem::path& path : pendingShots_) {
        if (frame->savePng(path)) {
            written_.push_back(path);
        } else {
            // A failed save is counted and not tried again, since the queue is emptied below.
            ++failedShots_;
        }
    }
    pendingShots_.clear();
}

}  // namespace vt
