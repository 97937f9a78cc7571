/*
 * Builds the windows that lie over the hall's main one, each as its own window under the given UI
 * root. The depth passed to W::window sets the stacking: snow at 5, the rate dialog's backdrop and
 * card at 30 and 31, loading at 60, the advert notice at 70 and the input mask at 100. The
 * builders share no state, and a new window's depth has to be chosen against these numbers.
 */
#include "game/scenes/HallOverlays.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/hall/SnowFall.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using W = HallWidgets;

namespace {
constexpr Color kText = Color::rgba(1.0f, 0.96f, 0.86f, 1.0f);
}  // namespace

void HallOverlays::buildSnow(GameObject* ui) {
    // Over the main window, under every other window; it takes no presses.
    GameObject* snow = W::window(ui, "GameWindow_Snow", 5, true);
    for (int i = 0; i < kSnowFlakes; ++i) {
        // Size and alpha come from the index, so the snow looks the same on every run. Sizes cover
        // 5 to 14 and alphas 0.45 to 0.95: flake 1 gets 12 and 0.6, flake 2 gets 9 and 0.75. The
        // two patterns repeat together only after 110 flakes, so no two of the 42 are alike.
        const float size = 5.0f + static_cast<float>((i * 7) % 10);
        const float alpha = 0.45f + 0.05f * static_cast<float>((i * 3) % 11);
        vt::UISprite* flake = W::sprite(snow, "Flake" + std::to_string(i), HallArt::kFlake, Vec2{0.0f}, Vec2{size, size},
                                        W::kFrameDepth, Color::rgba(1.0f, 1.0f, 1.0f, alpha));
        flake->setSliced(false);
    }
    // Every flake was built at the centre; placing and moving them is left to this component,
    // added once they are all children of the window.
    snow->addComponent<SnowFall>();
}

void HallOverlays::buildRateDialoge(GameObject* ui, bool container) {
    // The dark backdrop is a window of its own, so showing or hiding the dialog means switching
    // both windows.
    GameObject* black = W::window(ui, "GameWindow_Black", 30);
    W::backdrop(black, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.62f));

    GameObject* dialog = W::window(ui, "GameWindow_RateDialoge", 31);
    GameObject* f = W::frame(container ? W::node("Container", dialog) : dialog, Vec2{0.0f, 10.0f}, Vec2{400.0f, 360.0f});
    for (int i = 0; i < 5; ++i) {
        W::sprite(f, "Star" + std::to_string(i), HallArt::kStar, Vec2{-96.0f + 48.0f * static_cast<float>(i), 118.0f},
                  Vec2{42.0f, 42.0f}, W::kTextDepth);
    }
    GameObject* e = W::node("E", f);
    W::goldTitle(e, "Title", "ENJOYING VANTREL?", 28, Vec2{0.0f, 58.0f});
    vt::UILabel* body = W::label(e, "Text", "Give us five stars and get\n2000 tickets as thanks!", 20, Vec2{0.0f, 2.0f}, kText);
    // Opens up the two lines of the English text; the Chinese one is a single line.
    body->setSpacing(0.0f, 6.0f);
    GameObject* c = W::node("C", f);
    W::goldTitle(c, "Title", "喜欢这个游戏吗？", 28, Vec2{0.0f, 58.0f});
    W::label(c, "Text", "给我们五星好评，奖励2000门票！", 20, Vec2{0.0f, 2.0f}, kText);

    vt::UIButton* confirm = W::button(f, "ConfirmBtn", HallArt::kButtonGreen, Vec2{-92.0f, -104.0f}, Vec2{170.0f, 68.0f});
    W::pressEffect(&confirm->gameObject(), Vec2{186.0f, 84.0f});
    W::label(&confirm->gameObject(), "Caption", "RATE NOW", 22, Vec2{0.0f}, kText);
    vt::UIButton* cancel = W::button(f, "CancelBtn", HallArt::kButtonRed, Vec2{92.0f, -104.0f}, Vec2{170.0f, 68.0f});
    // The keys start on the choice that asks nothing of the player.
    cancel->focusFirst = true;
    W::pressEffect(&cancel->gameObject(), Vec2{186.0f, 84.0f});
    W::label(&cancel->gameObject(), "Caption", "LATER", 22, Vec2{0.0f}, kText);
}

GameObject* HallOverlays::buildLoading(GameObject* ui) {
    GameObject* loading = W::window(ui, "GameWindow_Loading", 60);
    vt::UISprite* bg = W::backdrop(loading, HallArt::kBackground, Color::white());
    bg->setDepth(-10);
    vt::UISprite* board = W::sprite(loading, "TitleBoard", HallArt::kMarquee, Vec2{0.0f, 120.0f}, Vec2{340.0f, 116.0f});
    board->setSliced(false);
    vt::UILabel* title = W::goldTitle(loading, "Title", "VANTREL", 66, Vec2{0.0f, 128.0f});
    title->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.35f, 0.12f, 0.0f, 1.0f), Vec2{2.0f, 2.0f});
    W::label(loading, "Caption", "LOADING", 22, Vec2{0.0f, -92.0f}, kText);
    W::sprite(loading, "BarBack", HallArt::kBarBack, Vec2{0.0f, -130.0f}, Vec2{330.0f, 30.0f});
    vt::UISprite* bar = W::sprite(loading, "jindu", HallArt::kBarFill, Vec2{0.0f, -130.0f}, Vec2{330.0f, 30.0f},
                                  W::kButtonDepth);
    bar->setSliced(false);
    bar->setFill(vt::UIFill::Horizontal);
    // The bar lies exactly over its back and starts empty. A fill of 0.5 would show 165 of its 330
    // units.
    bar->setFillAmount(0.0f);
    return loading;
}

void HallOverlays::buildMaskAndAdNotice(GameObject* ui) {
    GameObject* ad = W::window(ui, "GameWindow_Ad", 70);
    W::backdrop(ad, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.45f));
    GameObject* f = W::frame(ad, Vec2{0.0f}, Vec2{360.0f, 150.0f});
    W::goldTitle(f, "Title", "FREE REWARD", 26, Vec2{0.0f, 26.0f});
    W::label(f, "Text", "A short video is on its way...", 18, Vec2{0.0f, -20.0f}, kText);

    // Over everything: takes every press while a button's press plays out.
    GameObject* mask = W::window(ui, "GameWindow_Mask", 100);
    // The colour is fully transparent, so the screen looks unchanged while the mask takes the
    // presses.
    W::backdrop(mask, vt::SpriteAtlas::kWhite, Color::clear());
}
