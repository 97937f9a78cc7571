#pragma once
// An axis-aligned box, as a centre and half sizes.
#include <algorithm>

#include "engine/core/Math.h"

namespace vt {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size on each axis

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // The box around this one after `m` moved it (still axis-aligned, so it may grow).
    Bounds transformed(const Mat4& m) const {
        const Vec3 c = Vec3(m * Vec4(center, 1.0f));
        Vec3 e{0.0f};
        for (int axis = 0; axis < 3; ++axis) {
            e[axis] = std::abs(m[0][axis]) * extents.x + std::abs(m[1][axis]) * extents.y + std::abs(m[2][axis]) * extents.z;
        }
        return {c, e};
    }
};

}  // namespace vt
