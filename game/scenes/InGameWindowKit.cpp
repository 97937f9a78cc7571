/*
 * Assembles windows, buttons, sliders and effects in code, as trees of engine objects. The local
 * helpers carry most of the work: child() makes and places an object, sprite() puts a picture on
 * it, and hallFace() picks a glossy face for a colour. The one state shared between calls is the
 * set of pictures in the UI atlas, which the window, frame, ribbon and button builders register on
 * entry. Parts that show up later are built whole and then switched off, and those with a
 * playOnEnable clip start it when they are switched on.
 */
#include "game/scenes/InGameWindowKit.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIFocusRing.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallOverlays.h"
#include "game/scenes/HallWidgets.h"

using vt::Color;
using vt::GameObject;
using vt::Rect;
using vt::Vec2;
using vt::Vec3;

namespace {

constexpr Color kFrameTop = Color::rgba(0.36f, 0.17f, 0.5f);
constexpr Color kFrameBottom = Color::rgba(0.16f, 0.07f, 0.24f);

// The position is local to the parent and z stays 0, so layering comes from depth numbers and not
// from z.
GameObject* child(GameObject* parent, const std::string& name, Vec2 at) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    return o;
}

// Titles and button captions are upper case, as the hall writes them (other scripts pass as they are).
std::string upper(std::string text) {
    // The text is a copy, so the caller's string is untouched. Only the bytes a to z change; the
    // bytes of a multi-byte UTF-8 letter lie outside that range and come through intact.
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return text;
}

// The hall's glossy face for a button of one of the kit's colours; empty for any other colour,
// which keeps the tinted face.
std::string_view hallFace(Color c) {
    // Exact float comparison works because callers pass the kit's own constants; a colour mixed at
    // run time, even a near match, gets the tinted face. Alpha is left out, so kRed at half alpha
    // still picks the red face.
    const auto same = [&c](Color k) { return c.r == k.r && c.g == k.g && c.b == k.b; };
    if (same(InGameWindowKit::kGreen)) return HallArt::kButtonGreen;
    if (same(InGameWindowKit::kRed)) return HallArt::kButtonRed;
    if (same(InGameWindowKit::kBlue)) return HallArt::kButtonBlue;
    if (same(InGameWindowKit::kOrange)) return HallArt::kButtonOrange;
    if (same(InGameWindowKit::kGold)) return HallArt::kButtonGold;
    if (same(InGameWindowKit::kPurple)) return HallArt::kButtonPurple;
    return {};
}

vt::UISprite* sprite(GameObject* o, std::string_view picture, Vec2 size, Color color, int depth) {
    auto* s = o->addComponent<vt::UISprite>(std::string(picture));
    s->setSize(size);
    s->setColor(color);
    s->setDepth(depth);
    return s;
}

}  // namespace

