/*
 * Adds the picture and the store price to the shared list item and sends its clicks to
 * HallShopController with the stored ItemIndex. RefreshSelf must run after Awake has found the
 * widgets, and again whenever locks, the equipped scene or the prices change. Clicks do nothing
 * while there is no controller.
 */
#include "game/hall/ShopSceneItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallShopController.h"
#include "game/hall/ShopCaptions.h"

namespace {

constexpr int kFirstStoreScene = 6;

}  // namespace

void ShopSceneItem::Awake() {
    // The override replaces the base version, so without this call the shared widgets stay null
    // and the buttons unwired.
    ShopListItem::Awake();
    vt::GameObject* self = &gameObject();
    Cost = GameUtility::FindDeepChild<vt::UILabel>(self, "Cost");
    Picture = GameUtility::FindDeepChild<vt::UISprite>(self, "Picture");
}

void ShopSceneItem::RefreshSelf(int index) {
    if (index < 0 || index >= GameDate::sceneSkinCount) return;
    ItemIndex = index;
    ShowBonusAndCaptions(ShopCaptions::sceneBonus(index));
    // Sprite names count from 1: index 0 shows Shop_Scene_01.
    if (Picture) Picture->setSpriteName("Shop_Scene_0" + std::to_string(index + 1));
    const bool fromStore = index >= kFirstStoreScene;
    if (fromStore && Cost) {
        // The price fields count from 1 too, so index 6 reads scenePackage7Price.
        const std::string& price = index == kFirstStoreScene ? GameDate::scenePackage7Price : GameDate::scenePackage8Price;
        Cost->setText(price.empty() ? std::string("Loading") : price);
    }
    if (Price) Price->setText(std::to_string(GameDate::sceneSkinPrice[static_cast<std::size_t>(index)]));
    // A store scene shows the store's price instead of tickets.
    const bool locked = GameDate::sceneLock[static_cast<std::size_t>(index)];
    ShowOwnership(locked, GameDate::sceneTexture == index, !fromStore);
    // ShowOwnership does not know Cost, so it is switched here.
    show(of(Cost), locked && fromStore);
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
