/*
 * Builds the hall's main window as a tree of named sprites, labels and buttons, and returns its
 * root. The helpers add their parts to the window they are given; build() calls them in turn, pins
 * the finished top bar to the screen's edges and ends by handing part names to the component that
 * spreads them on tall screens. Positions assume a 480 by 800 screen with the origin at its centre
 * and y upward. No press handler is set here, so object names are the link to whatever drives the
 * window.
 */
#include "game/scenes/HallMainWindow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenFit.h"
#include "game/hall/HallTallSpread.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using W = HallWidgets;

namespace {

constexpr Color kCaptionColor = Color::rgba(1.0f, 0.97f, 0.9f, 1.0f);
constexpr Color kSubColor = Color::rgba(1.0f, 0.88f, 0.55f, 1.0f);

// The four labels of a captioned button: first and second line, in both languages (one is emptied).
void captions(GameObject* button, Vec2 first, int firstSize, Vec2 second, int secondSize) {
    // Both languages' labels share one spot, so text in both would overprint. They start empty and
    // are told apart by name: C_01 and C_02, E_01 and E_02.
    for (const char* lang : {"C", "E"}) {
        W::label(button, std::string(lang) + "_01", "", firstSize, first, kCaptionColor);
        W::label(button, std::string(lang) + "_02", "", secondSize, second, kSubColor);
    }
}

// With a counter the captions move 36 to the left, because the pill at x 112 is 92 wide and takes
// 66 to 158 of a face that ends at 170. counterText is read only when counter is true, so other
// callers may pass nullptr.
GameObject* modeButton(GameObject* window, const char* name, std::string_view face, float y, bool counter,
                       const char* counterText) {
    vt::UIButton* b = W::button(window, name, face, Vec2{0.0f, y}, Vec2{340.0f, 84.0f});
    GameObject* o = &b->gameObject();
    // The flash reaches 10 beyond the face on each side. Rows stand 94 apart with faces 84 high,
    // so it just touches the next row's face without covering it.
    W::pressEffect(o, Vec2{360.0f, 104.0f});
    const float x = counter ? -36.0f : 0.0f;
    captions(o, Vec2{x, 11.0f}, 34, Vec2{x, -21.0f}, 18);
    if (counter) {
        W::sprite(o, "CounterBack", HallArt::kPill, Vec2{112.0f, 0.0f}, Vec2{92.0f, 38.0f}, W::kTextDepth - 1);
        W::label(o, "levelPassed", counterText, 20, Vec2{112.0f, 0.0f}, HallArt::kGold);
    }
    return o;
}

// One button of the bottom row. A caption gives one fixed label; nullptr gives the four empty
// language labels instead. Callers place the buttons 114 apart: the flash of the one at x -171
// ends at -111, just short of its neighbour's face at -109.
GameObject* squareButton(GameObject* window, const char* name, std::string_view face, std::string_view icon, float x,
                         const char* caption, bool effect = true) {
    vt::UIButton* b = W::button(window, name, face, Vec2{x, -262.0f}, Vec2{104.0f, 104.0f});
    GameObject* o = &b->gameObject();
    if (effect) W::pressEffect(o, Vec2{120.0f, 120.0f});
    W::sprite(o, "Icon", icon, Vec2{0.0f, 14.0f}, Vec2{44.0f, 44.0f}, W::kTextDepth - 1);
    if (caption) {
        W::label(o, "Caption", caption, 17, Vec2{0.0f, -28.0f}, kCaptionColor);
    } else {
        for (const char* lang : {"C", "E"}) {
            W::label(o, std::string(lang) + "_01", "", 17, Vec2{0.0f, -22.0f}, kCaptionColor);
            W::label(o, std::string(lang) + "_02", "", 13, Vec2{0.0f, -38.0f}, kSubColor);
        }
    }
    return o;
}

// The timed round's small button at the end of the Classic row.
void speedballButton(GameObject* window) {
    // Clear of Classic's press flash (to x 180) and, with its own flash, inside the screen (to 240).
    vt::UIButton* b = W::button(window, "SpeedballBtn", HallArt::kButtonRed, Vec2{211.0f, 128.0f}, Vec2{50.0f, 84.0f});
    GameObject* o = &b->gameObject();
    W::pressEffect(o, Vec2{58.0f, 98.0f});
    W::sprite(o, "Icon", HallArt::kClock, Vec2{0.0f, 14.0f}, Vec2{32.0f, 32.0f}, W::kTextDepth - 1);
    W::label(o, "Caption", "60s", 16, Vec2{0.0f, -24.0f}, kCaptionColor);
}

// Each part goes straight under the window, because build() finds the bar by the children this
// call adds. The sign of a part's x then chooses the side it keeps to.
void topBar(GameObject* window) {
    W::sprite(window, "TicketsBack", HallArt::kPill, Vec2{-122.0f, 358.0f}, Vec2{200.0f, 48.0f});
    W::sprite(window, "TicketIcon", HallArt::kTicket, Vec2{-196.0f, 358.0f}, Vec2{44.0f, 30.0f}, W::kTextDepth);
    vt::UILabel* total = W::label(window, "ToTalTickets", "0", 26, Vec2{-116.0f, 358.0f}, HallArt::kGold);
    // The count gets a fixed box from x -166 to -66, between the icon, which ends at -174, and the
    // plus, which starts at -62. Move one of the three and the others need checking.
    total->setOverflow(vt::UILabelOverflow::Box);
    total->setSize(Vec2{100.0f, 36.0f});
    vt::UIButton* plus = W::button(window, "PlusBtn", HallArt::kPlus, Vec2{-42.0f, 358.0f}, Vec2{40.0f, 40.0f});
    // The press area reaches 8 beyond the small picture on every side, which makes it easier to
    // hit. W::button must have added the collider, as the pointer is used at once.
    plus->gameObject().getComponent<vt::UIBoxCollider>()->size = Vec2{56.0f, 56.0f};
    W::pressEffect(&plus->gameObject(), Vec2{60.0f, 60.0f});

    // Snow on and off: the one showing is the one that changes it.
    for (const bool on : {true, false}) {
        const char* name = on ? "SnowEffectOn" : "SnowEffectOff";
        vt::UIButton* b = W::button(window, name, HallArt::kButtonPurple, Vec2{128.0f, 358.0f}, Vec2{56.0f, 56.0f});
        W::sprite(&b->gameObject(), "Icon", on ? HallArt::kSnowOn : HallArt::kSnowOff, Vec2{0.0f}, Vec2{38.0f, 38.0f},
                  W::kTextDepth);
    }
    vt::UIButton* set = W::button(window, "SetBtn", HallArt::kButtonPurple, Vec2{194.0f, 358.0f}, Vec2{56.0f, 56.0f});
    W::sprite(&set->gameObject(), "Icon", HallArt::kGear, Vec2{0.0f}, Vec2{38.0f, 38.0f}, W::kTextDepth);
    W::pressEffect(&set->gameObject(), Vec2{72.0f, 72.0f});
}

// The board sits left of centre so that it ends at x 102, clear of the gift, whose press area
// starts at 126. The two texts are children of the window, not of the board, so they do not move
// with it by themselves.
void titleBoard(GameObject* window) {
    vt::UISprite* board = W::sprite(window, "TitleBoard", HallArt::kMarquee, Vec2{-48.0f, 248.0f}, Vec2{300.0f, 112.0f});
    board->setSliced(false);
    vt::UILabel* title = W::label(window, "Title", "VANTREL", 62, Vec2{-48.0f, 258.0f}, Color::white());
    title->setGradient(true);
    title->setGradientTop(Color::rgba(1.0f, 0.95f, 0.55f));
    title->setGradientBottom(Color::rgba(1.0f, 0.62f, 0.12f));
    title->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.35f, 0.12f, 0.0f, 1.0f), Vec2{2.0f, 2.0f});
    W::label(window, "Subtitle", "ARCADE BALL LANE", 15, Vec2{-48.0f, 216.0f}, Color::rgba(0.75f, 0.9f, 1.0f));
}

