#include "game/hall/ShopBallItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallShopController.h"
#include "game/hall/ShopCaptions.h"

namespace {

constexpr int kFirstPackageBall = 26;

}  // namespace

void ShopBallItem::Awake() {
    ShopListItem::Awake();
    Skin = GameUtility::FindDeepChild<vt::UISprite>(&gameObject(), "Skin");
}

void ShopBallItem::RefreshSelf(int index) {
    if (index < 0 || index >= GameDate::ballSkinCount) return;
    // 1.-2. The skin's bonus and the captions.
    ItemIndex = index;
    ShowBonusAndCaptions(ShopCaptions::ballBonus(index));
    // 3. The picture.
    if (Skin) Skin->setSpriteName("Shop_Ball_" + std::to_string(index + 1));
    // 4. The price.
    const bool packageBall = index >= kFirstPackageBall;
    if (Price) Price->setText(packageBall ? std::string() : std::to_string(GameDate::ballSkinPrice[static_cast<std::size_t>(index)]));
    // 5.-6. Locked: only the Buy button, package balls with no price of their own; owned: equip it,
    // or see it is equipped.
    ShowOwnership(GameDate::ballLock[static_cast<std::size_t>(index)], GameDate::ballTexture == index, !packageBall);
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
