#pragma once
// The pressable rectangle of a UI object, in the object's own space. While it is enabled (and its
// object active, on layer 5) a finger over it presses the object; a disabled collider cannot be
// pressed and lets the press through to what lies beneath. With no size set it covers the rectangle
// of the widget on the same object. A full-screen collider covers the whole window whatever its size:
// an input mask that blocks everything beneath it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {

class UIRoot;

class UIBoxCollider final : public Component {
public:
    UIBoxCollider() = default;
    UIBoxCollider(Vec2 centre, Vec2 boxSize) : center(centre), size(boxSize) {}

    Vec2 center{0.0f};
    Vec2 size{0.0f};
    bool fullScreen = false;

    Rect localRect() const;
    // True when the world point (on the UI plane) lies on the collider and inside the clip rectangles
    // of the panels above it.
    bool hits(Vec3 worldPoint) const;
    UIRoot* root() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UIRoot> root_;
};

}  // namespace vt
