#pragma once
// One corner of a mesh: where it is, which way it faces, where it samples the texture and its colour
// (multiplied with the material's colour when drawn).
#include "engine/core/Math.h"

namespace vt {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Color color = Color::white();
};

}  // namespace vt
