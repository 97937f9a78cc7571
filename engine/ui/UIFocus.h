#pragma once
// A focus over the buttons, for a player with keys or a game pad and no pointer. Once a frame, after
// the fingers, it reads the arrows (and a pad's d-pad and left stick) to move between the buttons a
// finger could press now, in screen order, and Enter, Space or the pad's A to press the focused one.
// The press is a finger's: the UI system presses the top-most collider at the button's centre on the
// key's going down and releases it there on its coming up, so the button shows its pressed look and
// its click list runs exactly as after a touch (a screen's own press guard included).
//
//     // The game builds its look: any widget with a UIFocusRing on it, over the screen's buttons.
//     vt::UISprite* ring = ...;                        // drawn in the game's style
//     ring->gameObject().addComponent<vt::UIFocusRing>();
//     classicButton->focusFirst = true;                // where the focus starts in its window
//     vt::UI::focus().enabled = !roundInPlay;          // the keys play the round meanwhile
//
// The rules it keeps:
// - A candidate is an enabled, active button collider on the UI layer (not a full-screen mask) that a
//   finger at its centre would press: a window's mask hides what lies beneath it.
// - The focus starts, and comes back when its button goes away, on a candidate marked `focusFirst`
//   (the top-most one), else on the highest (then leftmost) candidate on screen.
// - A slider (UISlider with a collider) is a candidate too: Left and Right (Down and Up when it is
//   vertical) step its value through its change list, as a drag would; the other two move the focus
//   on; Enter, Space and A leave it as it is.
// - A step past the last button in view of a scrolling list (UIScrollView) moves the list on by a row
//   and the focus into it.
// - It shows, and keys move it, only after the player has used keys or a pad: a touch or click hides
//   the ring until the next key. It knows nothing of what the buttons do.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIBoxCollider.h"

namespace vt {

class InputSystem;
class UIFocusRing;
class UISystem;

class UIFocus {
public:
    // Keys and pads move and press the focus; off while they play the game instead.
    bool enabled = true;
    // How long a stick held to one side waits before the focus moves again, and then between moves.
    float repeatDelay = 0.45f;
    float repeatInterval = 0.18f;

    // The focused button's collider, if any.
    UIBoxCollider* focused() const { return focused_.get(); }
    // The ring is shown over the focused button.
    bool shown() const { return shown_; }

    // ---- kept by the UI system and the rings ----
    void update(UISystem& ui);
    void addRing(UIFocusRing* ring);
    void removeRing(UIFocusRing* ring);

    // The finger the focus presses with.
    static constexpr int kPointerId = -7;

private:
    enum class Step { None, Up, Down, Left, Right };
    Step readStep(const InputSystem& in, float now);
    bool valid(UISystem& ui, const UIBoxCollider* c) const;
    UIBoxCollider* firstCandidate(UISystem& ui) const;
    UIBoxCollider* neighbour(UISystem& ui, Step step) const;
    // Scrolls the list the focused button sits in by a row toward `step`; false when it cannot.
    bool scrollOn(Step step);
    void placeRing();
    void hideRings();

    Ref<UIBoxCollider> focused_;
    Ref<UIBoxCollider> pressed_;  // held down by the focus's press
    Vec2 pressedAt_{0.0f};
    bool shown_ = false;
    Step stickStep_ = Step::None;
    float stickNext_ = 0.0f;
    std::vector<UIFocusRing*> rings_;
};

}  // namespace vt