// A bare node with its own collider and button, since its pictures are separate children. The 104
// by 118 collider covers the box, the labels above it and the time pill below.
void gift(GameObject* window) {
    GameObject* g = W::node("GiftBtn", window, Vec2{178.0f, 252.0f});
    g->addComponent<vt::UIBoxCollider>(Vec2{0.0f, 0.0f}, Vec2{104.0f, 118.0f});
    g->addComponent<vt::UIButton>();
    vt::UISprite* bg = W::sprite(g, "Bg", HallArt::kGiftBgDisable, Vec2{0.0f, 10.0f}, Vec2{108.0f, 108.0f});
    bg->setSliced(false);
    // The box shakes in a panel of its own, so its shaking never rebuilds the window.
    vt::UISprite* box = W::sprite(g, "Box", HallArt::kGiftDisable, Vec2{0.0f, 12.0f}, Vec2{64.0f, 64.0f}, W::kButtonDepth);
    box->gameObject().addComponent<vt::UIPanel>()->setDepth(3);
    box->gameObject().addComponent<vt::Animation>()->addClip(W::giftShake());
    W::label(g, "E", "", 15, Vec2{0.0f, 50.0f}, HallArt::kGold);
    W::label(g, "C", "", 15, Vec2{0.0f, 50.0f}, HallArt::kGold);
    W::sprite(g, "TimeBack", HallArt::kPill, Vec2{0.0f, -38.0f}, Vec2{96.0f, 30.0f}, W::kFrameDepth + 1);
    W::label(g, "time", "00:00:00", 16, Vec2{0.0f, -38.0f}, Color::white());
    vt::UISprite* effect = W::sprite(g, "Effect", HallArt::kBurst, Vec2{0.0f, 12.0f}, Vec2{140.0f, 140.0f}, W::kEffectDepth);
    effect->setSliced(false);
    auto* anim = effect->gameObject().addComponent<vt::Animation>();
    anim->addClip(W::burst());
    anim->playOnEnable = "Burst";
    W::label(&effect->gameObject(), "Amount", "+100", 26, Vec2{0.0f, 0.0f}, HallArt::kGold, W::kEffectDepth + 1);
    // Left inactive last: the animation plays on enable, so switching this object on is enough to
    // run the burst, and the Amount label under it shows and hides with it.
    effect->gameObject().setActive(false);
}

}  // namespace

