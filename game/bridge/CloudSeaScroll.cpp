/*
 * Keeps a plane at a fixed offset from the camera and at a fixed height, and slides its texture to
 * match in each LateUpdate.
 */
#include "game/bridge/CloudSeaScroll.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace vt;

void CloudSeaScroll::Awake() {
    if (auto* renderer = gameObject().getComponent<MeshRenderer>()) material_ = &renderer->material();
}

void CloudSeaScroll::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera || !material_) return;
    const Vec3 eye = camera->transform().position();
    const Vec3 at{eye.x + offset.x, offset.y, eye.z + offset.z};
    transform().setPosition(at);
    drift_ += wind * Time::deltaTime();
    const Vec3 size = transform().localScale();
    // With tileSize 12, a plane that moves 12 units along x shifts the picture by one whole
    // repeat; the drift is subtracted first.
    material_->mainTextureOffset = Vec2{(at.x - drift_.x) / tileSize, (at.z - drift_.y) / tileSize};
    material_->mainTextureScale = Vec2{size.x / tileSize, size.z / tileSize};
}