void InGameWindowKit::registerSprites() {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // One name stands for the whole set: once "Window_Frame" is in the atlas, nothing below runs
    // again. A picture added to this set belongs below this check, and "Window_Frame" has to stay
    // among them.
    if (atlas.contains("Window_Frame")) return;
    // A deep violet card with a gold rim and a soft highlight along its top.
    atlas.add("Window_Frame", 96, 96, [](vt::SpriteCanvas& c) {
        // Three layers from the outside in: the gold card, the violet fill inset by 5, which
        // leaves a 5 wide rim, and a faint line inset by 9. The corner radius is 26 and the sliced
        // border 30, so the round corners sit wholly in the part that keeps its shape when the
        // card is stretched.
        c.fillRoundedRect(Rect{0, 0, 96, 96}, 26.0f, Color::rgba(0.98f, 0.8f, 0.32f));
        c.fillRoundedRectGradient(Rect{5, 5, 86, 86}, 22.0f, kFrameBottom, kFrameTop);
        c.strokeRoundedRect(Rect{9, 9, 78, 78}, 18.0f, 1.5f, Color::rgba(1, 1, 1, 0.18f));
    }, vt::SpriteBorder{30, 30, 30, 30});
    // Button faces are white with a darker foot and a shine, tinted by the button's colour.
    atlas.add("Button_Face", 64, 64, [](vt::SpriteCanvas& c) {
        // The grey shape fills the full height and the lighter one starts at y = 5, so a strip 5
        // high stays visible as the foot. Here y counts upwards, which is why the gradient takes
        // its darker colour first and the shine at y = 40 lies in the upper half.
        c.fillRoundedRect(Rect{0, 0, 64, 64}, 18.0f, Color::rgba(0.55f, 0.55f, 0.55f));
        c.fillRoundedRectGradient(Rect{0, 5, 64, 59}, 18.0f, Color::rgba(0.82f, 0.82f, 0.82f), Color::white());
        c.fillRoundedRect(Rect{8, 40, 48, 14}, 7.0f, Color::rgba(1, 1, 1, 0.35f));
    }, vt::SpriteBorder{22, 22, 22, 22});
    atlas.add("Button_Glow", 64, 64, [](vt::SpriteCanvas& c) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Distance from the centre of the picture to the centre of this pixel, as a share
                // of the radius 32. Alpha is the square of what is left to the edge: d = 0.5 gives
                // 0.25 and d = 0.9 gives 0.01, so the glow dies out softly. Pixels at d = 1 or
                // more are not written.
                const float d = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f) / 32.0f;
                if (d < 1.0f) c.setPixel(x, y, Color::rgba(1, 1, 1, (1.0f - d) * (1.0f - d)));
            }
        }
    });
    atlas.add("Window_Ribbon", 96, 48, [](vt::SpriteCanvas& c) {
        // The two tails go in first because the body, which starts at x = 12, covers their inner
        // ends. Each tail is 24 wide and the side border is 30, so the notches keep their shape
        // when the ribbon is stretched.
        c.fillPolygon({{0, 6}, {14, 24}, {0, 42}, {24, 42}, {24, 6}}, Color::rgba(0.7f, 0.35f, 0.08f));
        c.fillPolygon({{96, 6}, {82, 24}, {96, 42}, {72, 42}, {72, 6}}, Color::rgba(0.7f, 0.35f, 0.08f));
        c.fillRoundedRectGradient(Rect{12, 2, 72, 44}, 8.0f, kOrange, kGold);
    }, vt::SpriteBorder{30, 0, 30, 0});
    // White, so that setColor can give each star its own tint, as celebration() does.
    atlas.add("Star", 64, 64, [](vt::SpriteCanvas& c) { c.fillStar(Vec2{32, 32}, 31.0f, 13.0f, 5, Color::white()); });
}

GameObject* InGameWindowKit::window(GameObject* parent, const std::string& name, Vec2 size, int depth) {
    registerSprites();
    GameObject* w = GameObject::create(name, parent);
    auto* panel = w->addComponent<vt::UIPanel>();
    panel->setDepth(depth);
    // Starts almost clear, at the same value as the first alpha key, so there is no flash of a
    // full window before the clip takes over.
    panel->setAlpha(0.01f);
    auto* open = w->addComponent<vt::Animation>();
    vt::AnimationClip clip("WindowOpen");
    clip.interpolation = vt::Interpolation::Smooth;
    clip.alphaKey(0.0f, 0.01f).alphaKey(0.25f, 1.0f);
    // Scale overshoots before it settles: 0.7 at the start, 1.06 at 0.18 s, 1.0 at 0.3 s. Alpha is
    // already full at 0.25 s, so the last of the settling happens on a solid window.
    clip.scaleKey(0.0f, Vec3{0.7f}).scaleKey(0.18f, Vec3{1.06f}).scaleKey(0.3f, Vec3{1.0f});
    open->addClip(std::move(clip));
    open->playOnEnable = "WindowOpen";
    open->unscaledTime = true;
    // A zero width means no backdrop: adNotice() passes Vec2{0.0f} and then adds a frame of its
    // own size.
    if (size.x > 0.0f) frame(w, "Frame", size, Vec2{0.0f}, 0);
    return w;
}

