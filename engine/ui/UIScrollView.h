#pragma once
// Drag to scroll: lives on a clipping panel's object and moves that object along one axis while
// moving the panel's clip offset the other way, so the window stays still and the content slides
// under it. A release keeps the motion going and lets it die down; past the ends of the content the
// view springs back (while `restrictWithinPanel` holds; a wrap-around list lifts it while it can still
// wrap). Works on unscaled time, so it scrolls in a paused game too. The finger reaches the view
// through any collider below it (a button on an item: the view takes the finger once it travels); a
// collider on the view's own object, the size of its window, lets drags between items scroll too.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPointerHandler.h"

namespace vt {

class UIPanel;

enum class UIScrollMovement : std::uint8_t { Horizontal, Vertical };

class UIScrollView final : public Behaviour, public UIPointerHandler {
public:
    UIScrollMovement movement = UIScrollMovement::Vertical;
    bool restrictWithinPanel = true;
    float momentumDamping = 9.0f;   // per second
    float springStrength = 13.0f;   // per second
    // Called after every move of the content.
    std::vector<std::function<void()>> onMove;

    UIPanel* panel() const;
    // Moves the content by `delta` (in the panel's parent space), keeping the clip window still.
    void moveRelative(Vec2 delta);
    // Puts the content back where it was when the view was made; wrap-around lists below are laid
    // out again from their first entry.
    void resetPosition();
    // The widgets below the panel, in its space.
    Rect contentBounds() const;
    // How far the content must move to sit within the clip window (zero when it does).
    Vec2 constrainOffset() const;
    bool isDragging() const { return dragging_; }
    Vec2 velocity() const { return velocity_; }

    bool handlesDrag() const override { return true; }
    void onPointerDown(const UIPointerEvent& e) override;
    void onPointerDrag(const UIPointerEvent& e) override;
    void onPointerUp(const UIPointerEvent& e, bool over) override;

protected:
    void Awake() override;
    void Update() override;

private:
    // True when the content surely reaches more than a unit past both ends of `clip` along the
    // view's axis, so the content needs no moving. Worked out from each widget's rectangle in the
    // view's space, kept until something between the view and the widget changes.
    bool contentCovers(const Rect& clip) const;
    Vec2 toParent(Vec3 worldDelta, Vec3 worldAt) const;
    Vec2 alongAxis(Vec2 v) const;

    bool started_ = false;
    Vec3 startPosition_{0.0f};
    Vec2 startClipOffset_{0.0f};
    bool dragging_ = false;
    bool settled_ = true;
    Vec2 velocity_{0.0f};

    struct KeptRect {
        std::uint64_t version = 0;  // the newest local change between the view and the widget
        std::uint64_t changes = 0;  // the widget's change count
        Rect rect{};
        std::uint32_t walk = 0;  // the last walk that saw it
    };
    mutable std::unordered_map<std::uint64_t, KeptRect> kept_;  // by the widget's id
    mutable std::uint32_t walks_ = 0;
};

}  // namespace vt
