#include "game/scenes/HelixScreenBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenFit.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/scenes/InGameWindowKit.h"
#include "game/scenes/LaneScreenArt.h"
#include "game/helix/Helix_UIManager.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using vt::Vec3;
using Kit = InGameWindowKit;

namespace {

// The position is local to the parent and z stays 0, so a whole group moves with its parent; the
// stacking order comes from depths instead.
GameObject* node(GameObject* parent, const std::string& name, Vec2 at = Vec2{0.0f}) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(Vec3{at, 0.0f});
    return o;
}

// The pivot at x = 0 makes `at` the left end of the text, so captions of different lengths start
// in one column.
vt::UILabel* leftLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Vec2 at,
                       Color colour, int depth = 30) {
    vt::UILabel* l = Kit::label(parent, name, text, size, at, colour, depth);
    l->setPivot(Vec2{0.0f, 0.5f});
    return l;
}

// The empty caption keeps Kit::button from making a text label. The icon hangs below the button as
// its own child at 62% of its size, so a 64 by 64 button gets a picture just under 40 wide.
vt::UIButton* iconButton(GameObject* parent, const std::string& name, const char* icon, Vec2 at, Vec2 size, Color colour) {
    vt::UIButton* b = Kit::button(parent, name, "", at, size, colour);
    Kit::picture(&b->gameObject(), "Icon", icon, Vec2{0.0f, 2.0f}, Vec2{size.x * 0.62f, size.y * 0.62f}, Color::white(), 22);
    return b;
}

