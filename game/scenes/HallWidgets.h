#pragma once
// The pieces every window of the hall is made of, in one style: named objects, labels with the
// hall's shadow, sprites, framed buttons with their press effect, windows with their own panel,
// full-screen backdrops that keep presses from the window beneath, sliders, and the small animations
// (press flash, window pop, panel fade, gift shake). The shop, lottery and ticket-shop windows use
// them too, so the whole hall looks one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vt {
enum class UIScrollMovement : std::uint8_t;
class AnimationClip;
class GameObject;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
}  // namespace vt

class HallWidgets {
public:
    // Widget depths inside a window's panel.
    static constexpr int kBackdropDepth = 0;
    static constexpr int kFrameDepth = 2;
    static constexpr int kButtonDepth = 10;
    static constexpr int kTextDepth = 20;
    static constexpr int kEffectDepth = 30;

    static vt::GameObject* node(std::string_view name, vt::GameObject* parent, vt::Vec2 at = {});
    static vt::UILabel* label(vt::GameObject* parent, std::string_view name, std::string text, int size, vt::Vec2 at,
                              vt::Color color, int depth = kTextDepth);
    static vt::UISprite* sprite(vt::GameObject* parent, std::string_view name, std::string_view spriteName, vt::Vec2 at,
                                vt::Vec2 size, int depth = kFrameDepth, vt::Color color = vt::Color::white());
    // A pressable sprite: its face, collider and button on one object named `name`.
    static vt::UIButton* button(vt::GameObject* parent, std::string_view name, std::string_view face, vt::Vec2 at,
                                vt::Vec2 size, int depth = kButtonDepth);
    // The focus of keys and pads, "FocusRing": a bright gold rim the UI kit lays over the focused
    // button, over every hall window.
    static void focusRing(vt::GameObject* ui);
    // The "effect" child of a button: a flash that plays each time it is switched on. Off at first.
    static vt::GameObject* pressEffect(vt::GameObject* button, vt::Vec2 size);
    // A window: an object with its own panel at `depth`, hidden unless `shown`.
    static vt::GameObject* window(vt::GameObject* parent, std::string_view name, int depth, bool shown = false);
    // A full-screen picture (or tint) that takes every press the window's own buttons do not; it
    // covers the whole window on a taller or wider one than the reference screen.
    static vt::UISprite* backdrop(vt::GameObject* window, std::string_view spriteName, vt::Color color);
    // The window's frame: it pops in each time the window opens.
    static vt::GameObject* frame(vt::GameObject* window, vt::Vec2 at, vt::Vec2 size);
    // A bar slider: "<name>" with its bar, a filled foreground and a thumb.
    static vt::UISlider* slider(vt::GameObject* parent, std::string_view name, vt::Vec2 at, float width);
    // A title in the hall's gold: its letters shade from yellow at the top to orange at the foot.
    static vt::UILabel* goldTitle(vt::GameObject* parent, std::string_view name, std::string text, int size, vt::Vec2 at);
    // The red "BackBtn" with its arrow and press effect, as the top corner of a full window has it.
    static vt::GameObject* backButton(vt::GameObject* parent, vt::Vec2 at);
    // The small "PlusBtn" beside a counter, easier to hit than it looks, flashing when pressed if `effect`.
    static vt::UIButton* plusButton(vt::GameObject* parent, vt::Vec2 at, bool effect);
    // A clipping list area named `name`, its panel at `depth` showing `clip`, scrolled by `movement`.
    static vt::GameObject* scrollArea(vt::GameObject* parent, std::string_view name, int depth, vt::Rect clip,
                                      vt::UIScrollMovement movement);
    // A clear pad on a list area, under its items, so that drags between the items scroll too.
    static void dragArea(vt::GameObject* view, vt::Vec2 at, vt::Vec2 size);
    // `o` fades in ("PanelFadeIn") each time it is switched on.
    static void fadeInOnShow(vt::GameObject* o);
    // The buy dialogs' clips on `frame`'s animation: "GameWindow_BuyDialoge_Show" pops it in (fading it
    // in too when `fadeIn`) and "GameWindow_BuyDialoge_Hide" shrinks and fades it out.
    static void buyDialogClips(vt::GameObject* frame, bool fadeIn);

    // Shared clips.
    static std::shared_ptr<const vt::AnimationClip> pressFlash();
    static std::shared_ptr<const vt::AnimationClip> windowPop();
    static std::shared_ptr<const vt::AnimationClip> panelFadeIn();
    static std::shared_ptr<const vt::AnimationClip> giftShake();
    static std::shared_ptr<const vt::AnimationClip> burst();
};
