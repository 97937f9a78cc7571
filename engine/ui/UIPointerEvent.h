#pragma once
// What a finger did, as the UI hands it to the widget it pressed. Screen values are pixels (origin
// bottom left, y up); world values lie on the plane of the UI root the press landed in.
#include "engine/core/Math.h"

namespace vt {

class GameObject;
class UIRoot;

struct UIPointerEvent {
    int pointerId = 0;
    Vec2 screenPosition{0.0f};
    Vec2 screenDelta{0.0f};   // movement since the last event of this finger
    Vec3 worldPosition{0.0f};
    Vec3 worldDelta{0.0f};
    UIRoot* root = nullptr;
    GameObject* pressedObject = nullptr;  // the object whose collider the press landed on
};

}  // namespace vt
