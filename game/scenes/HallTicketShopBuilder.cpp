/*
 * Builds the ticket purchase window once, hidden, from HallWidgets pieces: a dark tint, a frame
 * that pops in, and on that frame a title, a close button, five pack rows and a button for free
 * tickets. It attaches no press handlers and knows no prices, so amounts start as "0" and prices
 * as "Loading". The object names are what ties this layout to the controller, so renaming one here
 * means changing the lookup too.
 */
#include "game/scenes/HallTicketShopBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"
#include "game/scenes/ShopArt.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using W = HallWidgets;

namespace {

constexpr Color kText = Color::rgba(1.0f, 0.97f, 0.9f, 1.0f);
constexpr Color kOutline = Color::rgba(0.35f, 0.12f, 0.0f, 1.0f);

}  // namespace

void HallTicketShopBuilder::build(GameObject* ui) {
    // Runs before any widget is made, because the sprites below refer to shop art by name.
    ShopArt::registerSprites();
    GameObject* window = W::window(ui, "GameWindow_Consume", 40);
    W::backdrop(window, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.35f));
    GameObject* f = W::frame(window, Vec2{0.0f, 0.0f}, Vec2{440.0f, 640.0f});
    vt::UILabel* title = W::label(f, "Title", "TICKETS", 38, Vec2{0.0f, 272.0f}, Color::white());
    title->setGradient(true);
    title->setGradientTop(Color::rgba(1.0f, 0.95f, 0.55f));
    title->setGradientBottom(Color::rgba(1.0f, 0.62f, 0.12f));
    vt::UIButton* back = W::button(f, "BackBtn", HallArt::kButtonRed, Vec2{186.0f, 292.0f}, Vec2{56.0f, 56.0f});
    W::label(&back->gameObject(), "X", "X", 26, Vec2{0.0f}, kText);
    W::pressEffect(&back->gameObject(), Vec2{70.0f, 70.0f});
    // Five packs, the larger ones with adverts removed too.
    for (int k = 0; k < 5; ++k) {
        // Rows are 88 apart and 78 high, which leaves gaps of 10. Centres run 190, 102, 14, -74,
        // -162, so the last row ends at -201, clear of the free button's top edge at -226.
        const float y = 190.0f - 88.0f * static_cast<float>(k);
        vt::UIButton* b = W::button(f, "BuyBtn0" + std::to_string(k + 1), k == 4 ? HallArt::kButtonGold : HallArt::kButtonOrange,
                                    Vec2{0.0f, y}, Vec2{390.0f, 78.0f});
        GameObject* o = &b->gameObject();
        const int stack = k + 1;
        // One icon for the first pack, two for the second, three from the third on. Each lies 6
        // right, 7 up and one depth higher than the one before, so the stack fans out with the
        // last on top.
        for (int s = 0; s < std::min(stack, 3); ++s) {
            W::sprite(o, "Icon" + std::to_string(s), "InGame_Ticket", Vec2{-156.0f + 6.0f * static_cast<float>(s), -6.0f + 7.0f * static_cast<float>(s)},
                      Vec2{46.0f, 46.0f}, W::kTextDepth + s)->setSliced(false);
        }
        // Gold on the orange packs; on the gold face of the largest the figure turns light, with a
        // heavier outline, and its line beneath dark, so both still stand out.
        const bool gold = k == 4;
        vt::UILabel* amount = W::label(o, "Tickets", "0", 26, Vec2{-60.0f, 8.0f}, gold ? kText : HallArt::kGold);
        amount->setEffect(vt::UILabelEffect::Outline, kOutline, gold ? Vec2{2.0f, 2.0f} : Vec2{1.5f, 1.5f});
        vt::UILabel* unit = W::label(o, "Unit", k > 0 ? "tickets  +  no adverts" : "tickets", 14, Vec2{-60.0f, -18.0f},
                                     gold ? HallArt::hex(0x4A1E02) : kText);
        if (gold) unit->setEffect(vt::UILabelEffect::Shadow, Color::rgba(1.0f, 0.95f, 0.7f, 0.6f), Vec2{1.0f, -1.0f});
        W::sprite(o, "PriceBack", HallArt::kPill, Vec2{126.0f, 0.0f}, Vec2{112.0f, 44.0f}, W::kTextDepth);
        // Price labels count from 0 while the buttons count from 1: "BuyBtn03" holds "Price_2".
        W::label(o, "Price_" + std::to_string(k), "Loading", 20, Vec2{126.0f, 0.0f}, Color::white(), W::kTextDepth + 2);
    }
    vt::UIButton* free = W::button(f, "FreeBtn", HallArt::kButtonPurple, Vec2{0.0f, -262.0f}, Vec2{390.0f, 72.0f});
    W::sprite(&free->gameObject(), "Icon", ShopArt::kVideo, Vec2{-150.0f, 0.0f}, Vec2{44.0f, 33.0f}, W::kTextDepth);
    W::label(&free->gameObject(), "Caption", "FREE TICKETS FOR A VIDEO", 19, Vec2{16.0f, 0.0f}, kText);
    window->setActive(false);
}
