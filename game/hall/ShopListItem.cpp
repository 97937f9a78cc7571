/*
 * Awake finds the widgets of one list item, and the refresh helpers then show or hide them. A
 * derived item passes its bonus to ShowBonusAndCaptions and its lock state to ShowOwnership, while
 * clicks travel the other way, from the buttons to the derived class's click methods. A widget
 * that was not found stays null, and show steps over it.
 */
#include "game/hall/ShopListItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/ShopCaptions.h"

void ShopListItem::show(vt::GameObject* o, bool on) {
    // setActive is called only on a real change, so repeated refreshes do not toggle objects
    // already in the right state.
    if (o && o->activeSelf() != on) o->setActive(on);
}

vt::GameObject* ShopListItem::of(vt::Component* c) { return c ? &c->gameObject() : nullptr; }

void ShopListItem::Awake() {
    vt::GameObject* self = &gameObject();
    using G = GameUtility;
    Tickets = G::FindDeepChild(self, "Ticket");
    Price = G::FindDeepChild<vt::UILabel>(self, "Price");
    ToBigBtn = G::FindDeepChild<vt::UIButton>(self, "ToBigBtn");
    BuyBtn = G::FindDeepChild<vt::UIButton>(self, "BuyBtn");
    EquipBtn = G::FindDeepChild<vt::UIButton>(self, "EquipBtn");
    EquippedBtn = G::FindDeepChild(self, "Equipped");
    if (BuyBtn) {
        // The labels are called "E" and "C" under each of the three buttons, so the search must
        // start at the button, not at the item.
        BuyBtn_E = G::FindDeepChild<vt::UILabel>(of(BuyBtn), "E");
        BuyBtn_C = G::FindDeepChild<vt::UILabel>(of(BuyBtn), "C");
        BuyBtn->addOnClick([this] { BuyBtnClick(); });
    }
    if (EquipBtn) {
        EquipBtn_E = G::FindDeepChild<vt::UILabel>(of(EquipBtn), "E");
        EquipBtn_C = G::FindDeepChild<vt::UILabel>(of(EquipBtn), "C");
        EquipBtn->addOnClick([this] { EquipBtnClick(); });
    }
    if (EquippedBtn) {
        EquippedBtn_E = G::FindDeepChild<vt::UILabel>(EquippedBtn, "E");
        EquippedBtn_C = G::FindDeepChild<vt::UILabel>(EquippedBtn, "C");
    }
    if (ToBigBtn) ToBigBtn->addOnClick([this] { ToBigBtnClick(); });
    Buff = G::FindDeepChild(self, "Buff");
    BuffPercentInfo = G::FindDeepChild<vt::UILabel>(self, "percent");
}

void ShopListItem::ShowBonusAndCaptions(const std::string& bonus) {
    if (BuffPercentInfo) BuffPercentInfo->setText(bonus);
    show(Buff, !bonus.empty());
    ShopCaptions::fill(BuyBtn_E, BuyBtn_C, ShopCaptions::kBuyRow);
    ShopCaptions::fill(EquipBtn_E, EquipBtn_C, ShopCaptions::kEquipRow);
    ShopCaptions::fill(EquippedBtn_E, EquippedBtn_C, ShopCaptions::kEquippedRow);
}

// At most one of the three buttons is on. Locked wins over equipped, so a locked item shows Buy
// whatever `equipped` says.
void ShopListItem::ShowOwnership(bool locked, bool equipped, bool ticketPrice) {
    show(Tickets, locked && ticketPrice);
    show(of(Price), locked && ticketPrice);
    show(of(BuyBtn), locked);
    show(of(EquipBtn), !locked && !equipped);
    show(EquippedBtn, !locked && equipped);
}
