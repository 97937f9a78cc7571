#include "game/foundation/SceneFadeIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenOverlay.h"

std::shared_ptr<vt::Texture> SceneFadeIn::makeFadeTexture() {
    auto texture = std::make_shared<vt::Texture>(4, 4, vt::Color::black());
    texture->setName("100");
    return texture;
}

void SceneFadeIn::Awake() {
    // 1. the one overlay, its texture, kept across scene changes
    instance = this;
    fadeIn = makeFadeTexture();
    if (!gameObject().parent()) vt::GameObject::dontDestroyOnLoad(&gameObject());
    overlay_ = gameObject().getComponent<vt::ScreenOverlay>();
    if (!overlay_) {
        vt::Log::errorf("SceneFadeIn: \"%s\" has no screen overlay to draw on", gameObject().name().c_str());
    } else {
        overlay_->texture = fadeIn;
    }
    rect = vt::Rect{0.0f, 0.0f, static_cast<float>(vt::Screen::width()), static_cast<float>(vt::Screen::height())};
    showAlpha();
}

void SceneFadeIn::reset(float newValue) {
    // 2.
    decreaseValue = newValue;
    alpha = 1.0f;
    rect = vt::Rect{0.0f, 0.0f, static_cast<float>(vt::Screen::width()), static_cast<float>(vt::Screen::height())};
    gameObject().setActive(true);
    showAlpha();
}

void SceneFadeIn::Update() {
    // 3. one step per frame while the fade lasts; spent, the overlay switches itself off
    if (alpha < 0.0f) return;
    alpha -= decreaseValue;
    if (alpha <= 0.0f) gameObject().setActive(false);
}

// 4. drawn over the screen with every channel of the tint at the current opacity
void SceneFadeIn::LateUpdate() { showAlpha(); }

void SceneFadeIn::showAlpha() {
    if (!overlay_) return;
    const float a = alpha < 0.0f ? 0.0f : alpha;
    overlay_->tint = vt::Color{a, a, a, a};
}

void SceneFadeIn::OnDestroy() {
    if (instance == this) instance = nullptr;
}
