/*
 * Scales the background once, on the first enable, by the main camera's aspect, falling back to
 * the tagged camera.
 */
#include "game/lane/BeijingScale_Change.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

using namespace vt;

float BeijingScale_Change::ScaleFor(float a) {
    // The limits are strict and tested from widest down: 0.62 gives 1.2, while exactly 0.6 gives
    // 1.15.
    if (a > 0.7f) return 1.3f;
    if (a > 0.65f) return 1.25f;
    if (a > 0.6f) return 1.2f;
    if (a > 0.55f) return 1.15f;
    return 1.0f;
}

void BeijingScale_Change::OnEnable() {
    if (applied_) return;
    applied_ = true;
    const Camera* camera = Camera::main();
    if (!camera) {
        if (GameObject* tagged = GameObject::findWithTag("MainCamera")) camera = tagged->getComponent<Camera>();
    }
    if (!camera) return;
    aspect = camera->aspect();
    const float s = ScaleFor(aspect);
    transform().setLocalScale(Vec3{s, s, 1.0f});
}