vt::UISprite* InGameWindowKit::frame(GameObject* parent, const std::string& name, Vec2 size, Vec2 at, int depth) {
    registerSprites();
    // The hall's panel: every window of the game stands on the same card.
    return sprite(child(parent, name, at), HallArt::kPanel, size, Color::white(), depth);
}

vt::UILabel* InGameWindowKit::ribbon(GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                                     float width, int depth) {
    registerSprites();
    // The hall's title: gold upper-case letters on a dark, gold-rimmed plaque across the card's top
    // edge, sized to the width.
    GameObject* o = child(parent, name, at);
    sprite(o, HallArt::kPill, Vec2{width, 58.0f}, Color::white(), depth);
    const std::string caption = upper(text);
    vt::UILabel* l = HallWidgets::goldTitle(o, "Text", caption, 34, Vec2{0.0f, 0.0f});
    l->setDepth(depth + 1);
    l->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.35f, 0.12f, 0.0f, 0.9f), Vec2{1.5f, 1.5f});
    // Shrinks a title that would come closer than 18 to either end of the plaque. With width 300
    // the room is 264; a caption printed 330 wide gets 34 * 264 / 330 = 27.2, cut to 27. The size
    // does not go below 18, however long the text is.
    if (l->printedSize().x > width - 36.0f) {
        l->setFontSize(std::max(18, static_cast<int>(34.0f * (width - 36.0f) / l->printedSize().x)));
    }
    return l;
}

vt::UILabel* InGameWindowKit::label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                                    Vec2 at, Color color, int depth) {
    // The shadow is part of each label made here, so text stays readable over bright pictures as
    // well as dark ones.
    GameObject* o = child(parent, name, at);
    auto* l = o->addComponent<vt::UILabel>(text, fontSize);
    l->setColor(color);
    l->setDepth(depth);
    l->setEffect(vt::UILabelEffect::Shadow, Color::rgba(0, 0, 0, 0.55f), Vec2{2.0f, -2.0f});
    return l;
}