GameObject* HallMainWindow::build(GameObject* ui) {
    GameObject* window = W::window(ui, "GameWindow_Hall", 0, true);
    vt::UISprite* bg = W::sprite(window, "Background", HallArt::kBackground, Vec2{0.0f}, Vec2{480.0f, 800.0f}, -10);
    bg->setSliced(false);
    vt::UIScreenFit::fillScreen(&bg->gameObject());
    // The tickets, snow and settings keep below the top of a taller window than the reference.
    const std::size_t beforeBar = window->childCount();
    topBar(window);
    // Only the children added since beforeBar are pinned, so anything added to the window between
    // the count and this loop would be pinned too. A part at exactly x 0 goes to the left.
    for (std::size_t i = beforeBar; i < window->childCount(); ++i) {
        GameObject* part = window->child(i);
        vt::UIScreenFit::pinToTop(part);
        // On a wider window the tickets keep to its left side, snow and settings to its right.
        vt::UIScreenFit::pinToSide(part, part->transform().localPosition().x > 0.0f);
    }
    titleBoard(window);
    gift(window);

    // Keys and pads start on Classic.
    modeButton(window, "ClassicBtn", HallArt::kButtonRed, 128.0f, false, nullptr)->getComponent<vt::UIButton>()->focusFirst = true;
    speedballButton(window);
    modeButton(window, "CrazyBtn", HallArt::kButtonBlue, 34.0f, true, "0/255");
    modeButton(window, "BridgeModeBtn", HallArt::kButtonGreen, -60.0f, false, nullptr);
    modeButton(window, "HelixModeBtn", HallArt::kButtonOrange, -154.0f, true, "0/100");

    squareButton(window, "ShopBtn", HallArt::kButtonGold, HallArt::kCart, -171.0f, "SHOP");
    // The lottery opens at once, with no press effect.
    squareButton(window, "LotteryBtn", HallArt::kButtonPurple, HallArt::kWheel, -57.0f, "LOTTERY", false);
    squareButton(window, "RateBtn", HallArt::kButtonPurple, HallArt::kStar, 57.0f, nullptr);
    squareButton(window, "MoreGamesBtn", HallArt::kButtonPurple, HallArt::kGames, 171.0f, nullptr);

    // The banner's frame along the foot of the screen.
    GameObject* adUnit = W::node("GameWindow_AdUnit", window, Vec2{0.0f, -372.0f});
    // Pinning the node moves strip, line and caption together. The strip is 56 high around y -372,
    // so at the reference size it runs from -344 down to the foot at -400. Depths -5 to -3 keep
    // the three in order above the background at -10.
    vt::UIScreenFit::pinToFoot(adUnit);
    vt::UIScreenFit::fillWidth(&W::sprite(adUnit, "Strip", vt::SpriteAtlas::kWhite, Vec2{0.0f}, Vec2{480.0f, 56.0f}, -5,
                            Color::rgba(0.05f, 0.02f, 0.09f, 0.8f))->gameObject());
    vt::UIScreenFit::fillWidth(&W::sprite(adUnit, "Line", vt::SpriteAtlas::kWhite, Vec2{0.0f, 28.0f}, Vec2{480.0f, 2.0f}, -4,
                            Color::rgba(0.79f, 0.54f, 0.09f, 0.9f))->gameObject());
    W::label(adUnit, "Caption", "ADVERTISEMENT", 12, Vec2{0.0f}, Color::rgba(1, 1, 1, 0.3f), -3);

    // On a tall phone the middle of the hall spreads over the height and its mode buttons grow.
    auto* spread = window->addComponent<HallTallSpread>();
    // These strings must match the names the parts were built with, so a renamed button has to be
    // changed here too.
    spread->spreadNames = {"TitleBoard", "Title", "Subtitle", "GiftBtn", "ClassicBtn", "SpeedballBtn", "CrazyBtn",
                           "BridgeModeBtn", "HelixModeBtn", "ShopBtn", "LotteryBtn", "RateBtn", "MoreGamesBtn"};
    spread->growNames = {"ClassicBtn", "SpeedballBtn", "CrazyBtn", "BridgeModeBtn", "HelixModeBtn"};
    // Each pair ties a part to the one it belongs with: the texts lie on the board, and the timed
    // button shares Classic's row at y 128.
    spread->onNames = {{"Title", "TitleBoard"}, {"Subtitle", "TitleBoard"}, {"SpeedballBtn", "ClassicBtn"}};
    return window;
}
