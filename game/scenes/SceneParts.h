#pragma once
// The small steps every 3D scene builder takes: an object placed under its parent, a mesh drawn on
// it, a box collider on it.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"

namespace vt {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
}  // namespace vt

namespace SceneParts {

// A new object named `name` under `parent`, at `localPosition`, turned by `euler` degrees.
vt::GameObject* make(const std::string& name, vt::GameObject* parent, vt::Vec3 localPosition, vt::Vec3 euler = vt::Vec3{0.0f});
// Draws `mesh` with `material` on `o`.
void draw(vt::GameObject* o, std::shared_ptr<vt::Mesh> mesh, std::shared_ptr<vt::Material> material);
// A box collider of `size` round `center` with the `surface`'s bounce and friction.
vt::BoxCollider* box(vt::GameObject* o, vt::Vec3 size, vt::PhysicsMaterial surface, vt::Vec3 center = vt::Vec3{0.0f});

}  // namespace SceneParts
