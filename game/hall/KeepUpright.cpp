/*
 * Cancels the parent's z turn after each frame's updates: under a parent at 135 degrees the child
 * gets -135.
 */
#include "game/hall/KeepUpright.h"

#include "engine/core/Transform.h"

void KeepUpright::Start() { turnBack(); }

void KeepUpright::LateUpdate() { turnBack(); }

void KeepUpright::turnBack() {
    vt::Transform* parent = transform().parent();
    const float turned = parent ? parent->localEulerAngles().z : 0.0f;
    transform().setLocalEulerAngles(vt::Vec3{0.0f, 0.0f, -turned});
}
