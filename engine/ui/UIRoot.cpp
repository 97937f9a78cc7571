/*
 * Sets up a UI tree's root once, with a world slot of its own, an orthographic camera child and a
 * panel, and converts between screen pixels and UI units. setUp runs from whichever comes first of
 * Awake, create, camera() and panel(); a flag makes later calls do nothing. The conversions read
 * the screen's current size on each call and keep no state. The camera's fit is stored, so refresh
 * must run again after a resize or a change of letterbox.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {
// With near 1 and far 2000 the camera covers local z from -999 to 1000, so widgets may stand on
// either side of the root's plane.
constexpr float kCameraDistance = 1000.0f;
}

UIRoot::UIRoot() { setKinds(ui_hierarchy::kRootKind); }

UIRoot* UIRoot::create(std::string name, GameObject* parent) {
    GameObject* o = GameObject::create(std::move(name), parent);
    auto* root = o->addComponent<UIRoot>();
    root->setUp();
    return root;
}

void UIRoot::setUp() {
    if (setUp_) return;
    setUp_ = true;
    GameObject& self = gameObject();
    self.setLayer(kLayer);
    // The slot stays claimed while the root is disabled and is given back in OnDestroy. Slot 0
    // lands at x 20000, slot 1 at 40000.
    slot_ = UI::system().claimRootSlot();
    // Far from the world's origin, where the 3D scene is, in case a 3D camera also sees layer 5.
    self.transform().setPosition(Vec3{static_cast<float>(slot_ + 1) * kSlotSpacing, 0.0f, 0.0f});

    GameObject* holder = GameObject::create("UICamera", &self);
    holder->setLayer(kLayer);
    holder->transform().setLocalPosition(Vec3{0.0f, 0.0f, -kCameraDistance});
    auto* cam = holder->addComponent<Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = kCameraDistance * 2.0f;
    cam->cullingMask = 1u << kLayer;
    cam->clearFlags = CameraClear::Depth;
    cam->depth = cameraDepth_;
    camera_ = cam;

    if (!self.getComponent<UIPanel>()) panel_ = self.addComponent<UIPanel>();
    else panel_ = self.getComponent<UIPanel>();
    refresh();
}

void UIRoot::setCameraDepth(float depth) {
    cameraDepth_ = depth;
    if (Camera* c = camera_.get()) c->depth = depth;
}

Camera* UIRoot::camera() {
    setUp();
    return camera_.get();
}

UIPanel* UIRoot::panel() {
    setUp();
    return panel_.get();
}

Rect UIRoot::referencePixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // The tighter axis decides the scale. A 1080 × 1920 window gives min(2.25, 2.4) = 2.25, so the
    // rectangle is 1080 × 1800 with a strip of 60 pixels below and above.
    const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    const float vw = kReferenceWidth * scale;
    const float vh = kReferenceHeight * scale;
    return Rect{(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

float UIRoot::pixelsPerUnit() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // The floor keeps the divisions by this value finite when the window has no width or height.
    return std::max(1e-6f, std::min(w / kReferenceWidth, h / kReferenceHeight));
}

Vec2 UIRoot::screenToUI(Vec2 screen) const {
    const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    return (screen - centre) / pixelsPerUnit();
}

Vec2 UIRoot::uiToScreen(Vec2 ui) const {
    const Vec2 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    return centre + ui * pixelsPerUnit();
}

Vec3 UIRoot::uiToWorld(Vec2 ui) const { return transform().transformPoint(Vec3{ui, 0.0f}); }

Rect UIRoot::visibleRect() const {
    if (letterbox) return Rect{-kReferenceWidth * 0.5f, -kReferenceHeight * 0.5f, kReferenceWidth, kReferenceHeight};
    const float ppu = pixelsPerUnit();
    const float w = static_cast<float>(Screen::width()) / ppu;
    const float h = static_cast<float>(Screen::height()) / ppu;
    return Rect{-w * 0.5f, -h * 0.5f, w, h};
}

UIRoot::UIInsets UIRoot::safeInsets() const {
    if (letterbox) return {};
    const float ppu = pixelsPerUnit();
    const Engine::Insets& px = Screen::safeInsets();
    return {static_cast<float>(px.left) / ppu, static_cast<float>(px.top) / ppu, static_cast<float>(px.right) / ppu,
            static_cast<float>(px.bottom) / ppu};
}

void UIRoot::refresh() {
    Camera* cam = camera_.get();
    if (!cam) return;
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    if (letterbox) {
        const Rect px = referencePixelRect();
        // The viewport is a fraction of the window: in 1080 × 1920, y is 60 / 1920 = 0.03125 and
        // the height 0.9375.
        cam->rect = Rect{px.x / w, px.y / h, px.width / w, px.height / h};
        cam->orthographicSize = kReferenceHeight * 0.5f;
    } else {
        cam->rect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
        // Half the window's height in UI units, about 426.7 for 1080 × 1920, so a unit covers as
        // many pixels as with letterbox on.
        cam->orthographicSize = h / pixelsPerUnit() * 0.5f;
    }
    cam->depth = cameraDepth_;
}

void UIRoot::Awake() { setUp(); }

void UIRoot::OnEnable() { UI::system().addRoot(this); }

void UIRoot::OnDisable() {
    // The engine or its UI system may already be gone at shutdown, hence the null checks.
    if (Engine* e = Engine::currentOrNull()) {
        if (UISystem* s = e->system<UISystem>()) s->removeRoot(this);
    }
}

void UIRoot::OnDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        if (UISystem* s = e->system<UISystem>()) s->releaseRootSlot(slot_);
    }
}

}  // namespace vt
