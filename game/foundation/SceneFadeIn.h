#pragma once
// The fade over the whole screen between windows and scenes: it starts opaque and loses
// `decreaseValue` opacity each frame (per frame, not per second: at 0.03 it is gone after 34 frames,
// at 0.3 after 4), then switches its object off. Made once at boot; it survives every scene change.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace vt {
class ScreenOverlay;
}

class SceneFadeIn final : public vt::Behaviour {
public:
    static inline SceneFadeIn* instance = nullptr;

    // The step of ordinary window and scene changes, and of opening the ticket shop.
    static constexpr float kNormalStep = 0.03f;
    static constexpr float kFastStep = 0.3f;

    std::shared_ptr<vt::Texture> fadeIn;  // the overlay texture "100"
    float alpha = 1.0f;
    vt::Rect rect{};
    float decreaseValue = kNormalStep;

    // Starts a fade from full opacity (a running one starts over).
    void reset(float newValue);

    // The texture "100": plain black, so the tint's alpha is the fade.
    static std::shared_ptr<vt::Texture> makeFadeTexture();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void showAlpha();

    vt::ScreenOverlay* overlay_ = nullptr;  // on the same object, dies with it
};
