/*
 * Paints the bridge mode's pictures into the shared sprite atlas and builds its whole overlay
 * under one root: the in-game bar, the ad strip, and the pause, game-over, dialog, help, shop and
 * rate windows. The pictures come first, because sprites ask for them by name. The windows are
 * plain object trees, and no button gets its action here, so the object names are what ties this
 * layout to the code that drives it; renaming one means changing that code too. The ad strip and
 * the pause, game-over, dialog, help and shop windows start inactive.
 */
#include "game/scenes/RollerModeScreenBuilder.h"

#include <algorithm>
#include <array>
#include <map>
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
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/scenes/HallOverlays.h"
#include "game/scenes/InGameWindowKit.h"
#include "game/scenes/RollerArt.h"
#include "game/scenes/TexturePainting.h"
#include "game/bridge/UIRollerModeManager.h"

using namespace vt;
using Kit = InGameWindowKit;

namespace {

// Each grade's colour is used for both its stars and the glow behind its word, so the two match.
constexpr Color kGood = Color::rgba(0.35f, 0.85f, 1.0f);
constexpr Color kGreat = Color::rgba(1.0f, 0.6f, 0.2f);
constexpr Color kExcellent = Color::rgba(1.0f, 0.85f, 0.25f);
// Panel depths decide which window lies over which: the ad strip at 15 is under the dialogs at 22,
// and the shop at 26 can open on top of a dialog. The pop-ups' panel, set to 12 in the scene
// builder, has to stay below these.
constexpr int kSlotDepth = 15;
constexpr int kBackdropDepth = 19;
constexpr int kDialogDepth = 22;
constexpr int kShopDepth = 26;

GameObject* child(GameObject* parent, const std::string& name, Vec2 at) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    return o;
}

UISprite* sprite(GameObject* o, const std::string& picture, Vec2 size, Color color, int depth) {
    auto* s = o->addComponent<UISprite>(picture);
    s->setSize(size);
    s->setColor(color);
    s->setDepth(depth);
    return s;
}

using TexturePainting::mix;

