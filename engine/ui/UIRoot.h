#pragma once
// The top of a UI tree: an orthographic UI camera over the 480 × 800 reference screen, scaled to fit
// the window and centred. UI coordinates are reference pixels with the origin at the centre of the
// reference screen, x right and y up, so the reference screen spans -240..240 by -400..400. With
// `letterbox` on (the default) the camera draws only that centred rectangle; off, it also shows what
// lies beyond it on the longer side of the window.
//
// Every UI object is on layer 5, which only UI cameras see; 3D cameras should leave it out of their
// culling mask. Each root takes a place of its own far out on the world's x axis, so two roots (the
// scene's and a long-lived one) never see each other's widgets. A root carries a panel, the one every
// widget belongs to unless a nearer panel claims it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {

class Camera;
class GameObject;
class UIPanel;

class UIRoot final : public Component {
public:
    static constexpr int kLayer = 5;
    static constexpr float kReferenceWidth = 480.0f;
    static constexpr float kReferenceHeight = 800.0f;
    static constexpr float kSlotSpacing = 20000.0f;

    // A new root object with its camera and panel, set up at once.
    static UIRoot* create(std::string name = "UI Root", GameObject* parent = nullptr);
    UIRoot();

    bool letterbox = true;
    // Drawing order among the cameras (UI roots draw over the 3D cameras, which default to 0).
    void setCameraDepth(float depth);
    float cameraDepth() const { return cameraDepth_; }

    Camera* camera();
    UIPanel* panel();

    // Screen pixels per UI unit.
    float pixelsPerUnit() const;
    Vec2 screenToUI(Vec2 screen) const;
    Vec2 uiToScreen(Vec2 ui) const;
    // A UI point (in the root's space) in the world, and back.
    Vec3 uiToWorld(Vec2 ui) const;
    // The part of UI space the window shows.
    Rect visibleRect() const;
    // The safe area's insets (Screen::safeInsets) in UI units: none under a letterboxed root, whose
    // reference rectangle the page keeps clear.
    struct UIInsets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    UIInsets safeInsets() const;
    // The part of the screen, in pixels, that the reference rectangle covers.
    Rect referencePixelRect() const;

    // Fits the camera to the screen's current size (the UI does this every frame).
    void refresh();
    int slot() const { return slot_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void setUp();

    bool setUp_ = false;
    int slot_ = -1;
    float cameraDepth_ = 10.0f;
    Ref<Camera> camera_;
    Ref<UIPanel> panel_;
};

}  // namespace vt
