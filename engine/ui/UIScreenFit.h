#pragma once
// Fits a UI object to a window whose shape differs from the 480 × 800 reference screen, under a root
// that shows beyond the reference rectangle (letterbox off). A bar pinned to the top or bottom edge
// keeps its distance from that edge of the window while the rest of the layout stays centred; a
// widget set to fill grows to the window's width, or (uniformly, so a picture keeps its shape, and
// about its centre where it stands) until it covers the whole window. In a window of the reference
// shape, or under a letterboxed root, nothing moves. The fit is applied when the object is enabled
// and again whenever the window changes size (a fill to the whole window, which depends on where
// the object stands, every frame); it adds to wherever other code put the object. A side (left or
// right) keeps a button as far from that side of a wider window as on the reference screen. Pins keep
// that distance from the screen's safe area (Screen::safeInsets: a notch, a home bar) where it has one.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace vt {

class UIScreenFit final : public Behaviour {
public:
    enum class Edge { None, Top, Bottom };
    enum class Fill { None, Width, Screen };
    enum class Side { None, Left, Right };

    // The usual fits of a scene's widgets, each on the object's one fit (added the first time):
    // a backdrop or shade that covers the window, a strip across its width, a bar kept below its top
    // or above its foot, a button kept to its left or right side.
    static void fillScreen(GameObject* o);
    static void fillWidth(GameObject* o);
    static void pinToTop(GameObject* o);
    static void pinToFoot(GameObject* o);
    static void pinToSide(GameObject* o, bool right);

    void set(Edge edge, Fill fill = Fill::None);
    void setSide(Side side);
    Edge edge() const { return edge_; }
    Side side() const { return side_; }
    Fill fill() const { return fill_; }
    // Fits the object to the window now.
    void apply();

protected:
    void OnEnable() override { apply(); }
    void LateUpdate() override;

private:
    static UIScreenFit& of(GameObject* o);

    Edge edge_ = Edge::None;
    Fill fill_ = Fill::None;
    Side side_ = Side::None;
    Vec2 shift_{0.0f};           // how far the pins have moved the object, in UI units of its root
    Vec2 baseSize_{0.0f};        // the widget's size before any fill
    Vec2 filledSize_{0.0f};      // the size the fill last set (to tell when others change it)
    int fittedWidth_ = 0;        // the window size the fit was last applied to (0: not yet)
    int fittedHeight_ = 0;
    Engine::Insets fittedInsets_{};  // the safe area the fit was last applied to
};

}  // namespace vt
