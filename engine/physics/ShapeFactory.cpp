/*
 * Builds Bullet shapes with the scale already worked into their sizes; a mesh instead gets a
 * scaled wrapper round the shape its CollisionMesh gives. Scale signs are dropped, so mirrored
 * objects get the unmirrored shape. Both a missing shape and a mesh leave innerRadius at 0.
 */
#include "engine/physics/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionMesh.h"

namespace vt {
namespace {

// Bullet rounds box corners by a margin kept inside the box; a thin wall needs a thinner one.
constexpr float kDefaultBoxMargin = 0.04f;
constexpr float kSmallestExtent = 1e-4f;

}  // namespace

BuiltShape ShapeFactory::build(const ColliderShape& desc, Vec3 scale) {
    const Vec3 s = glm::abs(scale);
    BuiltShape out;
    switch (desc.kind) {
        case ColliderShape::Kind::Sphere: {
            // The largest axis wins, since the sphere stays round: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            const float r = std::max(kSmallestExtent, std::abs(desc.radius) * std::max({s.x, s.y, s.z}));
            out.shape = std::make_unique<btSphereShape>(r);
            out.innerRadius = r;
            break;
        }
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, Vec3{kSmallestExtent});
            auto box = std::make_unique<btBoxShape>(toBt(half));
            const float thinnest = std::min({half.x, half.y, half.z});
            // A half extent of 0.02 takes a margin of 0.01; from 0.08 up the default 0.04 stays.
            box->setMargin(std::min(kDefaultBoxMargin, 0.5f * thinnest));
            out.innerRadius = thinnest;
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(desc.direction, 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(kSmallestExtent, std::abs(desc.radius) * across);
            // Bullet wants the length between the cap centres: height 2 and radius 0.5 give 1, and
            // a height under two radii gives 0, a sphere.
            const float between = std::max(0.0f, std::abs(desc.height) * along - 2.0f * r);
            if (axis == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(r, between);
            } else if (axis == 1) {
                out.shape = std::make_unique<btCapsuleShape>(r, between);
            } else {
                out.shape = std::make_unique<btCapsuleShapeZ>(r, between);
            }
            out.innerRadius = r;
            break;
        }
        case ColliderShape::Kind::Mesh: {
            btBvhTriangleMeshShape* mesh = desc.mesh ? desc.mesh->bulletShape() : nullptr;
            if (!mesh) break;
            // The wrapper does not own the mesh's shape, which must outlive it.
            out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh, toBt(glm::max(s, Vec3{kSmallestExtent})));
            break;
        }
    }
    return out;
}

}  // namespace vt
