/*
 * Generates vertices and indices for simple solids, flat surfaces and swept profiles. Each builder
 * fills a local Assembler with vertices that already carry their final normals, joins them by
 * index and ends with finish(), which moves the arrays into a new Mesh. Normals have to be right
 * before a triangle is added, because they decide its winding; in return, builders can list
 * corners in whichever order is handy. Where two faces meet at a sharp edge, each gets its own
 * vertices, since a vertex holds just one normal.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace vt {
namespace {

// Collects vertices and triangles; every triangle is wound so that it faces the way its vertices'
// normals say, whatever order it was given in.
class Assembler {
public:
    explicit Assembler(Color color) : color_(color) {}

    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv) {
        vertices_.push_back(Vertex{position, normal, uv, color_});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }

    // Index the next vertex will get.
    std::uint32_t next() const { return static_cast<std::uint32_t>(vertices_.size()); }

    // The three indices must already exist, as their positions and normals are read here.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
        const Vec3 want = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
        // Front faces wind counter-clockwise seen from outside, which in this left-handed world puts
        // the edges' cross product inwards.
        const Vec3 cross = glm::cross(pb - pa, pc - pa);
        // A positive dot product means the cross product points outwards, the wrong way for a
        // front face, so two corners trade places. A triangle without area gives zero and keeps
        // its order.
        if (glm::dot(cross, want) > 0.0f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // Corners go round the outline, so both triangles share the diagonal a-c; each has its winding
    // settled separately.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Moves the arrays out, so the assembler is spent after this call.
    std::shared_ptr<Mesh> finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setVertices(std::move(vertices_));
        mesh->setIndices(std::move(indices_));
        return mesh;
    }

private:
    Color color_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// A point on the unit circle in x and z at `degrees` from +z towards +x.
Vec3 around(float degrees) {
    // 0 degrees gives (0, 0, 1) and 90 gives (1, 0, 0).
    const float r = degrees * math::kDeg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::box(Vec3 size, Color color) {
    Assembler a(color);
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0], u = f[1], v = f[2];
        // The product is per component, so the normal picks out one half extent. For size (2, 4,
        // 6) the +x face has its centre at (1, 0, 0), du (0, 0, 3) and dv (0, 2, 0).
        const Vec3 c = n * h;
        const Vec3 du = u * h, dv = v * h;
        const std::uint32_t i0 = a.vertex(c - du - dv, n, {0, 0});
        const std::uint32_t i1 = a.vertex(c + du - dv, n, {1, 0});
        const std::uint32_t i2 = a.vertex(c + du + dv, n, {1, 1});
        const std::uint32_t i3 = a.vertex(c - du + dv, n, {0, 1});
        a.quad(i0, i1, i2, i3);
    }
    return a.finish("Box");
}

std::shared_ptr<Mesh> MeshBuilder::sphere(float radius, int segments, int rings, Color color) {
    // Fewer than three segments or two rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Assembler a(color);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * math::kPi;  // from the bottom pole up
        // The last column repeats the first one's position with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the final segment. The default
        // 24 by 16 sphere thus has 25 * 17 = 425 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 flat = around(u * 360.0f);
            const Vec3 n{flat.x * std::sin(polar), -std::cos(polar), flat.z * std::sin(polar)};
            a.vertex(n * radius, n, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i0 = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t i1 = i0 + 1, i2 = i0 + row + 1, i3 = i0 + row;
            // In the bottom ring i0 and i1 both sit on the pole, and in the top ring i2 and i3 do.
            // The triangle that would have no area is left out, so each of those rings has one
            // triangle per segment.
            if (r > 0) a.triangle(i0, i1, i2);
            if (r < rings - 1) a.triangle(i0, i2, i3);
        }
    }
    return a.finish("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::cylinder(float radius, float height, int segments, Color color) {
    segments = std::max(3, segments);
    Assembler a(color);
    const float h = height * 0.5f;
    // Side.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 n = around(u * 360.0f);
        // Vertices go in pairs, bottom then top, so column s starts at index 2s. The seam column
        // is doubled for its u, as on the sphere.
        a.vertex(n * radius + Vec3{0, -h, 0}, n, {u, 0});
        a.vertex(n * radius + Vec3{0, h, 0}, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<std::uint32_t>(s * 2);
        a.quad(i, i + 2, i + 3, i + 1);
    }
    // Caps, as fans round their centres.
    for (const float side : {-1.0f, 1.0f}) {
        // The caps need their own rim vertices because their normals point along y, while the
        // side's point outwards.
        const Vec3 n{0, side, 0};
        const std::uint32_t centre = a.vertex({0, side * h, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const Vec3 p = around(static_cast<float>(s) / static_cast<float>(segments) * 360.0f);
            a.vertex(p * radius + Vec3{0, side * h, 0}, n, {0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            const auto i = centre + 1 + static_cast<std::uint32_t>(s);
            // The same order serves both caps; triangle() flips whichever one would face inwards.
            a.triangle(centre, i, i + 1);
        }
    }
    return a.finish("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::plane(float width, float depth, int subdivisions, Color color) {
    subdivisions = std::max(1, subdivisions);
    Assembler a(color);
    // Vertices per row, one more than the cells. With 2 subdivisions a row has 3, so the cell at x
    // = 0, z = 1 joins 3, 4, 7 and 6.
    const auto row = static_cast<std::uint32_t>(subdivisions + 1);
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            a.vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            const std::uint32_t i0 = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            a.quad(i0, i0 + 1, i0 + row + 1, i0 + row);
        }
    }
    return a.finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::quad(float width, float height, Color color) {
    Assembler a(color);
    const float hw = width * 0.5f, hh = height * 0.5f;
    // With the normal towards -z, a viewer looking along +z sees u run to the right and v upwards.
    const Vec3 n{0, 0, -1};
    const std::uint32_t i0 = a.vertex({-hw, -hh, 0}, n, {0, 0});
    const std::uint32_t i1 = a.vertex({hw, -hh, 0}, n, {1, 0});
    const std::uint32_t i2 = a.vertex({hw, hh, 0}, n, {1, 1});
    const std::uint32_t i3 = a.vertex({-hw, hh, 0}, n, {0, 1});
    a.quad(i0, i1, i2, i3);
    return a.finish("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::ringSector(float arcDegrees, float innerRadius, float outerRadius, float height,
                                              int segments, float startDegrees, Color color) {
    // The inputs are put in order before anything is built: swapped radii are accepted, and a
    // negative inner radius becomes 0 after the swap.
    arcDegrees = std::clamp(arcDegrees, 0.0f, 360.0f);
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    innerRadius = std::max(0.0f, innerRadius);
    segments = std::max(1, segments);
    height = std::max(0.0f, height);
    Assembler a(color);
    const float h = height * 0.5f;
    // Runs from s = 0 to s = segments inclusive: an arc of 90 from 0 in 3 segments gives 0, 30, 60
    // and 90.
    auto angleAt = [&](int s) { return startDegrees + arcDegrees * static_cast<float>(s) / static_cast<float>(segments); };

    // Top and bottom: a strip between the radii (the bottom only when the ring has a height).
    for (const float side : {1.0f, -1.0f}) {
        // Without height the two sides would coincide, so the top alone remains, at y = 0.
        if (side < 0.0f && height <= 0.0f) break;
        const Vec3 n{0, side, 0};
        // Earlier faces have already used up indices, so each strip counts from its own base.
        const auto base = a.next();
        for (int s = 0; s <= segments; ++s) {
            const Vec3 d = around(angleAt(s));
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            a.vertex(d * innerRadius + Vec3{0, side * h, 0}, n, {u, 0});
            a.vertex(d * outerRadius + Vec3{0, side * h, 0}, n, {u, 1});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t i = base + static_cast<std::uint32_t>(s * 2);
            a.quad(i, i + 2, i + 3, i + 1);
        }
    }
    if (height > 0.0f) {
        // Inner and outer walls.
        for (const float side : {1.0f, -1.0f}) {
            const float radius = side > 0.0f ? outerRadius : innerRadius;
            // With an inner radius of 0 the ring is a solid wedge or disc, and its inner wall
            // would shrink to a line on the axis.
            if (radius <= 0.0f) continue;
            const auto base = a.next();
            for (int s = 0; s <= segments; ++s) {
                const Vec3 d = around(angleAt(s));
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                // The side's sign turns the normal: away from the axis on the outer wall, towards
                // it on the inner one.
                a.vertex(d * radius + Vec3{0, -h, 0}, d * side, {u, 0});
                a.vertex(d * radius + Vec3{0, h, 0}, d * side, {u, 1});
            }
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t i = base + static_cast<std::uint32_t>(s * 2);
                a.quad(i, i + 2, i + 3, i + 1);
            }
        }
        // End caps of an open arc, facing back along the arc at the start and on along it at the end.
        if (arcDegrees < 360.0f) {
            for (const int end : {0, 1}) {
                const float angle = end == 0 ? startDegrees : startDegrees + arcDegrees;
                const Vec3 d = around(angle);
                const Vec3 along = around(angle + 90.0f);  // direction the arc runs at that angle
                // At a start angle of 0 the arc sets off towards +x, so the starting cap faces -x.
                const Vec3 n = end == 0 ? -along : along;
                const std::uint32_t i0 = a.vertex(d * innerRadius + Vec3{0, -h, 0}, n, {0, 0});
                const std::uint32_t i1 = a.vertex(d * outerRadius + Vec3{0, -h, 0}, n, {1, 0});
                const std::uint32_t i2 = a.vertex(d * outerRadius + Vec3{0, h, 0}, n, {1, 1});
                const std::uint32_t i3 = a.vertex(d * innerRadius + Vec3{0, h, 0}, n, {0, 1});
                a.quad(i0, i1, i2, i3);
            }
        }
    }
    return a.finish("RingSector");
}

std::shared_ptr<Mesh> MeshBuilder::extrude(const std::vector<Vec2>& profile, const std::vector<Vec3>& path,
                                           const ExtrudeOptions& options) {
    Assembler a(options.color);
    // Too little input still yields a mesh, though an empty one, so callers get no null pointer.
    if (profile.size() < 2 || path.size() < 2) {
        Log::errorf("MeshBuilder::extrude needs two profile points and two path points (got %zu and %zu)",
                    profile.size(), path.size());
        return a.finish("Extrusion");
    }
    // Frames along the path: the tangent averages the two neighbouring segments.
    struct Frame {
        Vec3 origin, right, up;
        float distance;
    };
    std::vector<Frame> frames(path.size());
    float travelled = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Distance adds up along the path and later becomes v, so texture density stays even when
        // path points are unevenly spaced.
        if (i > 0) travelled += glm::length(path[i] - path[i - 1]);
        // Neighbours are clamped at both ends, so the first and last frames follow their single
        // segment.
        const Vec3 ahead = path[std::min(i + 1, path.size() - 1)];
        const Vec3 behind = path[i > 0 ? i - 1 : 0];
        Vec3 tangent = ahead - behind;
        // Neighbours that coincide give no direction, and normalizing a zero vector would spread
        // NaNs through the frame.
        if (glm::length(tangent) < 1e-9f) tangent = Vec3{0, 0, 1};
        tangent = glm::normalize(tangent);
        // Travel along +z with up +y gives right = +x. The frame's own up is then rebuilt from the
        // other two, so it tilts with a sloping path instead of staying equal to options.up.
        Vec3 right = glm::cross(options.up, tangent);
        if (glm::length(right) < 1e-6f) right = Vec3{1, 0, 0};
        right = glm::normalize(right);
        frames[i] = Frame{path[i], right, glm::cross(tangent, right), travelled};
    }

    // Profile segments, each with its own normal, so the edges between them stay sharp.
    const std::size_t pointCount = profile.size();
    const std::size_t segmentCount = options.closedProfile ? pointCount : pointCount - 1;
    // Running length along the profile, including the closing edge back to the first point; an
    // open profile doesn't read that last entry. A closed unit square gives 0, 1, 2, 3, 4, so its
    // second side spans u from 0.25 to 0.5.
    std::vector<float> across(pointCount + 1, 0.0f);
    for (std::size_t i = 1; i <= pointCount; ++i) {
        across[i] = across[i - 1] + glm::length(profile[i % pointCount] - profile[i - 1]);
    }
    // A profile whose points all coincide has length 0; dividing by 1 instead keeps u finite.
    const float total = across[segmentCount] > 0.0f ? across[segmentCount] : 1.0f;
    for (std::size_t s = 0; s < segmentCount; ++s) {
        const Vec2 p0 = profile[s], p1 = profile[(s + 1) % pointCount];
        const Vec2 d = p1 - p0;
        // A repeated point has no normal and adds no vertices, which is why the base comes from
        // next() and not from s.
        if (glm::length(d) < 1e-9f) continue;
        // A quarter turn to the left: walking from left to right, d = (1, 0), gives (0, 1), facing
        // up.
        const Vec2 n2 = glm::normalize(Vec2{-d.y, d.x});
        const auto base = a.next();
        for (const Frame& f : frames) {
            const Vec3 n = f.right * n2.x + f.up * n2.y;
            const float v = f.distance * options.vPerUnit;
            a.vertex(f.origin + f.right * p0.x + f.up * p0.y, n, {across[s] / total, v});
            a.vertex(f.origin + f.right * p1.x + f.up * p1.y, n, {across[s + 1] / total, v});
        }
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const std::uint32_t k = base + static_cast<std::uint32_t>(i * 2);
            // Each frame added a pair, p0 then p1, so k and k + 1 belong to this frame and k + 2
            // and k + 3 to the next.
            a.quad(k, k + 1, k + 3, k + 2);
        }
    }
    if (options.capEnds && options.closedProfile && pointCount >= 3) {
        for (const std::size_t end : {std::size_t{0}, frames.size() - 1}) {
            const Frame& f = frames[end];
            Vec3 back = glm::cross(f.right, f.up);  // the tangent
            // The start cap faces against the direction of travel, the end cap along it.
            if (end == 0) back = -back;
            const auto base = a.next();
            // A single uv for the whole cap makes it sample one spot of the texture.
            for (const Vec2 p : profile) a.vertex(f.origin + f.right * p.x + f.up * p.y, back, {0.5f, 0.5f});
            // The fan starts at the first profile point: four points give triangles 0, 1, 2 and 0,
            // 2, 3. On a concave outline such triangles could reach outside it.
            for (std::size_t i = 1; i + 1 < pointCount; ++i) {
                a.triangle(base, base + static_cast<std::uint32_t>(i), base + static_cast<std::uint32_t>(i + 1));
            }
        }
    }
    return a.finish("Extrusion");
}

}  // namespace vt
