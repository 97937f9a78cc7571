/*
 * Builds the settings window from top to bottom inside one frame: a title, four rows of caption
 * and control, two rows of buttons and a way back. Small local helpers give the rows and buttons a
 * common look, and the shared widget helpers make the sliders. Only the look and the press areas
 * are set up here; no handlers are attached and no saved settings are read.
 */
#include "game/scenes/HallSetWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using W = HallWidgets;

namespace {

constexpr Color kText = Color::rgba(1.0f, 0.96f, 0.86f, 1.0f);

// A fixed box with left alignment makes captions of different lengths start at the same edge, and
// y is the value given to the row's control, which keeps the two level.
vt::UILabel* rowCaption(GameObject* parent, const char* name, const char* text, float y) {
    vt::UILabel* l = W::label(parent, name, text, 22, Vec2{-112.0f, y}, kText);
    l->setOverflow(vt::UILabelOverflow::Box);
    l->setSize(Vec2{150.0f, 32.0f});
    l->setAlignment(vt::UIAlign::Left);
    return l;
}

// A toggle: the button is its pressable area, its child "Sprite" shows on or off.
void toggle(GameObject* parent, const char* name, float y) {
    GameObject* o = W::node(name, parent, Vec2{118.0f, y});
    // The press area is larger than the 88 by 44 face, by 6 at each side and 4 above and below,
    // which makes the toggle easier to hit.
    o->addComponent<vt::UIBoxCollider>(Vec2{0.0f}, Vec2{100.0f, 52.0f});
    vt::UISprite* face = W::sprite(o, "Sprite", HallArt::kToggleOff, Vec2{0.0f}, Vec2{88.0f, 44.0f}, W::kButtonDepth);
    face->setSliced(false);
    // The button sits on the parent while its target is the child, so the child's picture can be
    // swapped without touching the press area. It starts with the "off" picture whatever the saved
    // setting is.
    o->addComponent<vt::UIButton>()->setTarget(face);
}

// A null text leaves the caption out, for callers that put their own labels or icon on the
// returned object. The optional press effect is 16 larger than the button in both directions, so a
// 180 by 62 button gets 196 by 78.
GameObject* textButton(GameObject* parent, const char* name, std::string_view face, Vec2 at, Vec2 size, const char* text,
                       bool effect) {
    vt::UIButton* b = W::button(parent, name, face, at, size);
    if (effect) W::pressEffect(&b->gameObject(), size + Vec2{16.0f, 16.0f});
    if (text) W::label(&b->gameObject(), "Caption", text, 18, Vec2{0.0f}, kText);
    return &b->gameObject();
}

}  // namespace

GameObject* HallSetWindow::build(GameObject* ui) {
    GameObject* window = W::window(ui, "GameWindow_Set", 20);
    W::backdrop(window, vt::SpriteAtlas::kWhite, Color::rgba(0.03f, 0.0f, 0.06f, 0.7f));
    GameObject* f = W::frame(window, Vec2{0.0f, 4.0f}, Vec2{424.0f, 660.0f});

    vt::UILabel* title = W::label(f, "Title", "SETTINGS", 36, Vec2{0.0f, 286.0f}, HallArt::kGold);
    title->setGradient(true);
    title->setGradientTop(Color::rgba(1.0f, 0.95f, 0.55f));
    title->setGradientBottom(Color::rgba(1.0f, 0.62f, 0.12f));
    W::sprite(f, "TitleLine", vt::SpriteAtlas::kWhite, Vec2{0.0f, 256.0f}, Vec2{340.0f, 2.0f}, W::kFrameDepth + 1,
              Color::rgba(0.79f, 0.54f, 0.09f, 0.8f));

    rowCaption(f, "SoundCaption", "SOUND", 214.0f);
    W::slider(f, "SoundScorllBar", Vec2{72.0f, 214.0f}, 190.0f);
    rowCaption(f, "MusicCaption", "MUSIC", 150.0f);
    W::slider(f, "MusicScorllBar", Vec2{72.0f, 150.0f}, 190.0f);
    rowCaption(f, "GravityCaption", "TILT STEERING", 84.0f);
    toggle(f, "GravityBtn", 84.0f);
    rowCaption(f, "vibrate", "VIBRATION", 22.0f);
    toggle(f, "VibrateBtn", 22.0f);

    // Two columns at x -98 and 98 with 180-wide buttons leave a gap of 16 between them.
    textButton(f, "RankBtn", HallArt::kButtonBlue, Vec2{-98.0f, -62.0f}, Vec2{180.0f, 62.0f}, "LEADERBOARD", true);
    textButton(f, "GDPRBtn", HallArt::kButtonPurple, Vec2{98.0f, -62.0f}, Vec2{180.0f, 62.0f}, "ADS CONSENT", false);
    GameObject* privacy =
        textButton(f, "ViewPrivacyBtn", HallArt::kButtonPurple, Vec2{-98.0f, -136.0f}, Vec2{180.0f, 62.0f}, nullptr, false);
    // Both languages are laid on the same spot, so one label has to be emptied or hidden; the
    // about-us button below works the same way.
    W::label(privacy, "Privacy_e", "PRIVACY POLICY", 17, Vec2{0.0f}, kText);
    W::label(privacy, "Privacy_c", "隐私政策", 17, Vec2{0.0f}, kText);
    GameObject* about =
        textButton(f, "ViewUsBtn", HallArt::kButtonPurple, Vec2{98.0f, -136.0f}, Vec2{180.0f, 62.0f}, nullptr, false);
    W::label(about, "AboutUs_e", "ABOUT US", 17, Vec2{0.0f}, kText);
    W::label(about, "AboutUs_c", "关于我们", 17, Vec2{0.0f}, kText);

    // Built without the helper's caption because the icon takes the left part and the text is
    // moved 14 to the right to make room.
    GameObject* back = textButton(f, "BackBtn", HallArt::kButtonRed, Vec2{0.0f, -240.0f}, Vec2{220.0f, 70.0f}, nullptr, true);
    W::sprite(back, "Icon", HallArt::kBack, Vec2{-50.0f, 0.0f}, Vec2{30.0f, 30.0f}, W::kTextDepth);
    W::label(back, "Caption", "BACK", 26, Vec2{14.0f, 0.0f}, kText);
    return window;
}
