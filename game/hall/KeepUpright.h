#pragma once
// Keeps its object upright on the screen while the object it hangs on turns about the screen's axis:
// the wheel's prizes ride round with their sectors but their pictures and counts always read the
// right way up, at rest, while spinning and when they stop under the pointer.
#include "engine/core/Behaviour.h"

class KeepUpright final : public vt::Behaviour {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    void turnBack();
};
