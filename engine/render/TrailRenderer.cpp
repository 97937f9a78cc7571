/*
 * Each frame the trail drops points that are too old, may leave one at the object's position, then
 * rebuilds the whole strip from what remains. Points are stored in world space and drawn with an
 * identity matrix, so the ribbon stays where it was laid while the object moves on. New points go
 * to the back of the list, and both the spacing test and the join to the object rely on the back
 * being the newest.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vt {
namespace {

// The camera the ribbon turns to: the main one if it sees the trail, else the first that does.
const Camera* viewerOf(int layer) {
    const Camera* main = Camera::main();
    if (main && main->seesLayer(layer)) return main;
    for (const Camera* c : Camera::allCameras()) {
        if (c->seesLayer(layer)) return c;
    }
    return nullptr;
}

}  // namespace

TrailRenderer::TrailRenderer() {
    material_ = Material::transparent(Color::white());
    // The strip is turned to one chosen camera, so another camera may see its back; without
    // culling it shows there too.
    material_->cull = CullMode::Off;
    mesh_.dynamic = true;
}

void TrailRenderer::OnEnable() {
    // A trail switched back on starts afresh instead of joining up with where it was.
    clear();
    RenderComponent::OnEnable();
}

void TrailRenderer::clear() {
    points_.clear();
    mesh_.clear();
}

void TrailRenderer::prepareFrame(bool) {
    const float now = Time::time();
    const Vec3 here = transform().position();
    // Expiry comes before emission: if the last point has just died, the list is empty and a new
    // one is laid at once, even by an object standing still.
    std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
    if (emitting && (points_.empty() || glm::length(here - points_.back().position) >= minVertexDistance)) {
        points_.push_back(Point{here, now});
    }
    // Built headless too: a handful of vertices, and the draw-call count stays true.
    rebuild(now);
}

void TrailRenderer::rebuild(float now) {
    std::vector<Vertex>& vertices = mesh_.editVertices();
    std::vector<std::uint32_t>& indices = mesh_.editIndices();
    vertices.clear();
    indices.clear();
    const Vec3 head = transform().position();
    // The object's own position closes the gap since the last point. It is left out when the two
    // coincide, as that segment would have no direction.
    const bool headApart = !points_.empty() && glm::length(head - points_.back().position) > 1e-5f;
    const std::size_t count = points_.size() + (headApart ? 1 : 0);
    // The buffers are already empty here, so a trail that has run out draws nothing. Leaving on a
    // zero `time` also keeps the age division below valid.
    if (count < 2 || time <= 0.0f) return;

    const Camera* viewer = viewerOf(layer());
    const Vec3 eye = viewer ? viewer->transform().position() : head + Vec3{0, 0, -1};
    const bool orthographic = viewer && viewer->orthographic;
    const Vec3 viewBack = viewer ? -viewer->transform().forward() : Vec3{0, 0, -1};
    auto positionAt = [&](std::size_t i) { return i < points_.size() ? points_[i].position : head; };
    auto ageAt = [&](std::size_t i) {
        return i < points_.size() ? std::clamp((now - points_[i].born) / time, 0.0f, 1.0f) : 0.0f;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p = positionAt(i);
        // The direction runs from the previous position to the next, which smooths corners; the
        // two ends use their single neighbour.
        const Vec3 along = positionAt(std::min(i + 1, count - 1)) - positionAt(i > 0 ? i - 1 : 0);
        const Vec3 toEye = orthographic ? viewBack : (glm::length(eye - p) > 1e-6f ? glm::normalize(eye - p) : viewBack);
        Vec3 side = glm::cross(along, toEye);
        const float len = glm::length(side);
        // A ribbon pointing straight at the eye has a zero cross product, so a fixed axis stands
        // in for dividing by zero.
        side = len > 1e-9f ? side / len : Vec3{1, 0, 0};
        const float age = ageAt(i);
        // With widths 0.2 to 0 and age 0.5 this gives 0.05 to each side, a ribbon 0.1 wide.
        const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * age);
        const Color c = colorGradient.evaluate(age);
        vertices.push_back(Vertex{p - side * halfWidth, toEye, {age, 0.0f}, c});
        vertices.push_back(Vertex{p + side * halfWidth, toEye, {age, 1.0f}, c});
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // Each position owns two vertices, so segment 1 starts at vertex 2 and makes triangles 2,
        // 3, 5 and 2, 5, 4.
        const auto k = static_cast<std::uint32_t>(i * 2);
        indices.insert(indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
}

}  // namespace vt
