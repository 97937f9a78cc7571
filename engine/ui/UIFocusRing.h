#pragma once
// The look of the focus: a widget with this component is moved over the focused button and sized to
// it (plus `margin` on each side) while the focus shows, and hidden otherwise. The game builds it in
// its own style; a ring in the focused button's UI root is used before one in another root.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace vt {

class UIBoxCollider;

class UIFocusRing final : public Behaviour {
public:
    Vec2 margin{10.0f, 10.0f};

    // Shows the ring over `target` (nullptr hides it).
    void showOver(const UIBoxCollider* target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace vt