vt::UIButton* InGameWindowKit::button(GameObject* parent, const std::string& name, const std::string& caption, Vec2 at,
                                      Vec2 size, Color color, int depth) {
    registerSprites();
    GameObject* o = child(parent, name, at);
    auto* b = o->addComponent<vt::UIButton>();
    // Alpha picks the kind of button: above 0 it gets a face that is also the button's target; at
    // 0 it gets neither and the caller adds pictures as children.
    if (color.a > 0.0f) {
        const std::string_view glossy = hallFace(color);
        // A glossy picture already has its colour, so it is drawn in white; "Button_Face" is grey
        // and white and takes the tint from the button's colour.
        vt::UISprite* face = glossy.empty() ? sprite(o, "Button_Face", size, color, depth) : sprite(o, glossy, size, Color::white(), depth);
        o->addComponent<vt::UIBoxCollider>();
        b->setTarget(face);
    } else {
        // No face: the button's pictures are its children (a widget's alpha would hide them).
        o->addComponent<vt::UIBoxCollider>(Vec2{0.0f}, size);
    }
    if (!caption.empty()) {
        // The text height follows the button: a height of 48 gives 20.16, cut to 20, and from
        // about 81 upwards the cap of 34 holds.
        const int fontSize = static_cast<int>(std::min(size.y * 0.42f, 34.0f));
        vt::UILabel* l = label(o, "Caption", upper(caption), fontSize, Vec2{0.0f, 2.0f}, HallArt::kCream, depth + 2);
        // A caption keeps to its face, clear of the rim.
        if (l->printedSize().x > size.x - 20.0f) {
            // Scales by the room left after 10 on each side. A button 120 wide has room for 100; a
            // caption of size 20 printed 125 wide becomes 20 * 100 / 125 = 16. The floor is 12.
            l->setFontSize(std::max(12, static_cast<int>(static_cast<float>(fontSize) * (size.x - 20.0f) / l->printedSize().x)));
        }
    }
    // The press effect: a glow that swells and fades over the button.
    GameObject* fx = child(o, "effect", Vec2{0.0f});
    // Depth + 1 puts the glow between the face at depth and the caption at depth + 2, so a press
    // never washes out the text.
    sprite(fx, "Button_Glow", Vec2{size.x * 1.2f, size.y * 1.6f}, Color::rgba(1.0f, 0.95f, 0.7f, 0.85f), depth + 1);
    auto* anim = fx->addComponent<vt::Animation>();
    vt::AnimationClip pulse("Press");
    pulse.scaleKey(0.0f, Vec3{0.8f}).scaleKey(0.28f, Vec3{1.25f});
    pulse.alphaKey(0.0f, 1.0f).alphaKey(0.28f, 0.0f);
    anim->addClip(std::move(pulse));
    anim->playOnEnable = "Press";
    anim->unscaledTime = true;
    // Sends the clip's alpha to the glow sprite alone. The lambda holds a Ref and checks it on
    // each call, since it is stored in the animation and must not rely on the sprite still being
    // there.
    anim->alphaTarget = [s = vt::Ref<vt::UISprite>(fx->getComponent<vt::UISprite>())](float a) {
        if (vt::UISprite* glow = s.get()) glow->setAlpha(a);
    };
    // Switched off last, once the clip is in place. Activating "effect" is what plays the press,
    // so a second press needs it to go off and on again.
    fx->setActive(false);
    return b;
}

GameObject* InGameWindowKit::mask(GameObject* root) {
    GameObject* m = GameObject::create("GameWindow_Mask", root);
    m->addComponent<vt::UIPanel>()->setDepth(kMaskDepth);
    // Clear: it only takes the presses.
    sprite(m, "UI_White", Vec2{480.0f, 800.0f}, Color::rgba(0, 0, 0, 0.0f), 0);
    vt::UIScreenFit::fillScreen(m);
    m->addComponent<vt::UIBoxCollider>()->fullScreen = true;
    // Left off until a screen wants input blocked. At depth 60 it lies above the windows, the
    // notices and the loading screen, so while it is on it takes presses meant for them.
    m->setActive(false);
    return m;
}

GameObject* InGameWindowKit::adNotice(GameObject* root) {
    registerSprites();
    GameObject* n = window(root, "GameWindow_Ad", Vec2{0.0f}, kNoticeDepth);
    frame(n, "Frame", Vec2{360.0f, 130.0f}, Vec2{0.0f}, 0);
    // Text depths of 2 count inside the notice's own panel, where the frame is at 0; the panel
    // itself stands at kNoticeDepth.
    HallWidgets::goldTitle(n, "Text", "AN ADVERT IS COMING", 26, Vec2{0.0f, 16.0f})->setDepth(2);
    HallWidgets::label(n, "Thanks", "Thank you for playing!", 18, Vec2{0.0f, -24.0f}, HallArt::kCream, 2);
    n->setActive(false);
    return n;
}

GameObject* InGameWindowKit::loadingWindow(GameObject* root) {
    // One loading screen both ways between the hall and a mode: the hall's lit sign over its bar.
    GameObject* l = HallOverlays::buildLoading(root);
    // Replaces the depth set by the hall's builder, so that loading covers windows and notices yet
    // stays under the mask. This relies on the returned object carrying the UIPanel itself.
    l->getComponent<vt::UIPanel>()->setDepth(kLoadingDepth);
    return l;
}

// ---------------------------------------------------------------- pieces the in-game screens share

