#pragma once
// The UI's part of the frame loop. At the start of a frame (after input) it fits every root's camera
// to the screen and routes the fingers: each touch that begins is hit-tested against the enabled
// colliders on layer 5, top-most first (top-most = drawn last: higher camera depth, then higher panel
// depth, then higher widget depth, then later in the hierarchy), and its press, drags, release and
// click go to the handlers above that collider (see UIPointerHandler). Before the renderer draws, it
// has every panel build what changed and numbers the panels' draw calls in drawing order.
//
// The UI reads touches only: the window reports the left mouse button as finger 0. After the fingers,
// the focus (UIFocus) lets keys and pads move over the buttons and press them as a finger does.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPointerEvent.h"

namespace vt {

class Component;
class Font;
class SpriteAtlas;
class UIBoxCollider;
class UIFocus;
class UIPanel;
class UIPointerHandler;
class UIRoot;

class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;

    int order() const override { return -50; }
    void beginFrame() override;
    void render() override;

    SpriteAtlas& atlas() { return *atlas_; }
    Font& font() { return *font_; }

    // How far (UI units) a finger travels on a button inside a scroll view before the view takes it.
    float dragThreshold = 8.0f;

    UIBoxCollider* raycast(Vec2 screen) const;
    bool pressStartedOnUI(int fingerId) const;

    // Draw calls the UI asked for last frame (before the renderer merged neighbours).
    int drawCallCount() const { return drawCalls_; }
    const std::vector<UIRoot*>& roots() const { return roots_; }
    const std::vector<UIBoxCollider*>& colliders() const { return colliders_; }

    // The focus of keys and pads over the buttons.
    UIFocus& focus() { return *focus_; }
    // The focus's finger: down and up at a screen point, routed as a touch's are.
    void focusPointerDown(Vec2 at);
    void focusPointerUp(Vec2 at, bool cancelled);

    // ---- kept by the UI components ----
    void addRoot(UIRoot* root);
    void removeRoot(UIRoot* root);
    int claimRootSlot();
    void releaseRootSlot(int slot);
    void addPanel(UIPanel* panel);
    void removePanel(UIPanel* panel);
    void addCollider(UIBoxCollider* collider);
    void removeCollider(UIBoxCollider* collider);

private:
    struct Pointer {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 start{0.0f};
        bool startedOnUI = false;
        bool ended = false;
        bool claimed = false;  // the drag handler took the finger from the pressed one
        float travelled = 0.0f;
        Ref<UIRoot> root;
        Ref<GameObject> hit;
        Ref<Component> press;
        Ref<Component> drag;
    };

    void press(int id, Vec2 at);
    void move(Pointer& p, Vec2 at);
    void release(Pointer& p, Vec2 at, bool cancelled);
    Pointer* pointer(int id);
    UIPointerEvent event(const Pointer& p, Vec2 at, Vec2 previous) const;
    // True when collider `a` is drawn over collider `b`.
    bool above(const UIBoxCollider& a, const UIBoxCollider& b) const;
    static Component* findHandler(GameObject* from, bool forDrag);
    static UIPointerHandler* live(const Ref<Component>& ref);

    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<Font> font_;
    std::unique_ptr<UIFocus> focus_;
    std::vector<UIRoot*> roots_;
    std::vector<bool> slots_;
    std::vector<UIPanel*> panels_;
    std::vector<UIPanel*> ordered_;
    std::vector<UIBoxCollider*> colliders_;
    std::vector<Pointer> pointers_;
    int drawCalls_ = 0;
};

}  // namespace vt
