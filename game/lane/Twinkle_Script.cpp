/*
 * Looks up the marker's material when enabled and copies the animated alpha into it each physics
 * step; without a renderer nothing is changed.
 */
#include "game/lane/Twinkle_Script.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace vt;

void Twinkle_Script::OnEnable() {
    // A material already set is kept.
    if (colorShow) return;
    if (auto* renderer = gameObject().getComponent<MeshRenderer>()) colorShow = &renderer->material();
}

void Twinkle_Script::FixedUpdate() {
    if (colorShow) colorShow->color.a = alphaChange;
}