// The lamp letters of the lane's scoreboard, 5 x 7, top row first.
const std::map<char, std::array<const char*, 7>>& lamps() {
    // Holds just the capitals that the words in `registerSprites` need, plus two marks. A
    // character with no entry is skipped but still takes up its width, which is how the space in
    // "HOLD ON" works. A new word may need its letters added here first, or it will show holes.
    static const std::map<char, std::array<const char*, 7>> glyphs = {
        {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
        {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
        {'D', {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
        {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
        {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
        {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
        {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
        {'N', {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
        {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
        {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
        {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
        {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
        {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
        {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
        {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
        {'?', {"01110", "10001", "00001", "00110", "00100", "00000", "00100"}},
    };
    return glyphs;
}

// A word in those letters, each lamp a rounded block shaded from `bottom` to `top` inside a dark
// outline.
void addWord(const std::string& name, const std::string& text, Color bottom, Color top, int cell = 5) {
    SpriteAtlas& atlas = UI::atlas();
    // The name alone decides: a second call with the same name keeps the first picture, even if
    // the text or the colours differ.
    if (atlas.contains(name)) return;
    const int pad = cell;
    // A letter takes six columns, five of lamps and one of gap, and the last gap is dropped.
    // "GOOD" gives 4 * 6 - 1 = 23 columns, so at the default cell of 5 the picture is 23 * 5 + 10
    // = 125 wide and 7 * 5 + 10 = 45 high.
    const int columns = static_cast<int>(text.size()) * 6 - 1;
    const int w = columns * cell + pad * 2, h = 7 * cell + pad * 2;
    // Everything is captured by value, the text included, so the painter doesn't depend on the
    // caller's strings still being alive when it runs.
    atlas.add(name, w, h, [text, cell, pad, bottom, top, h](SpriteCanvas& c) {
        const auto& glyphs = lamps();
        // Pass 0 lays down all the dark outlines and pass 1 all the lamps. In a single pass the
        // outline of each lamp would spread over the neighbour painted just before it.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t ch = 0; ch < text.size(); ++ch) {
                const auto it = glyphs.find(text[ch]);
                if (it == glyphs.end()) continue;
                for (int row = 0; row < 7; ++row) {
                    for (int col = 0; col < 5; ++col) {
                        if (it->second[static_cast<std::size_t>(row)][col] != '1') continue;
                        const float px = static_cast<float>(pad + (static_cast<int>(ch) * 6 + col) * cell);
                        // The canvas counts y upward while the glyph rows are listed from the top,
                        // hence the flip: at a cell of 5, row 0 lands at y = 35 and row 6 at y =
                        // 5.
                        const float py = static_cast<float>(pad + (6 - row) * cell);
                        if (pass == 0) {
                            // The outline reaches 0.45 of a cell past the lamp, 2.25 at a cell of
                            // 5, which fits in the one-cell padding round the word.
                            const float o = static_cast<float>(cell) * 0.45f;
                            c.fillRoundedRect(Rect{px - o, py - o, cell + 2 * o, cell + 2 * o}, o,
                                              Color::rgba(0.16f, 0.04f, 0.18f, 0.95f));
                        } else {
                            // Each lamp has one flat shade, picked by its lower edge. At a cell of
                            // 5 the share goes from 5 / 45, about 0.11, on the bottom row to 35 /
                            // 45, about 0.78, on the top one.
                            const Color shade = mix(bottom, top, py / static_cast<float>(h));
                            c.fillRoundedRect(Rect{px, py, static_cast<float>(cell), static_cast<float>(cell)}, cell * 0.3f,
                                              shade);
                        }
                    }
                }
            }
        }
    });
}

// The glow behind a grade's word: a soft ribbon with rays.
void addGradeBack(const std::string& name, Color color, int rays) {
    SpriteAtlas& atlas = UI::atlas();
    if (atlas.contains(name)) return;
    atlas.add(name, 360, 120, [color, rays](SpriteCanvas& c) {
        for (int i = 0; i < rays; ++i) {
            // The rays are spread evenly over the full turn, so 10 rays stand 36 degrees apart.
            const float a = static_cast<float>(i) / static_cast<float>(rays) * 2.0f * 3.14159265f;
            const Vec2 centre{180.0f, 60.0f};
            // The tips lie on an ellipse that just fits the 360 x 120 picture: 180 ± 175 stays
            // within 5 to 355, and 60 ± 58 within 2 to 118.
            const Vec2 tip = centre + Vec2{std::cos(a) * 175.0f, std::sin(a) * 58.0f};
            // A vector of length 9 at right angles to the angle's direction; taken to both sides
            // of the centre it gives each ray a base 18 wide that narrows to a point.
            const Vec2 side = Vec2{-std::sin(a), std::cos(a)} * 9.0f;
            c.fillPolygon({centre - side, tip, centre + side}, Color::rgba(color.r, color.g, color.b, 0.35f));
        }
        // Painted after the rays, so the ribbon darkens the crowded middle where their bases
        // overlap and the word stays readable.
        c.fillRoundedRect(Rect{30.0f, 30.0f, 300.0f, 60.0f}, 30.0f, Color::rgba(0.18f, 0.05f, 0.26f, 0.75f));
        c.strokeRoundedRect(Rect{30.0f, 30.0f, 300.0f, 60.0f}, 30.0f, 3.0f, color);
    });
}

// Stars in a row: the grade told without words.
void addStars(const std::string& name, int stars, Color color) {
    SpriteAtlas& atlas = UI::atlas();
    if (atlas.contains(name)) return;
    atlas.add(name, 210, 76, [stars, color](SpriteCanvas& c) {
        // Three stars are drawn whatever the grade, and the first `stars` of them get the colour:
        // 0 leaves all three dim and 2 leaves the last one dim. The centres are at x = 38, 105 and
        // 172, so the last outline ends at 206 of the 210.
        for (int i = 0; i < 3; ++i) {
            const Vec2 at{38.0f + 67.0f * static_cast<float>(i), 38.0f};
            // The larger dark star goes under the coloured one and shows as a rim 5 wide at the
            // points.
            c.fillStar(at, 34.0f, 15.0f, 5, Color::rgba(0.16f, 0.04f, 0.18f, 0.95f));
            c.fillStar(at, 29.0f, 12.0f, 5, i < stars ? color : Color::rgba(0.4f, 0.3f, 0.45f, 0.8f));
        }
    });
}

UILabel* label(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 at, Color color,
               int depth = 30) {
    return Kit::label(parent, name, text, size, at, color, depth);
}

UIButton* button(GameObject* parent, const std::string& name, const std::string& caption, Vec2 at, Vec2 size, Color color,
                 int depth = 20) {
    return Kit::button(parent, name, caption, at, size, color, depth);
}

// A dim cover over the whole screen that takes the presses meant for what lies beneath.
void backdrop(GameObject* window, float alpha) {
    GameObject* dim = child(window, "Dim", Vec2{0.0f});
    // The depth of -5 keeps the cover behind the window's own card, which sits at 0.
    sprite(dim, "UI_White", Vec2{2000.0f, 2000.0f}, Color::rgba(0.05f, 0.01f, 0.08f, alpha), -5);
    // The collider is set to the full screen by itself and doesn't depend on the size of the
    // sprite above.
    dim->addComponent<UIBoxCollider>()->fullScreen = true;
}

// A bare window with its own panel, used for the in-game bar, the dialog, the help and the ad
// strip; the pause, game-over and shop windows go through `Kit::window`.
GameObject* panelWindow(GameObject* root, const std::string& name, int depth) {
    GameObject* w = GameObject::create(name, root);
    w->addComponent<UIPanel>()->setDepth(depth);
    return w;
}

// ---- in-game ----

void buildInGame(GameObject* root) {
    GameObject* w = panelWindow(root, "GameWindow_InGame", Kit::kBarDepth);
    // The mist drifting over the drop.
    GameObject* fog = child(w, "FogMove", Vec2{0.0f, -40.0f});
    auto* fogTexture = fog->addComponent<UITexture>(RollerArt::fog(RollerArt::Painting::DuringLoad));
    fogTexture->setSize(Vec2{1000.0f, 900.0f});
    fogTexture->setColor(Color::rgba(1.0f, 1.0f, 1.0f, 0.45f));
    fogTexture->setDepth(-10);
    // On a taller or wider window than the reference the mist covers it all, the top bar, score and
    // combo keep below its top and the hint button above its foot.
    vt::UIScreenFit::fillScreen(fog);

    // The top bar: tickets, score, help and pause.
    sprite(child(w, "TopBar", Vec2{0.0f, 362.0f}), "UI_Gradient", Vec2{560.0f, 110.0f}, Color::rgba(0.08f, 0.02f, 0.14f, 0.75f), 0);
    sprite(child(w, "TicketIcon", Vec2{-196.0f, 362.0f}), "RollerMode_Ticket", Vec2{46.0f, 30.0f}, Color::white(), 2);
    UILabel* tickets = label(w, "ticketCount", "0", 30, Vec2{-120.0f, 362.0f}, Color::white(), 3);
    tickets->setAlignment(UIAlign::Left);
    // With the pivot on the left edge, the position means where the number starts, so it grows to
    // the right and not over the icon. That is why the position is set again below: the icon ends
    // at -196 + 23 = -173, and the number starts at -166, leaving a gap of 7.
    tickets->setPivot(Vec2{0.0f, 0.5f});
    tickets->transform().setLocalPosition(Vec3{-166.0f, 362.0f, 0.0f});
    UILabel* score = label(w, "scoreGet", "0", 64, Vec2{0.0f, 290.0f}, Color::white(), 3);
    score->setGradient(true);
    score->setGradientTop(Color::rgba(1.0f, 0.97f, 0.8f));
    score->setGradientBottom(Kit::kGold);
    score->setEffect(UILabelEffect::Outline, Color::rgba(0.3f, 0.08f, 0.3f, 0.9f), Vec2{2.0f, 2.0f});
    button(w, "PauseBtn", "II", Vec2{196.0f, 362.0f}, Vec2{62.0f, 62.0f}, Kit::kPurple, 4);
    button(w, "HelpBtn", "?", Vec2{126.0f, 362.0f}, Vec2{62.0f, 62.0f}, Kit::kBlue, 4);

    // The combo badge under the score.
    GameObject* combo = child(w, "ComboPart", Vec2{0.0f, 222.0f});
    sprite(combo, "Window_Frame", Vec2{220.0f, 64.0f}, Color::rgba(1.0f, 1.0f, 1.0f, 0.9f), 4);
    GameObject* glow = child(combo, "Effect", Vec2{0.0f});
    sprite(glow, "Button_Glow", Vec2{300.0f, 120.0f}, Color::rgba(1.0f, 0.8f, 0.4f, 0.8f), 3);
    auto* pulse = glow->addComponent<Animation>();
    AnimationClip flash("Flash");
    // In 0.4 seconds the glow swells from 0.6 to 1.3 of its size and fades out, so it is invisible
    // again when the clip ends.
    flash.scaleKey(0.0f, Vec3{0.6f}).scaleKey(0.4f, Vec3{1.3f});
    flash.alphaKey(0.0f, 1.0f).alphaKey(0.4f, 0.0f);
    pulse->addClip(std::move(flash));
    pulse->playOnEnable = "Flash";
    // Holds a `Ref` and checks it on each call, so a clip that outlives the sprite does nothing.
    // The factor 0.8 is the alpha in the sprite's own colour, which `setAlpha` would otherwise
    // replace with a full 1 at the start.
    pulse->alphaTarget = [s = Ref<UISprite>(glow->getComponent<UISprite>())](float a) {
        if (UISprite* g = s.get()) g->setAlpha(a * 0.8f);
    };
    label(combo, "ComboTitle", "COMBO", 20, Vec2{-62.0f, 0.0f}, Kit::kGold, 6);
    label(combo, "comboCount", "2", 32, Vec2{-8.0f, 0.0f}, Color::white(), 6);
    label(combo, "scorePercent", "X 100%", 22, Vec2{58.0f, 0.0f}, Color::rgba(1.0f, 0.75f, 0.4f), 6);
    combo->setActive(false);
    // The fits are added once the parts stand at their reference places. The names here must match
    // the ones given above, since the results of `findChild` are used directly.
    w->findChild("TopBar")->addComponent<UIScreenFit>()->set(UIScreenFit::Edge::Top, UIScreenFit::Fill::Width);
    for (const char* name : {"TicketIcon", "ticketCount", "scoreGet", "PauseBtn", "HelpBtn", "ComboPart"}) {
        vt::UIScreenFit::pinToTop(w->findChild(name));
    }
    // On a wider window the tickets keep to its left side, help and pause to its right.
    for (const char* name : {"TicketIcon", "ticketCount"}) vt::UIScreenFit::pinToSide(w->findChild(name), false);
    for (const char* name : {"PauseBtn", "HelpBtn"}) vt::UIScreenFit::pinToSide(w->findChild(name), true);

    // The grade pop-up and the burst at the box.
    GameObject* grade = child(w, "ScoreGetLevelInfo", Vec2{0.0f, 140.0f});
    sprite(grade, "RollerMode_Excellent_E", Vec2{300.0f, 60.0f}, Color::white(), 9)->sizeToPicture();
    sprite(child(grade, "Bg", Vec2{0.0f}), "RollerMode_Excellent_Bg", Vec2{360.0f, 120.0f}, Color::white(), 8)->sizeToPicture();
    auto* pop = grade->addComponent<Animation>();
    AnimationClip showClip("Show");
    showClip.interpolation = Interpolation::Smooth;
    // The word jumps from 0.3 to 1.15 in 0.15 seconds, settles to full size at 0.3, then keeps
    // growing very slightly until 1 second while it rises from y = 130 to 155.
    showClip.scaleKey(0.0f, Vec3{0.3f}).scaleKey(0.15f, Vec3{1.15f}).scaleKey(0.3f, Vec3{1.0f}).scaleKey(1.0f, Vec3{1.05f});
    showClip.positionKey(0.0f, Vec3{0.0f, 130.0f, 0.0f}).positionKey(1.0f, Vec3{0.0f, 155.0f, 0.0f});
    // Unlike the other clips on this screen, this one isn't named in `playOnEnable`, so showing
    // the object doesn't start it; the code that shows the grade has to play it.
    pop->addClip(std::move(showClip));
    grade->setActive(false);
    GameObject* burst = child(w, "ScoreGetEffect", Vec2{0.0f});
    sprite(burst, "RollerMode_Burst", Vec2{150.0f, 150.0f}, Color::white(), 7);
    auto* burstAnim = burst->addComponent<Animation>();
    AnimationClip bang("Burst");
    // Growth and fade both take half a second. The sprite is transparent at the end, but nothing
    // here switches the object off.
    bang.scaleKey(0.0f, Vec3{0.3f}).scaleKey(0.5f, Vec3{1.6f});
    bang.alphaKey(0.0f, 1.0f).alphaKey(0.5f, 0.0f);
    burstAnim->addClip(std::move(bang));
    burstAnim->playOnEnable = "Burst";
    burstAnim->alphaTarget = [s = Ref<UISprite>(burst->getComponent<UISprite>())](float a) {
        if (UISprite* g = s.get()) g->setAlpha(a);
    };
    burst->setActive(false);

    // The hint button, its count and the mark of an armed hint.
    UIButton* hint = button(w, "HintBtn", "", Vec2{176.0f, -318.0f}, Vec2{104.0f, 104.0f}, Kit::kGreen, 4);
    // The bulb, the count and the ring are children of the button, so the pins on the button below
    // carry them along.
    sprite(child(&hint->gameObject(), "Bulb", Vec2{0.0f, 10.0f}), "RollerMode_Bulb", Vec2{52.0f, 52.0f}, Color::white(), 6);
    label(&hint->gameObject(), "hintCountInfo", "X 0", 22, Vec2{0.0f, -32.0f}, Color::white(), 7);
    vt::UIScreenFit::pinToFoot(&hint->gameObject());
    vt::UIScreenFit::pinToSide(&hint->gameObject(), true);
    GameObject* armed = child(&hint->gameObject(), "InUseMask", Vec2{0.0f});
    // At 132 the ring is wider than the 104 button, and it stays so at its smallest: 132 * 0.95 is
    // about 125.
    sprite(armed, "RollerMode_Ring", Vec2{132.0f, 132.0f}, Color::rgba(0.55f, 1.0f, 0.95f, 1.0f), 8);
    auto* armedAnim = armed->addComponent<Animation>();
    AnimationClip breathe("Armed", AnimationWrap::PingPong);
    // Only the way out is keyed, half a second long; the ping-pong wrap plays it backwards for the
    // way in.
    breathe.scaleKey(0.0f, Vec3{0.95f}).scaleKey(0.5f, Vec3{1.08f});
    armedAnim->addClip(std::move(breathe));
    armedAnim->playOnEnable = "Armed";
    armed->setActive(false);

    // The first-play tutorial: where to press, the circle that shrinks while holding, the word.
    GameObject* tutorial = child(w, "TutorialPart", Vec2{-20.0f, -200.0f});
    GameObject* circle = child(tutorial, "circleOut", Vec2{0.0f});
    sprite(circle, "RollerMode_Ring", Vec2{200.0f, 200.0f}, Color::rgba(1.0f, 0.9f, 0.5f, 0.9f), 12);
    GameObject* finger = child(tutorial, "finger", Vec2{30.0f, -50.0f});
    sprite(finger, "RollerMode_Finger", Vec2{90.0f, 120.0f}, Color::white(), 13);
    auto* tap = finger->addComponent<Animation>();
    AnimationClip tapClip("Tap", AnimationWrap::Loop);
    // Makes the position keys offsets from where the finger stands, (30, -50). Without it the
    // finger would be moved to the tutorial's own origin.
    tapClip.relative = true;
    // The finger moves 6 left and 12 up and returns at 0.6 seconds. The first and last keys are
    // equal, for the position as for the scale, so the loop has no jump.
    tapClip.positionKey(0.0f, Vec3{0.0f}).positionKey(0.3f, Vec3{-6.0f, 12.0f, 0.0f}).positionKey(0.6f, Vec3{0.0f});
    tapClip.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.3f, Vec3{0.9f}).scaleKey(0.6f, Vec3{1.0f});
    tap->addClip(std::move(tapClip));
    sprite(child(tutorial, "info", Vec2{0.0f, 150.0f}), "RollerMode_Tutorial_Press_E", Vec2{200.0f, 60.0f}, Color::white(), 14)
        ->sizeToPicture();
    tutorial->setActive(false);
}

// ---- windows ----

void buildPause(GameObject* root) {
    GameObject* w = Kit::window(root, "GameWindow_Pause", Vec2{0.0f}, Kit::kWindowDepth);
    backdrop(w, 0.55f);
    // The card reaches below Exit and Shop for the keys' help.
    Kit::frame(w, "Frame", Vec2{400.0f, 500.0f}, Vec2{0.0f, -30.0f}, 0);
    Kit::ribbon(w, "Title", "PAUSED", Vec2{0.0f, 215.0f}, 260.0f, 2);
    // A row gives the slider's object name, the text beside it and the height they share. The
    // caption object's name is made from the text, as in "SoundCaption".
    struct Row {
        const char* slider;
        const char* caption;
        float y;
    };
    for (const Row& r : {Row{"SoundScorllBar", "Sound", 110.0f}, Row{"MusicScorllBar", "Music", 30.0f}}) {
        label(w, std::string(r.caption) + "Caption", r.caption, 24, Vec2{-130.0f, r.y}, Kit::kCaption, 4);
        // The kit's slider, as on the lane and helix: its bar is opaque, so the fill and thumb drawn on
        // it keep their full colour (a see-through bar faded them).
        Kit::slider(w, r.slider, Vec2{40.0f, r.y}, 220.0f);
    }
    // The one button here marked to take the focus first, so a player on keys or a pad starts on
    // the choice that continues the game; Retry has the same role on the game-over window.
    button(w, "ResumeBtn", "Resume", Vec2{0.0f, -70.0f}, Vec2{240.0f, 76.0f}, Kit::kGreen, 4)->focusFirst = true;
    button(w, "ExitBtn", "Exit", Vec2{-90.0f, -160.0f}, Vec2{160.0f, 66.0f}, Kit::kRed, 4);
    button(w, "ShopBtn", "Shop", Vec2{90.0f, -160.0f}, Vec2{160.0f, 66.0f}, Kit::kBlue, 4);
    Kit::keysHelp(w, Vec2{0.0f, -228.0f}, "hold Space or A: grow the bridge, let go: lay it");
    w->setActive(false);
}

void buildGameOver(GameObject* root) {
    GameObject* w = Kit::window(root, "GameWindow_GameOver", Vec2{0.0f}, Kit::kWindowDepth);
    backdrop(w, 0.55f);
    // The card reaches down far enough to hold the Remove Ads button below Exit and Shop.
    Kit::frame(w, "Frame", Vec2{420.0f, 560.0f}, Vec2{0.0f, -40.0f}, 0);
    // The English and Chinese versions of a title lie on the same spot and are both active here,
    // as are the two pairs of row titles below. Nothing in this function picks the language, so
    // one of each pair has to be hidden before the window is shown.
    Kit::ribbon(w, "Title_E", "GAME OVER", Vec2{0.0f, 235.0f}, 300.0f, 2);
    Kit::ribbon(w, "Title_C", "游戏结束", Vec2{0.0f, 235.0f}, 300.0f, 2);
    // The size equals the 210 x 76 that `addStars` paints, so the stars aren't stretched. Another
    // grade's stars can be put here without a change of size.
    sprite(child(w, "Stand", Vec2{0.0f, 150.0f}), "RollerMode_Excellent_C", Vec2{210.0f, 76.0f}, Color::white(), 3);
    label(w, "TicketsTitle_E", "TICKETS", 26, Vec2{-95.0f, 70.0f}, Kit::kCaption, 4);
    label(w, "TicketsTitle_C", "奖券", 26, Vec2{-95.0f, 70.0f}, Kit::kCaption, 4);
    sprite(child(w, "TicketIcon", Vec2{40.0f, 70.0f}), "RollerMode_Ticket", Vec2{42.0f, 28.0f}, Color::white(), 4);
    UILabel* tickets = label(w, "Tickets", "0", 40, Vec2{105.0f, 70.0f}, Kit::kGold, 4);
    tickets->setEffect(UILabelEffect::Outline, Color::rgba(0.3f, 0.1f, 0.0f, 0.9f), Vec2{2.0f, 2.0f});
    label(w, "RecordTitle_E", "BEST", 26, Vec2{-95.0f, 10.0f}, Kit::kCaption, 4);
    label(w, "RecordTitle_C", "最高纪录", 26, Vec2{-95.0f, 10.0f}, Kit::kCaption, 4);
    label(w, "Record", "0", 40, Vec2{90.0f, 10.0f}, Color::white(), 4);
    button(w, "RetryBtn", "Retry", Vec2{0.0f, -75.0f}, Vec2{250.0f, 78.0f}, Kit::kGreen, 4)->focusFirst = true;
    button(w, "ExitBtn", "Exit", Vec2{-95.0f, -165.0f}, Vec2{160.0f, 66.0f}, Kit::kRed, 4);
    button(w, "ShopBtn", "Shop", Vec2{95.0f, -165.0f}, Vec2{160.0f, 66.0f}, Kit::kBlue, 4);
    // The caption and the price share the face, as on the other modes' round ends.
    UIButton* removeAds = button(w, "RemoveAdsBtn", "Remove Ads", Vec2{0.0f, -266.0f}, Vec2{256.0f, 56.0f}, Kit::kOrange, 4);
    // The caption is made by the kit's button, so it is looked up and not assumed. It is moved
    // left and set to 20 to leave the right side of the 256 wide face for the price.
    if (GameObject* caption = removeAds->gameObject().findChild("Caption")) {
        caption->transform().setLocalPosition(Vec3{-40.0f, 2.0f, 0.0f});
        caption->getComponent<vt::UILabel>()->setFontSize(20);
    }
    // "Loading" is just the starting text and stays until other code puts a price in; the shop's
    // price labels work the same way.
    label(&removeAds->gameObject(), "Price", "Loading", 20, Vec2{66.0f, 2.0f}, Color::white(), 7);
    w->setActive(false);
}

void buildDialog(GameObject* root) {
    GameObject* w = panelWindow(root, "GameWindow_Dialoge", kDialogDepth);
    backdrop(w, 0.6f);
    GameObject* c = child(w, "Container", Vec2{0.0f, 20.0f});
    Kit::frame(c, "Frame", Vec2{450.0f, 400.0f}, Vec2{0.0f, -10.0f}, 0);
    // Each title carries its own line beneath, so the line shows with the title the dialog is for.
    GameObject* cont = child(c, "ContinueGameTitle", Vec2{0.0f, 130.0f});
    // This title and the hint's share one place and both start active, so opening the dialog has
    // to include hiding the one that doesn't apply.
    sprite(cont, "RollerMode_ContinueTitle", Vec2{200.0f, 50.0f}, Color::white(), 3)->sizeToPicture();
    label(cont, "Info", "Keep your score and combo", 22, Vec2{0.0f, -70.0f}, Kit::kCaption, 3);
    GameObject* hint = child(c, "BuyHintTitle", Vec2{0.0f, 130.0f});
    sprite(hint, "RollerMode_BuyHintTitle", Vec2{200.0f, 50.0f}, Color::white(), 3)->sizeToPicture();
    label(hint, "Info", "See where the next bridge will reach", 22, Vec2{0.0f, -70.0f}, Kit::kCaption, 3);
    // The places of this button and the next come from UIRollerModeManager, so the layout and that
    // class work from the same values.
    UIButton* free = button(c, "FreeBtn", "", UIRollerModeManager::kFreeAt, Vec2{150.0f, 86.0f}, Kit::kGreen, 4);
    sprite(child(&free->gameObject(), "Video", Vec2{-40.0f, 2.0f}), "RollerMode_Video", Vec2{46.0f, 34.0f}, Color::white(), 6);
    label(&free->gameObject(), "Caption", "Free", 30, Vec2{26.0f, 2.0f}, Color::white(), 6);
    UIButton* cost = button(c, "CostBtn", "", UIRollerModeManager::kCostAt, Vec2{150.0f, 86.0f}, Kit::kOrange, 4);
    sprite(child(&cost->gameObject(), "Ticket", Vec2{-42.0f, 2.0f}), "RollerMode_Ticket", Vec2{46.0f, 30.0f}, Color::white(), 6);
    label(&cost->gameObject(), "Caption", "200", 30, Vec2{26.0f, 2.0f}, Color::white(), 6);
    button(c, "BackBtn", "No thanks", Vec2{0.0f, -155.0f}, Vec2{200.0f, 56.0f}, Kit::kRed, 4);
    // The finished card is parked far to the left at its usual height of 20, and has to be brought
    // back to the middle when the dialog opens. The dim cover is outside the container, so it
    // stays where it is.
    c->transform().setLocalPosition(Vec3{-1000.0f, 20.0f, 0.0f});
    w->setActive(false);
}

void buildHelp(GameObject* root) {
    GameObject* w = panelWindow(root, "GameWindow_Tutorial", kDialogDepth);
    backdrop(w, 0.55f);
    GameObject* c = child(w, "Container", Vec2{0.0f, 0.0f});
    Kit::frame(c, "Frame", Vec2{430.0f, 470.0f}, Vec2{0.0f}, 0);
    Kit::ribbon(c, "Title", "HOW TO PLAY", Vec2{0.0f, 228.0f}, 300.0f, 2);
    const char* lines[] = {"Press and hold to grow the bridge", "Let go to lay it down", "Reach the next box to roll on",
                           "Land on the red mark: Excellent!", "Great and Excellent in a row", "raise the combo bonus",
                           "A hint shows where it will reach"};
    // Seven lines at steps of 44 run from 150 down to -114. The button's top edge is at -190 + 32
    // = -158, exactly where an eighth line would fall, so adding one means moving the button or
    // closing up the steps.
    float y = 150.0f;
    for (const char* line : lines) {
        label(c, "Line", line, 22, Vec2{0.0f, y}, Color::white(), 3);
        y -= 44.0f;
    }
    button(c, "BackBtn", "Got it", Vec2{0.0f, -190.0f}, Vec2{200.0f, 64.0f}, Kit::kGreen, 4);
    w->setActive(false);
}

void buildTicketShop(GameObject* root) {
    GameObject* w = Kit::window(root, "GameWindow_Consume", Vec2{0.0f}, kShopDepth);
    backdrop(w, 0.6f);
    Kit::frame(w, "Frame", Vec2{430.0f, 560.0f}, Vec2{0.0f}, 0);
    Kit::ribbon(w, "Title", "TICKETS", Vec2{0.0f, 265.0f}, 260.0f, 2);
    // The table may not be there when the screen is built. `info` is then null and each row falls
    // back to the word "Tickets", as does a single row whose key isn't found.
    const auto* info = PrototypeManagerCenter::instance ? PrototypeManagerCenter::instance->_pLanguageInfoManager.get() : nullptr;
    for (int i = 0; i < 5; ++i) {
        // The five packs stand at 175, 93, 11, -71 and -153, which keeps the last one clear of the
        // Back button at -240.
        const float y = 175.0f - 82.0f * static_cast<float>(i);
        const auto* row = info ? info->GetItemByKey(i) : nullptr;
        const std::string amount = row ? std::to_string(row->GetBuyItemTickets()) : "";
        sprite(child(w, "PackIcon", Vec2{-160.0f, y}), "RollerMode_Ticket", Vec2{46.0f, 30.0f}, Color::white(), 3);
        label(w, "PackAmount", amount.empty() ? "Tickets" : amount, 28, Vec2{-80.0f, y}, Kit::kGold, 3);
        // The button names count from 1 but the price labels inside them from 0, so BuyBtn01 holds
        // Price_0 and BuyBtn05 holds Price_4. The fixed "0" in front suits single digits only: a
        // tenth pack would be named BuyBtn010.
        UIButton* buy = button(w, "BuyBtn0" + std::to_string(i + 1), "", Vec2{105.0f, y}, Vec2{150.0f, 60.0f}, Kit::kGreen, 4);
        label(&buy->gameObject(), "Price_" + std::to_string(i), "Loading", 24, Vec2{0.0f, 2.0f}, Color::white(), 7);
    }
    button(w, "BackBtn", "Back", Vec2{0.0f, -240.0f}, Vec2{180.0f, 58.0f}, Kit::kRed, 4);
    w->setActive(false);
}

void buildRate(GameObject* root) {
    // The game's one rate dialog; its card slides in.
    HallOverlays::buildRateDialoge(root, true);
}

void buildAdSlot(GameObject* root) {
    GameObject* slot = panelWindow(root, "GameWindow_AdUnit", kSlotDepth);
    GameObject* banner = child(slot, "Banner", Vec2{0.0f, -372.0f});
    sprite(banner, "UI_White", Vec2{480.0f, 56.0f}, Color::rgba(0.05f, 0.02f, 0.08f, 0.85f), 0);
    label(slot, "Text", "ADVERTISEMENT", 12, Vec2{0.0f, -372.0f}, Color::rgba(1.0f, 1.0f, 1.0f, 0.5f), 1);
    // Along the foot of the window, whatever its shape, where the host draws its banner.
    vt::UIScreenFit::pinToFoot(slot);
    // Only the strip is widened, so the text keeps its size in the middle. The pin is on the slot,
    // their parent, and moves the two together.
    vt::UIScreenFit::fillWidth(banner);
    slot->setActive(false);
}

}  // namespace

void RollerModeScreenBuilder::registerSprites() {
    Kit::registerSprites();
    SpriteAtlas& atlas = UI::atlas();
    // This one name stands for the whole set, as the pictures are all added in the same run. The
    // plain `add` calls further down have no check of their own and rely on this one, so it must
    // remain the name of a picture added here.
    if (atlas.contains("RollerMode_Good_E")) return;
    addWord("RollerMode_Good_E", "GOOD", Color::rgba(0.3f, 0.7f, 1.0f), Color::rgba(0.85f, 1.0f, 1.0f));
    addWord("RollerMode_Great_E", "GREAT", Color::rgba(1.0f, 0.45f, 0.1f), Color::rgba(1.0f, 0.92f, 0.55f));
    addWord("RollerMode_Excellent_E", "EXCELLENT", Color::rgba(1.0f, 0.35f, 0.55f), Color::rgba(1.0f, 0.95f, 0.45f));
    // Zero stars still paints a picture, three dim ones, so there is something to show when no
    // grade was earned.
    addStars("RollerMode_NoStar", 0, kGood);
    addStars("RollerMode_Good_C", 1, kGood);
    addStars("RollerMode_Great_C", 2, kGreat);
    addStars("RollerMode_Excellent_C", 3, kExcellent);
    addGradeBack("RollerMode_Good_Bg", kGood, 10);
    addGradeBack("RollerMode_Great_Bg", kGreat, 14);
    addGradeBack("RollerMode_Excellent_Bg", kExcellent, 20);
    addWord("RollerMode_Tutorial_Press_E", "PRESS", Kit::kOrange, Kit::kGold, 6);
    addWord("RollerMode_Tutorial_HoldOn_E", "HOLD ON", Kit::kOrange, Kit::kGold, 6);
    addWord("RollerMode_Tutorial_Release_E", "RELEASE", Color::rgba(0.3f, 0.85f, 0.4f), Color::rgba(0.85f, 1.0f, 0.6f), 6);
    addWord("RollerMode_ContinueTitle", "CONTINUE", Kit::kOrange, Kit::kGold, 5);
    addWord("RollerMode_BuyHintTitle", "BUY A HINT", Color::rgba(0.3f, 0.85f, 0.4f), Color::rgba(0.85f, 1.0f, 0.6f), 5);
    // The game's one ticket: orange with a star and a perforation, as the hall and the lanes draw it.
    atlas.add("RollerMode_Ticket", 46, 30, [](SpriteCanvas& c) {
        c.fillRoundedRectGradient(Rect{1, 3, 44, 24}, 4.0f, Color::rgba(0.88f, 0.45f, 0.11f), Color::rgba(1.0f, 0.7f, 0.28f));
        c.fillCircle(Vec2{1, 15}, 5.0f, Color::clear());
        c.fillCircle(Vec2{45, 15}, 5.0f, Color::clear());
        // Five dots, at y = 7, 11, 15, 19 and 23, make the perforation.
        for (float y = 7.0f; y < 25.0f; y += 4.0f) c.fillRect(Rect{13, y, 2, 2}, Color::rgba(1.0f, 0.94f, 0.78f));
        c.fillStar(Vec2{29, 15}, 8.0f, 3.6f, 5, Color::rgba(1.0f, 0.96f, 0.75f));
    });
    atlas.add("RollerMode_Ring", 128, 128, [](SpriteCanvas& c) {
        // Painted in white so that each sprite can colour it: the tutorial's circle turns it
        // yellow and the armed hint's mark a pale green-blue.
        c.strokeCircle(Vec2{64, 64}, 58.0f, 7.0f, Color::white());
        c.strokeCircle(Vec2{64, 64}, 50.0f, 2.0f, Color::rgba(1, 1, 1, 0.5f));
    });
    atlas.add("RollerMode_Burst", 128, 128, [](SpriteCanvas& c) {
        c.fillStar(Vec2{64, 64}, 62.0f, 22.0f, 8, Color::rgba(1.0f, 0.9f, 0.5f, 0.9f));
        c.fillCircle(Vec2{64, 64}, 20.0f, Color::rgba(1.0f, 1.0f, 0.9f, 1.0f));
    });
    atlas.add("RollerMode_Bulb", 64, 64, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{32, 38}, 20.0f, Color::rgba(1.0f, 0.95f, 0.6f));
        c.fillRoundedRect(Rect{24, 8, 16, 14}, 3.0f, Color::rgba(0.5f, 0.5f, 0.55f));
        c.fillRect(Rect{24, 14, 16, 2}, Color::rgba(0.3f, 0.3f, 0.35f));
        c.strokeCircle(Vec2{32, 38}, 26.0f, 2.0f, Color::rgba(1.0f, 1.0f, 0.8f, 0.6f));
    });
    atlas.add("RollerMode_Video", 46, 34, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{1, 3, 32, 28}, 5.0f, Color::white());
        c.fillPolygon({{33, 17}, {45, 7}, {45, 27}}, Color::white());
        // The play triangle has the same green as the face of the Free button, so on it the
        // triangle looks like a hole in the white camera.
        c.fillPolygon({{12, 10}, {12, 24}, {24, 17}}, Kit::kGreen);
    });
    atlas.add("RollerMode_Finger", 90, 120, [](SpriteCanvas& c) {
        // A hand pointing up: the finger, the fist, a white glove with a dark edge.
        const Color edge = Color::rgba(0.2f, 0.08f, 0.2f);
        // Both dark shapes go down before both white ones, which are 3 smaller on each side. The
        // white finger and fist overlap between y = 47 and 61, so they join with no dark line
        // across the hand.
        c.fillRoundedRect(Rect{28, 44, 28, 74}, 14.0f, edge);
        c.fillRoundedRect(Rect{12, 2, 70, 62}, 22.0f, edge);
        c.fillRoundedRect(Rect{31, 47, 22, 68}, 11.0f, Color::white());
        c.fillRoundedRect(Rect{15, 5, 64, 56}, 19.0f, Color::white());
    });
}

void RollerModeScreenBuilder::build(GameObject* root) {
    // Must stay first: the builders below name these pictures, and some of them size a sprite to
    // its picture at once.
    registerSprites();
    buildInGame(root);
    buildAdSlot(root);
    buildRate(root);
    buildPause(root);
    buildGameOver(root);
    buildDialog(root);
    buildHelp(root);
    buildTicketShop(root);
    Kit::adNotice(root);
    Kit::loadingWindow(root);
    Kit::mask(root);
    Kit::focusRing(root);
}
