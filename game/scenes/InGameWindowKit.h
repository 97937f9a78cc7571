#pragma once
// The pieces every in-game screen builds the same way, in the game's one look: windows (a framed
// panel that opens by fading and popping in), buttons (a face, a caption and the press effect child
// "effect"), labels, and the three shared windows of the in-game window pattern: the input mask
// "GameWindow_Mask", the advert notice "GameWindow_Ad" and the loading window "GameWindow_Loading"
// with its bar "jindu"; and the pieces more than one screen shows alike (sliders, switches, the
// celebration, the rate dialog, the banner slot). Names given here are the names the screens look up.
#include <string>

#include "engine/core/Math.h"

namespace vt {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace vt

class InGameWindowKit {
public:
    // Panel depths: windows over the bar, notices over windows, the mask over everything pressable.
    static constexpr int kBarDepth = 10;
    static constexpr int kWindowDepth = 20;
    static constexpr int kNoticeDepth = 40;
    static constexpr int kLoadingDepth = 50;
    static constexpr int kMaskDepth = 60;

    static constexpr vt::Color kGold = vt::Color::rgba(1.0f, 0.86f, 0.35f);
    static constexpr vt::Color kOrange = vt::Color::rgba(0.96f, 0.55f, 0.16f);
    static constexpr vt::Color kRed = vt::Color::rgba(0.85f, 0.25f, 0.2f);
    static constexpr vt::Color kBlue = vt::Color::rgba(0.2f, 0.45f, 0.85f);
    static constexpr vt::Color kGreen = vt::Color::rgba(0.2f, 0.68f, 0.32f);
    static constexpr vt::Color kPurple = vt::Color::rgba(0.45f, 0.22f, 0.62f);
    static constexpr vt::Color kCaption = vt::Color::rgba(1.0f, 1.0f, 1.0f, 0.8f);

    // The pictures the kit draws ("Window_Frame", "Button_Face", "Button_Glow", "Window_Ribbon",
    // "Star"), added to the UI atlas once.
    static void registerSprites();

    // A window: an object with its own panel (alpha 0.01 until its opening clip "WindowOpen" has
    // played, which runs whenever the window is shown, in real time so a paused game opens it too),
    // a framed backdrop of `size` and, when `title` is not empty, a title on a ribbon.
    static vt::GameObject* window(vt::GameObject* parent, const std::string& name, vt::Vec2 size, int depth = kWindowDepth);
    // A framed backdrop alone (a child object named `name`).
    static vt::UISprite* frame(vt::GameObject* parent, const std::string& name, vt::Vec2 size, vt::Vec2 at, int depth);
    // A title ribbon with a caption.
    static vt::UILabel* ribbon(vt::GameObject* parent, const std::string& name, const std::string& text, vt::Vec2 at,
                               float width, int depth);

    static vt::UILabel* label(vt::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                              vt::Vec2 at, vt::Color color, int depth = 30);
    // A button named `name` with the caption child "Caption" and the hidden press effect "effect". A
    // clear colour makes a button with no face, drawn by the pictures put below it.
    static vt::UIButton* button(vt::GameObject* parent, const std::string& name, const std::string& caption, vt::Vec2 at,
                                vt::Vec2 size, vt::Color color, int depth = 20);

    // A picture from the atlas, named `name`, at `at`.
    static vt::UISprite* picture(vt::GameObject* parent, const std::string& name, const char* sprite, vt::Vec2 at,
                                 vt::Vec2 size, vt::Color colour, int depth);
    // A slider named `name`: a dark track, a filled bar "Fore" and a round thumb.
    static void slider(vt::GameObject* parent, const std::string& name, vt::Vec2 at, float width);
    // The celebration "Effect" (hidden): confetti and stars bursting from `at`, looping while shown.
    // Uses the lane screen's pictures (LaneScreenArt). `behindCard` draws it under the window's card
    // (over its shade), bursting out past the card's edges, so no piece ever covers the card's text.
    static void celebration(vt::GameObject* parent, vt::Vec2 at, bool behindCard = false);
    // An on/off switch button whose picture is its child sprite "Sprite" ("Pause_OnBtn"/"Pause_OffBtn").
    static vt::UIButton* toggleButton(vt::GameObject* window, const char* name, vt::Vec2 at);
    // A switch of the same look whose "on" picture is its mark `mark`, drawn over the "off" one and
    // shown while the setting is on (the screen shows and hides the mark, not a sprite name).
    static vt::UIButton* markSwitch(vt::GameObject* window, const char* name, const char* mark, vt::Vec2 at);
    // The rate dialog "GameWindow_RateDialoge" (English "E" and Chinese "C" texts, "CancelBtn",
    // "ConfirmBtn") over its dark backdrop "GameWindow_Black"; both hidden.
    static void rateDialog(vt::GameObject* ui);
    // The in-game gift at `at`: the button "GiftBtn" (wobble clip "GiftWobble"), its progress bar
    // "BarFore", the count "PlayCount" and the hidden reward "Effect" that rises over it.
    static void giftButton(vt::GameObject* bar, vt::Vec2 at);
    // The banner advert's slot "GameWindow_AdUnit" at the foot of the screen.
    static void bannerSlot(vt::GameObject* ui);

    // Makes a window's full-screen shade `o` a button of its own (no face, no press effect) that takes
    // a tap anywhere the window's own buttons do not: a round-end window's "tap to skip the count".
    static void tapCatcher(vt::GameObject* o);

    // Gives `o` a panel of its own, drawn `above` steps over the nearest panel above it: a part that
    // moves or changes every frame then rebuilds alone, not the whole window it sits in.
    static void ownPanel(vt::GameObject* o, int above);

    // The keys and the pad, "KeysHelp" (hidden; shown to a player who uses them): how to move and press
    // the focus, then `play`, how this mode is played with them. Two small lines at `at`.
    static vt::GameObject* keysHelp(vt::GameObject* window, vt::Vec2 at, const std::string& play);

    // The focus of keys and pads, "FocusRing": a glowing gold rim the UI kit lays over the focused
    // button, drawn over every window.
    static void focusRing(vt::GameObject* root);

    // The shared windows, children of the screen root.
    static vt::GameObject* mask(vt::GameObject* root);
    static vt::GameObject* adNotice(vt::GameObject* root);
    // Returns the loading window; its bar is the sprite "jindu" below it.
    static vt::GameObject* loadingWindow(vt::GameObject* root);
};