vt::UISprite* InGameWindowKit::picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 at, Vec2 size,
                                       Color colour, int depth) {
    // The parameter `sprite` hides the local helper of the same name, so the component is added
    // directly here.
    auto* s = child(parent, name, at)->addComponent<vt::UISprite>(sprite);
    s->setSize(size);
    s->setColor(colour);
    s->setDepth(depth);
    return s;
}

// A slider: a dark track, a filled bar "Fore" and a round thumb.
void InGameWindowKit::slider(GameObject* parent, const std::string& name, Vec2 at, float width) {
    // The hall's slider: its sunk bar, gold fill and glossy thumb.
    GameObject* o = child(parent, name, at);
    sprite(o, HallArt::kBarBack, Vec2{width, 22.0f}, Color::white(), 10);
    // The press area is larger than the track, by 12 at each end and 13 above and below, so the
    // thumb can be caught at both ends and by a less exact touch.
    o->addComponent<vt::UIBoxCollider>(Vec2{0.0f}, Vec2{width + 24.0f, 48.0f});
    auto* fore = child(o, "Fore", Vec2{0.0f})->addComponent<vt::UISprite>(std::string(HallArt::kBarFill));
    fore->setSize(Vec2{width, 22.0f});
    fore->setDepth(11);
    fore->setSliced(false);
    // The bar keeps its full width and shows the value by how much of it is drawn. It is not
    // sliced, so it is filled as one plain picture.
    fore->setFill(vt::UIFill::Horizontal);
    GameObject* thumb = child(o, "Thumb", Vec2{0.0f});
    sprite(thumb, HallArt::kThumb, Vec2{36.0f, 36.0f}, Color::white(), 13);
    auto* s = o->addComponent<vt::UISlider>();
    // The slider is added after its parts because it needs both. Nothing is returned: a screen
    // finds the UISlider on the object called `name`.
    s->setForeground(fore);
    s->setThumb(thumb);
}

GameObject* InGameWindowKit::keysHelp(GameObject* window, Vec2 at, const std::string& play) {
    GameObject* help = child(window, "KeysHelp", at);
    label(help, "Line1", "Arrows or d-pad: move    Enter or A: press", 14, Vec2{0.0f, 10.0f}, kCaption);
    label(help, "Line2", play, 14, Vec2{0.0f, -10.0f}, kCaption);
    help->setActive(false);
    return help;
}

