/*
 * Creates scene objects and fits them with components: `make` supplies the object, and `draw` and
 * `box` each add one component to an object made earlier.
 */
#include "game/scenes/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

using namespace vt;

namespace SceneParts {

GameObject* make(const std::string& name, GameObject* parent, Vec3 localPosition, Vec3 euler) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(localPosition);
    o->transform().setLocalEulerAngles(euler);
    return o;
}

void draw(GameObject* o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    o->addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Hands back the new collider, so a caller can go on setting it up.
BoxCollider* box(GameObject* o, Vec3 size, PhysicsMaterial surface, Vec3 center) {
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->center = center;
    c->material = surface;
    return c;
}

}  // namespace SceneParts
