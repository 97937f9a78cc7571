#pragma once
// Procedural meshes, all centred on the origin of their own space, with normals, uvs from 0 to 1 and
// front faces outwards. World axes: x right, y up, z forward; angles in degrees, measured from +z
// towards +x (the way a yaw turns).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace vt {

struct ExtrudeOptions {
    // Shape across the path, in the path's frame: x to the right of the direction of travel, y up.
    // A face looks to the left of the way the profile is walked: list a floor from left to right, a
    // closed outline clockwise.
    bool closedProfile = false;
    // Fans over both ends of a closed, convex profile.
    bool capEnds = false;
    // What "up" means for the path's frames (the path must never run along it).
    Vec3 up{0.0f, 1.0f, 0.0f};
    // v grows by this much per unit of path length; u runs 0 to 1 across the profile.
    float vPerUnit = 1.0f;
    Color color = Color::white();
};

class MeshBuilder {
public:
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3{1.0f}, Color color = Color::white());
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                                        Color color = Color::white());
    // Upright along y, `height` tall.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24,
                                          Color color = Color::white());
    // Flat in x and z, facing up.
    static std::shared_ptr<Mesh> plane(float width = 1.0f, float depth = 1.0f, int subdivisions = 1,
                                       Color color = Color::white());
    // Flat in x and y, facing −z (towards a camera with no rotation that looks at it).
    static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f, Color color = Color::white());
    // A piece of a flat ring lying in x and z: from `startDegrees` round by `arcDegrees`, between the
    // two radii, `height` tall along y (0 for a flat, upward-facing ring). Ends are closed when the arc
    // is less than a full turn.
    static std::shared_ptr<Mesh> ringSector(float arcDegrees, float innerRadius, float outerRadius, float height,
                                            int segments = 32, float startDegrees = 0.0f,
                                            Color color = Color::white());
    // A profile swept along a path of at least two points (lane floors, rails, gutters).
    static std::shared_ptr<Mesh> extrude(const std::vector<Vec2>& profile, const std::vector<Vec3>& path,
                                         const ExtrudeOptions& options = {});
};

}  // namespace vt