// The celebration: confetti and stars bursting from above the window's title, looping while shown.
void InGameWindowKit::celebration(GameObject* parent, Vec2 at, bool behindCard) {
    GameObject* effect = child(parent, "Effect", at);
    // The burst gets its own panel, so its moving pieces do not make the window rebuild. In a
    // window at depth 20 it stands at 19 behind the card or at 24 in front of it.
    ownPanel(effect, behindCard ? -1 : 4);
    // Behind the card the pieces fly farther, to show past its sides and over its top.
    const Vec2 reach = behindCard ? Vec2{310.0f, 180.0f} : Vec2{190.0f, 120.0f};
    const Color colours[] = {kGold, kOrange, Color::rgba(0.35f, 0.85f, 1.0f), Color::rgba(0.5f, 1.0f, 0.45f),
                             Color::rgba(1.0f, 0.45f, 0.75f)};
    constexpr int kPieces = 14;
    for (int i = 0; i < kPieces; ++i) {
        // Spreads the pieces evenly over a fan from 0.2 to 2.94 radians, just short of a half
        // circle, so they all fly upwards. In front of the card, piece 0 goes to about (186, 44)
        // and piece 13 to about (-186, 44). The cast comes before the division, which would
        // otherwise drop the fraction.
        const float angle = 0.2f + 2.74f * static_cast<float>(i) / (kPieces - 1);
        const Vec2 out{std::cos(angle) * reach.x, std::sin(angle) * reach.y + 20.0f};
        // Pieces 0, 3, 6, 9 and 12 are stars and the other nine are confetti.
        const bool star = i % 3 == 0;
        GameObject* piece = child(effect, "Piece" + std::to_string(i), Vec2{0.0f});
        // No picture is registered here: both must come from the atlas. "Star" is drawn by
        // registerSprites(), which window() has run for any window of the kit; "Confetti" belongs
        // to the lane screen's art.
        auto* s = piece->addComponent<vt::UISprite>(star ? "Star" : "Confetti");
        s->setSize(star ? Vec2{26.0f, 26.0f} : Vec2{10.0f, 16.0f});
        s->setColor(colours[i % 5]);
        s->setDepth(40);
        auto* anim = piece->addComponent<vt::Animation>();
        vt::AnimationClip clip("Burst", vt::AnimationWrap::Loop);
        // Five start times from 0 to 0.28 s break up the burst. The colour uses i % 5 too, so
        // pieces of one colour leave together.
        const float delay = 0.07f * static_cast<float>(i % 5);
        clip.positionKey(0.0f, Vec3{0.0f}).positionKey(delay, Vec3{0.0f});
        // Out to the full reach in 0.7 s, then a slow fall of 90 with a little more sideways
        // drift.
        clip.positionKey(delay + 0.7f, Vec3{out, 0.0f}).positionKey(delay + 1.6f, Vec3{out.x * 1.1f, out.y - 90.0f, 0.0f});
        // One and a half turns, to one side for odd pieces and to the other for even ones.
        clip.rotationKey(0.0f, Vec3{0.0f}).rotationKey(delay + 1.6f, Vec3{0.0f, 0.0f, 540.0f * (i % 2 ? 1.0f : -1.0f)});
        clip.scaleKey(0.0f, Vec3{0.2f}).scaleKey(delay + 0.3f, Vec3{1.0f}).scaleKey(delay + 1.6f, Vec3{0.6f});
        // The closing keys at 2.0 s give each piece the same cycle whatever its delay, so the
        // loops stay in step. The latest key before them is at 0.28 + 1.6 = 1.88 s; a longer delay
        // or flight must stay under 2.0 or the keys fall out of order. Scale reaches 0 here, which
        // hides the jump back to the start.
        clip.positionKey(2.0f, Vec3{out.x * 1.1f, out.y - 110.0f, 0.0f});
        clip.scaleKey(2.0f, Vec3{0.0f});
        anim->addClip(std::move(clip));
        anim->playOnEnable = "Burst";
        // The clip has no alpha keys, and the empty target keeps the animation from writing alpha
        // to anything.
        anim->alphaTarget = [](float) {};
    }
    effect->setActive(false);
}

vt::UIButton* InGameWindowKit::toggleButton(GameObject* window, const char* name, Vec2 at) {
    // The switch picture is the face.
    vt::UIButton* b = button(window, name, "", at, Vec2{96.0f, 48.0f}, Color::rgba(1, 1, 1, 0.0f));
    // Depth 22 is above the button's glow at 21, so the press effect shows around the switch and
    // not over it. It starts with the "off" picture until the screen sets the real state.
    picture(&b->gameObject(), "Sprite", "Pause_OffBtn", Vec2{0.0f}, Vec2{96.0f, 48.0f}, Color::white(), 22);
    return b;
}

vt::UIButton* InGameWindowKit::markSwitch(GameObject* window, const char* name, const char* mark, Vec2 at) {
    vt::UIButton* b = button(window, name, "", at, Vec2{96.0f, 48.0f}, Color::rgba(1, 1, 1, 0.0f));
    picture(&b->gameObject(), "Off", "Pause_OffBtn", Vec2{0.0f}, Vec2{96.0f, 48.0f}, Color::white(), 22);
    // The mark is built visible, one step above "Off", so the switch reads as on until the screen
    // hides the mark for a setting that is off.
    picture(&b->gameObject(), mark, "Pause_OnBtn", Vec2{0.0f}, Vec2{96.0f, 48.0f}, Color::white(), 23);
    return b;
}

