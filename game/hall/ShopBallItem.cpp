#include "game/hall/ShopBallItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallShopController.h"
#include "game/hall/ShopCaptions.h"

namespace {

constexpr int kFirstPackageBall = 26;

void show(vt::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
vt::GameObject* of(vt::Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

void ShopBallItem::Awake() {
    vt::GameObject* self = &gameObject();
    using G = GameUtility;
    Tickets = G::FindDeepChild(self, "Ticket");
    Price = G::FindDeepChild<vt::UILabel>(self, "Price");
    ToBigBtn = G::FindDeepChild<vt::UIButton>(self, "ToBigBtn");
    BuyBtn = G::FindDeepChild<vt::UIButton>(self, "BuyBtn");
    EquipBtn = G::FindDeepChild<vt::UIButton>(self, "EquipBtn");
    EquippedBtn = G::FindDeepChild(self, "Equipped");
    if (BuyBtn) {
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
    Skin = G::FindDeepChild<vt::UISprite>(self, "Skin");
}

void ShopBallItem::RefreshSelf(int index) {
    if (index < 0 || index >= GameDate::ballSkinCount) return;
    // 1. The skin and its bonus.
    ItemIndex = index;
    const std::string bonus = ShopCaptions::ballBonus(index);
    if (BuffPercentInfo) BuffPercentInfo->setText(bonus);
    show(Buff, !bonus.empty());
    // 2. Captions.
    ShopCaptions::fill(BuyBtn_E, BuyBtn_C, ShopCaptions::kBuyRow);
    ShopCaptions::fill(EquipBtn_E, EquipBtn_C, ShopCaptions::kEquipRow);
    ShopCaptions::fill(EquippedBtn_E, EquippedBtn_C, ShopCaptions::kEquippedRow);
    // 3. The picture.
    if (Skin) Skin->setSpriteName("Shop_Ball_" + std::to_string(index + 1));
    // 4. The price.
    const bool packageBall = index >= kFirstPackageBall;
    if (Price) Price->setText(packageBall ? std::string() : std::to_string(GameDate::ballSkinPrice[static_cast<std::size_t>(index)]));
    const bool locked = GameDate::ballLock[static_cast<std::size_t>(index)];
    if (locked) {
        // 5. Only the Buy button; package balls show no price of their own.
        show(Tickets, !packageBall);
        show(of(Price), !packageBall);
        show(of(BuyBtn), true);
        show(of(EquipBtn), false);
        show(EquippedBtn, false);
    } else {
        // 6. Owned: equip it, or see it is equipped.
        const bool equipped = GameDate::ballTexture == index;
        show(Tickets, false);
        show(of(Price), false);
        show(of(BuyBtn), false);
        show(of(EquipBtn), !equipped);
        show(EquippedBtn, equipped);
    }
}

void ShopBallItem::BuyBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->Shop_BuyBallItemBuyClick(ItemIndex);
}

void ShopBallItem::EquipBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->equipBall(ItemIndex);
}

void ShopBallItem::ToBigBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->Shop_ShowBallBig(ItemIndex);
}