// Soft banks of mist, tiling from left to right.
std::shared_ptr<vt::Texture> fogTexture() {
    // The picture is computed on the first call and kept for the rest of the run; later calls
    // share the same texture, so a change to it shows wherever it is used.
    static std::shared_ptr<vt::Texture> t;
    if (t) return t;
    const int w = 128, h = 64;
    // Every byte starts at 255, so the colour stays white and the loops need to write only the
    // alpha; the tint comes from the widget's colour.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // One full turn across the width, divided by w and not w - 1, so column 128 would
            // equal column 0. Together with the whole-number factors 2, 5 and 9 below, this lets
            // the right edge run into the left without a seam.
            const float u = static_cast<float>(x) / w * 6.2831853f;
            const float v = static_cast<float>(y) / (h - 1);  // 0 at the foot
            // The height of the mist's top in this column. The waves add at most 0.38 either way,
            // so it stays between 0.17 and 0.93 and the top row of the picture is always empty.
            const float bank = 0.55f + 0.2f * std::sin(u * 2.0f) + 0.12f * std::sin(u * 5.0f + 1.3f) + 0.06f * std::sin(u * 9.0f);
            // Thick low down, thinning upward to nothing along a wavy top; the very foot fades too, so
            // the picture tiling sideways never bleeds its foot into its top.
            const float foot = std::clamp(v * 8.0f, 0.0f, 1.0f);
            // For example, with bank 0.55 and v 0.3 the first factor is 0.25 * 2.2 = 0.55, the
            // thinning 0.88 and foot 1, which gives about 0.48, stored as 123. The foot factor
            // reaches 1 at v = 0.125, about eight rows up.
            const float a = std::clamp((bank - v) * 2.2f, 0.0f, 1.0f) * (1.0f - 0.4f * v) * foot;
            px[static_cast<std::size_t>((y * w + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    // px is moved into the texture and must not be read after this line.
    t = vt::Texture::fromPixels(w, h, std::move(px));
    t->setName("HelixFog");
    t->wrap = vt::TextureWrap::Repeat;
    return t;
}

// A round badge holding a level number in its child label "level".
void levelBadge(GameObject* bar, const char* name, Vec2 at, Color colour) {
    // The white ring is 66 wide and the face 58, which leaves a rim of 4 all round. Both badges
    // call their number "level", so a lookup has to start from the badge and not from the bar.
    GameObject* badge = node(bar, name, at);
    Kit::picture(badge, "Ring", "UI_Circle", Vec2{0.0f}, Vec2{66.0f, 66.0f}, Color::white(), 21);
    Kit::picture(badge, "Face", "UI_Circle", Vec2{0.0f}, Vec2{58.0f, 58.0f}, colour, 22);
    Kit::label(badge, "level", "1", 28, Vec2{0.0f, 1.0f}, Color::white(), 24);
}

void inGameBar(GameObject* ui) {
    GameObject* bar = node(ui, "GameWindow_InGame");
    bar->addComponent<vt::UIPanel>()->setDepth(Kit::kBarDepth);

    // The fog drifting over the foot of the tower, in a panel of its own: it changes every frame, and
    // the rest of the bar need not be redrawn with it.
    GameObject* fogPanel = node(bar, "Fog");
    fogPanel->addComponent<vt::UIPanel>()->setDepth(Kit::kBarDepth - 1);
    GameObject* fog = node(fogPanel, "FogMove", Vec2{0.0f, -300.0f});
    auto* mist = fog->addComponent<vt::UITexture>(fogTexture());
    mist->setSize(Vec2{480.0f, 220.0f});
    mist->setColor(Color::rgba(1.0f, 0.93f, 0.95f, 0.55f));
    mist->setDepth(1);
    // On a taller or wider window than the reference the fog keeps to the foot, across the width.
    vt::UIScreenFit::pinToFoot(fogPanel);
    vt::UIScreenFit::fillWidth(fog);

    // The level row: this level, the descent bar, the next level.
    GameObject* top = node(bar, "TopPart", Vec2{0.0f, 330.0f});
    Kit::picture(top, "Track", "UI_RoundedRect", Vec2{0.0f}, Vec2{220.0f, 24.0f}, Color::rgba(0.0f, 0.0f, 0.0f, 0.4f), 20);
    vt::UISprite* progress = Kit::picture(top, "Progress", "UI_RoundedRect", Vec2{0.0f}, Vec2{212.0f, 16.0f}, Kit::kGold, 21);
    progress->setFill(vt::UIFill::Horizontal);
    progress->setFillAmount(0.0f);
    vt::UILabel* score = Kit::label(top, "Score", "0", 56, Vec2{0.0f, -76.0f}, Color::white(), 24);
    score->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.2f, 0.05f, 0.3f, 0.9f), Vec2{2.0f, 2.0f});
    // The pop: a bright copy of the score that swells and fades each time the score grows.
    vt::UILabel* pop = Kit::label(&score->gameObject(), "Effect", "0", 56, Vec2{0.0f}, Kit::kGold, 25);
    pop->gameObject().addComponent<vt::UIPanel>()->setDepth(Kit::kBarDepth + 1);
    pop->setAlpha(0.0f);
    auto* anim = pop->gameObject().addComponent<vt::Animation>();
    vt::AnimationClip clip("ScorePop");
    clip.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.12f, Vec3{1.35f}).scaleKey(0.3f, Vec3{1.6f});
    clip.alphaKey(0.0f, 0.9f).alphaKey(0.3f, 0.0f);
    anim->addClip(std::move(clip));
    levelBadge(bar, "CurrentLevel", Vec2{-140.0f, 330.0f}, Kit::kOrange);
    levelBadge(bar, "NextLevel", Vec2{140.0f, 330.0f}, Kit::kPurple);

    iconButton(bar, "PauseBtn", "Icon_Pause", Vec2{-196.0f, 262.0f}, Vec2{64.0f, 64.0f}, Kit::kPurple);
    Kit::giftButton(bar, Vec2{196.0f, 262.0f});

    // Development buttons: they exist for the bindings, hidden in the game as shipped.
    for (const auto& [name, caption, y] : {std::tuple{"SaveDataBtn", "Save", 150.0f}, std::tuple{"PassLevelBtn", "Pass", 90.0f}}) {
        vt::UIButton* dev = Kit::button(bar, name, caption, Vec2{-196.0f, y}, Vec2{72.0f, 44.0f}, Color::rgba(0.3f, 0.3f, 0.3f));
        dev->gameObject().setActive(false);
    }
    // The level row, score, pause and gift keep below the top of a taller window than the reference.
    for (std::size_t i = 0; i < bar->childCount(); ++i) {
        if (bar->child(i) != fogPanel) vt::UIScreenFit::pinToTop(bar->child(i));
    }
    // On a wider window the pause button keeps to its left side (the gift keeps to the right).
    vt::UIScreenFit::pinToSide(bar->findChild("PauseBtn"), false);
}

// A setting row's caption on the left of the pause window.
void caption(GameObject* window, const char* name, const char* text, float y) {
    leftLabel(window, name, text, 24, Vec2{-180.0f, y}, Color::white());
}