void InGameWindowKit::rateDialog(GameObject* ui) {
    // One rate dialog in the whole game: the hall's, with its wording and button order.
    HallOverlays::buildRateDialoge(ui);
}

void InGameWindowKit::bannerSlot(GameObject* ui) {
    // A slot 50 high centred at -375 reaches down to -400, the lower edge of the 800 high
    // reference screen.
    GameObject* slot = child(ui, "GameWindow_AdUnit", Vec2{0.0f, -375.0f});
    slot->addComponent<vt::UIPanel>()->setDepth(kBarDepth);
    auto* back = slot->addComponent<vt::UISprite>("UI_White");
    back->setSize(Vec2{480.0f, 50.0f});
    back->setColor(Color::rgba(0.08f, 0.03f, 0.1f, 0.85f));
    // Along the foot of the window, whatever its shape, where the host draws its banner.
    slot->addComponent<vt::UIScreenFit>()->set(vt::UIScreenFit::Edge::Bottom, vt::UIScreenFit::Fill::Width);
    HallWidgets::label(slot, "Text", "ADVERTISEMENT", 12, Vec2{0.0f}, Color::rgba(1, 1, 1, 0.3f), 2);
}


void InGameWindowKit::tapCatcher(GameObject* o) {
    if (!o) return;
    // A collider that is already there keeps its own area; only one added here covers the full
    // screen.
    if (!o->getComponent<vt::UIBoxCollider>()) o->addComponent<vt::UIBoxCollider>()->fullScreen = true;
    // Each call adds a button, so call this once per object. A null object is ignored.
    o->addComponent<vt::UIButton>();
}

void InGameWindowKit::focusRing(GameObject* root) {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // This picture is not part of registerSprites(), so it has a check of its own and focusRing()
    // can be called before any window is built.
    if (!atlas.contains("Focus_Ring")) {
        atlas.add("Focus_Ring", 64, 64, [](vt::SpriteCanvas& c) {
            // Three strokes, each inset by 3 more than the last: a wide translucent orange for the
            // glow, the gold rim, and a thin white line inside it.
            c.strokeRoundedRect(Rect{2, 2, 60, 60}, 20.0f, 6.0f, Color::rgba(1.0f, 0.62f, 0.12f, 0.55f));
            c.strokeRoundedRect(Rect{5, 5, 54, 54}, 17.0f, 4.0f, kGold);
            c.strokeRoundedRect(Rect{8, 8, 48, 48}, 14.0f, 1.5f, Color::rgba(1, 1, 1, 0.85f));
        }, vt::SpriteBorder{22, 22, 22, 22});
    }
    GameObject* ring = GameObject::create("FocusRing", root);
    // Depth 55 is above the loading window at 50 and below the input mask at 60.
    ring->addComponent<vt::UIPanel>()->setDepth(kMaskDepth - 5);
    vt::UISprite* look = ring->addComponent<vt::UISprite>("Focus_Ring");
    // The picture starts disabled, so no ring shows before there is a focus to mark.
    look->setEnabled(false);
    ring->addComponent<vt::UIFocusRing>()->margin = Vec2{9.0f, 9.0f};
}

void InGameWindowKit::ownPanel(GameObject* o, int above) {
    const GameObject* parent = o->parent();
    // The search starts at the parent, so a panel on the object itself is not counted. With no
    // parent, or no panel above, the base is 0. The depth is read once: call this after the object
    // is in its place and the panel above has its final depth, as later changes are not followed.
    const vt::UIPanel* over = parent ? parent->getComponentInParent<vt::UIPanel>() : nullptr;
    o->addComponent<vt::UIPanel>()->setDepth((over ? over->depth() : 0) + above);
}

