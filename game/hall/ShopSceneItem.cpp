#include "game/hall/ShopSceneItem.h"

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

constexpr int kFirstStoreScene = 6;

void show(vt::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
vt::GameObject* of(vt::Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

void ShopSceneItem::Awake() {
    vt::GameObject* self = &gameObject();
    using G = GameUtility;
    Tickets = G::FindDeepChild(self, "Ticket");
    Price = G::FindDeepChild<vt::UILabel>(self, "Price");
    Cost = G::FindDeepChild<vt::UILabel>(self, "Cost");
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
    Picture = G::FindDeepChild<vt::UISprite>(self, "Picture");
}

void ShopSceneItem::RefreshSelf(int index) {
    if (index < 0 || index >= GameDate::sceneSkinCount) return;
    ItemIndex = index;
    const std::string bonus = ShopCaptions::sceneBonus(index);
    if (BuffPercentInfo) BuffPercentInfo->setText(bonus);
    show(Buff, !bonus.empty());
    ShopCaptions::fill(BuyBtn_E, BuyBtn_C, ShopCaptions::kBuyRow);
    ShopCaptions::fill(EquipBtn_E, EquipBtn_C, ShopCaptions::kEquipRow);
    ShopCaptions::fill(EquippedBtn_E, EquippedBtn_C, ShopCaptions::kEquippedRow);
    if (Picture) Picture->setSpriteName("Shop_Scene_0" + std::to_string(index + 1));
    const bool fromStore = index >= kFirstStoreScene;
    if (fromStore && Cost) {
        const std::string& price = index == kFirstStoreScene ? GameDate::scenePackage7Price : GameDate::scenePackage8Price;
        Cost->setText(price.empty() ? std::string("Loading") : price);
    }
    if (Price) Price->setText(std::to_string(GameDate::sceneSkinPrice[static_cast<std::size_t>(index)]));
    const bool locked = GameDate::sceneLock[static_cast<std::size_t>(index)];
    if (locked) {
        show(Tickets, !fromStore);
        show(of(Price), !fromStore);
        show(of(Cost), fromStore);
        show(of(BuyBtn), true);
        show(of(EquipBtn), false);
        show(EquippedBtn, false);
    } else {
        const bool equipped = GameDate::sceneTexture == index;
        show(Tickets, false);
        show(of(Price), false);
        show(of(Cost), false);
        show(of(BuyBtn), false);
        show(of(EquipBtn), !equipped);
        show(EquippedBtn, equipped);
    }
}

void ShopSceneItem::BuyBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->Shop_BuySceneItemBuyClick(ItemIndex);
}

void ShopSceneItem::EquipBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->equipScene(ItemIndex);
}

void ShopSceneItem::ToBigBtnClick() {
    if (HallShopController* shop = HallShopController::instance) shop->Shop_ShowSceneBig(ItemIndex);
}