void pauseWindow(GameObject* ui) {
    GameObject* outer = node(ui, "GameWindow_Pause");
    GameObject* pauseShade =
        &Kit::picture(outer, "Shade", "UI_White", Vec2{0.0f}, Vec2{480.0f, 800.0f}, Color::rgba(0.05f, 0.0f, 0.08f, 0.6f), 0)
             ->gameObject();
    pauseShade->addComponent<vt::UIPanel>()->setDepth(Kit::kWindowDepth - 2);
    // The shade takes the presses meant for the bar beneath it, as the other modes' windows do.
    pauseShade->addComponent<vt::UIBoxCollider>()->fullScreen = true;
    vt::UIScreenFit::fillScreen(pauseShade);
    // Five rows, the keys' help and the buttons: the window is as tall as they need.
    GameObject* w = Kit::window(outer, "Pause", Vec2{440.0f, 560.0f});
    Kit::ribbon(w, "Title", "Paused", Vec2{0.0f, 266.0f}, 280.0f, 20);
    float y = 186.0f;
    caption(w, "Sound", "Sound", y);
    Kit::slider(w, "SoundScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 62.0f;
    caption(w, "Music", "Music", y);
    Kit::slider(w, "MusicScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 62.0f;
    caption(w, "Sensitivity", "Turn speed", y);
    Kit::slider(w, "ForceScorllBar", Vec2{70.0f, y}, 200.0f);
    y -= 66.0f;
    leftLabel(w, "vibrate", "Vibration", 24, Vec2{-180.0f, y}, Color::white());
    Kit::toggleButton(w, "VibrateBtn", Vec2{130.0f, y});
    y -= 62.0f;
    caption(w, "Trail", "Ball trail", y);
    Kit::markSwitch(w, "TrailBtn", "TrailOn", Vec2{130.0f, y});
    Kit::keysHelp(w, Vec2{0.0f, y - 62.0f}, "A, D or stick: turn the tower    Esc or B: back");
    const float by = -206.0f;
    Kit::button(w, "ExitBtn", "Exit", Vec2{-140.0f, by}, Vec2{120.0f, 62.0f}, Kit::kRed);
    Kit::button(w, "ShopBtn", "Shop", Vec2{0.0f, by}, Vec2{120.0f, 62.0f}, Kit::kBlue);
    Kit::button(w, "ResumeBtn", "Resume", Vec2{140.0f, by}, Vec2{120.0f, 62.0f}, Kit::kGreen)->focusFirst = true;
    outer->setActive(false);
}

// A round-end window ("GameWindow_GameOver" or "GameWindow_PassLevel") with its panel `panelName`.
void roundEndWindow(GameObject* ui, const char* windowName, const char* panelName, bool passLevel) {
    GameObject* window = node(ui, windowName);
    GameObject* shade =
        &Kit::picture(window, "Shade", "UI_White", Vec2{0.0f}, Vec2{480.0f, 800.0f}, Color::rgba(0.05f, 0.0f, 0.08f, 0.55f), 0)
             ->gameObject();
    shade->addComponent<vt::UIPanel>()->setDepth(Kit::kWindowDepth - 2);
    shade->addComponent<vt::UIBoxCollider>()->fullScreen = true;
    vt::UIScreenFit::fillScreen(shade);
    Kit::tapCatcher(shade);
    GameObject* panel = Kit::window(window, panelName, Vec2{420.0f, 560.0f});
    Kit::ribbon(panel, "Title", passLevel ? "Level Complete!" : "Game Over", Vec2{0.0f, 270.0f}, 340.0f, 20);
    // The tower, three rings high, in the middle of the card.
    GameObject* emblem = node(panel, "Emblem", Vec2{0.0f, 160.0f});
    for (int i = 0; i < 3; ++i) {
        const float y = 30.0f - 30.0f * static_cast<float>(i);
        Kit::picture(emblem, "Ring" + std::to_string(i), "UI_RoundedRect", Vec2{0.0f, y}, Vec2{150.0f - 10.0f * i, 20.0f},
                     passLevel ? Kit::kGold : Color::rgba(0.55f, 0.5f, 0.65f), 10);
    }
    Kit::picture(emblem, "Pole", "UI_RoundedRect", Vec2{0.0f, 0.0f}, Vec2{26.0f, 100.0f}, Color::rgba(0.95f, 0.93f, 0.9f), 9);
    Kit::picture(emblem, "Ball", "UI_Circle", Vec2{34.0f, 52.0f}, Vec2{26.0f, 26.0f},
                 passLevel ? Color::white() : Kit::kRed, 12);

    GameObject* card = node(panel, "Figures", Vec2{0.0f, 10.0f});
    Kit::picture(card, "Back", "UI_RoundedRect", Vec2{0.0f}, Vec2{360.0f, 150.0f}, Color::rgba(0.0f, 0.0f, 0.0f, 0.3f), 2);
    struct Row {
        const char* caption;
        const char* value;
        Color colour;
    };
    const Row rows[] = {{"Score", "Score", Color::white()},
                        {"Tickets won", "Tickets", Color::rgba(0.55f, 1.0f, 0.6f)},
                        {"Total tickets", "ToTalTickets", Color::white()}};
    float y = 44.0f;
    for (const Row& r : rows) {
        leftLabel(card, std::string(r.value) + "Title", r.caption, 24, Vec2{-160.0f, y}, Kit::kCaption);
        vt::UILabel* value = Kit::label(card, r.value, "0", 30, Vec2{160.0f, y}, r.colour);
        value->setPivot(Vec2{1.0f, 0.5f});
        y -= 44.0f;
    }
    Kit::picture(card, "TicketIcon", "Icon_Ticket", Vec2{38.0f, 0.0f}, Vec2{36.0f, 22.0f}, Color::white(), 31);
    Kit::celebration(panel, Vec2{0.0f, 230.0f}, true);

    vt::UIButton* doubleBtn = Kit::button(panel, "DoubleBtn", "", Vec2{0.0f, -110.0f}, Vec2{300.0f, 62.0f}, Kit::kGreen);
    Kit::picture(&doubleBtn->gameObject(), "Video", "Icon_Video", Vec2{-100.0f, 2.0f}, Vec2{40.0f, 40.0f}, Color::white(), 23);
    Kit::label(&doubleBtn->gameObject(), "Caption", "Double tickets", 26, Vec2{20.0f, 3.0f}, Color::white(), 23);
    vt::UIButton* removeAds = Kit::button(panel, "RemoveAdsBtn", "", Vec2{0.0f, -172.0f}, Vec2{236.0f, 44.0f}, Kit::kPurple);
    Kit::label(&removeAds->gameObject(), "Caption", "REMOVE ADS", 20, Vec2{-34.0f, 2.0f}, Color::white(), 23);
    Kit::label(&removeAds->gameObject(), "Price", "Loading", 20, Vec2{72.0f, 2.0f}, Kit::kGold, 23);

    const float by = -236.0f;
    Kit::button(panel, "ExitBtn", "Exit", Vec2{-128.0f, by}, Vec2{116.0f, 60.0f}, Kit::kRed);
    Kit::button(panel, "ShopBtn", "Shop", Vec2{0.0f, by}, Vec2{116.0f, 60.0f}, Kit::kBlue);
    if (passLevel) {
        Kit::button(panel, "NextLevelBtn", "Next", Vec2{128.0f, by}, Vec2{116.0f, 60.0f}, Kit::kGreen)->focusFirst = true;
    } else {
        Kit::button(panel, "RetryBtn", "Retry", Vec2{128.0f, by}, Vec2{116.0f, 60.0f}, Kit::kOrange)->focusFirst = true;
    }
    window->setActive(false);
}

// The celebration over the tower when the last floor is behind the ball.
void passLevelEffect(GameObject* ui) {
    GameObject* effect = node(ui, "PassLevelEffect", Vec2{0.0f, 60.0f});
    // Two steps below kWindowDepth, and so under the round-end windows' shade, which covers the
    // cheer when such a window opens.
    effect->addComponent<vt::UIPanel>()->setDepth(Kit::kWindowDepth - 2);
    Kit::picture(effect, "Glow", "Button_Glow", Vec2{0.0f}, Vec2{520.0f, 300.0f}, Color::rgba(1.0f, 0.85f, 0.35f, 0.7f), 1);
    vt::UILabel* text = Kit::label(effect, "Text", "PERFECT!", 64, Vec2{0.0f, 10.0f}, Color::white(), 5);
    text->setGradient(true);
    text->setGradientTop(Color::rgba(1.0f, 0.98f, 0.8f));
    text->setGradientBottom(Kit::kOrange);
    text->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.4f, 0.1f, 0.3f, 0.9f), Vec2{3.0f, 3.0f});
    auto* anim = effect->addComponent<vt::Animation>();
    vt::AnimationClip clip("Cheer");
    // The text shoots past its size to 1.15 and settles at 1 after 0.4 seconds.
    clip.scaleKey(0.0f, Vec3{0.3f}).scaleKey(0.25f, Vec3{1.15f}).scaleKey(0.4f, Vec3{1.0f});
    anim->addClip(std::move(clip));
    anim->playOnEnable = "Cheer";
    Kit::celebration(effect, Vec2{0.0f, -20.0f});
    // Kit::celebration hands its burst over switched off. Turning it on here, below a parent that
    // is switched off next, lets a single setActive on the parent show the text and the confetti
    // together.
    if (GameObject* burst = effect->findChild("Effect")) burst->setActive(true);
    effect->setActive(false);
}

}  // namespace

void HelixScreenBuilder::build(GameObject* ui) {
    InGameWindowKit::registerSprites();
    LaneScreenArt::registerSprites();
    Kit::bannerSlot(ui);
    inGameBar(ui);
    passLevelEffect(ui);
    pauseWindow(ui);
    roundEndWindow(ui, "GameWindow_GameOver", "GameOver", false);
    roundEndWindow(ui, "GameWindow_PassLevel", "PassLevel", true);
    Kit::rateDialog(ui);
    Kit::adNotice(ui);
    Kit::loadingWindow(ui);
    Kit::mask(ui);
    Kit::focusRing(ui);
    ui->addComponent<Helix_UIManager>();
}