void InGameWindowKit::giftButton(GameObject* bar, Vec2 at) {
    // The gift: the box wobbles once ten rounds have been played.
    vt::UIButton* gift = button(bar, "GiftBtn", "", at, Vec2{72.0f, 72.0f}, Color::rgba(1, 1, 1, 0.0f));
    picture(&gift->gameObject(), "Box", "Icon_Gift", Vec2{0.0f}, Vec2{64.0f, 64.0f}, Color::white(), 22);
    // The wobbling box redraws in its own panel, one step over the bar's, and leaves the rest of
    // the bar alone.
    ownPanel(&gift->gameObject(), 1);
    auto* wobble = gift->gameObject().addComponent<vt::Animation>();
    vt::AnimationClip clip("GiftWobble", vt::AnimationWrap::Loop);
    clip.rotationKey(0.0f, Vec3{0.0f}).rotationKey(0.1f, Vec3{0.0f, 0.0f, 14.0f}).rotationKey(0.2f, Vec3{0.0f, 0.0f, -14.0f});
    // The shake is over at 0.4 s and the last key holds the box still until 1.4 s, so the loop
    // rests one second between shakes. There is no playOnEnable here: the screen starts
    // "GiftWobble" itself.
    clip.rotationKey(0.3f, Vec3{0.0f, 0.0f, 8.0f}).rotationKey(0.4f, Vec3{0.0f}).rotationKey(1.4f, Vec3{0.0f});
    wobble->addClip(std::move(clip));
    vt::UISprite* back = picture(bar, "BarBack", "UI_RoundedRect", at + Vec2{0.0f, -48.0f}, Vec2{76.0f, 14.0f}, Color::rgba(0, 0, 0, 0.55f), 20);
    // The fill is 4 smaller than its backing in both directions, which leaves a dark rim of 2 all
    // round.
    vt::UISprite* fore = picture(bar, "BarFore", "UI_RoundedRect", at + Vec2{0.0f, -48.0f}, Vec2{72.0f, 10.0f}, kGold, 21);
    fore->setFill(vt::UIFill::Horizontal);
    vt::UILabel* count = label(bar, "PlayCount", "0/10", 18, at + Vec2{0.0f, -68.0f}, Color::white());
    // On a wider window than the reference the gift and its bar keep to the right side.
    for (GameObject* part : {&gift->gameObject(), &back->gameObject(), &fore->gameObject(), &count->gameObject()}) {
        vt::UIScreenFit::pinToSide(part, true);
    }
    // The gift's reward, rising over the box.
    const Vec2 from = at + Vec2{-46.0f, 0.0f};
    GameObject* reward = child(bar, "Effect", from);
    picture(reward, "Glow", "Button_Glow", Vec2{0.0f}, Vec2{150.0f, 90.0f}, Color::rgba(1.0f, 0.85f, 0.3f, 0.8f), 24);
    label(reward, "Text", "+100", 30, Vec2{0.0f, 0.0f}, kGold, 26);
    auto* rise = reward->addComponent<vt::Animation>();
    vt::AnimationClip up("Rise");
    // Position keys are in the bar's coordinates and replace the object's position, so they start
    // at `from` and not at zero. For a gift at (180, 300) the reward goes from (134, 300) to (94,
    // 350) in 1.2 s.
    up.positionKey(0.0f, Vec3{from, 0.0f}).positionKey(1.2f, Vec3{from + Vec2{-40.0f, 50.0f}, 0.0f});
    up.scaleKey(0.0f, Vec3{0.5f}).scaleKey(0.2f, Vec3{1.2f}).scaleKey(0.4f, Vec3{1.0f});
    rise->addClip(std::move(up));
    rise->playOnEnable = "Rise";
    rise->alphaTarget = [](float) {};
    // Hidden until a gift is taken; switching it on plays "Rise". The clip has no fade, so the
    // reward stays in view at the end until it is switched off.
    reward->setActive(false);
}
