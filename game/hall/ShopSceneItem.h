#pragma once
// One of the eight items of the shop's scene list: the scene's picture, its bonus, its price (or the
// store's for scenes 6 and 7) or the buttons that buy, equip or show it as equipped.
#include "game/hall/ShopListItem.h"

namespace vt {
class UILabel;
class UISprite;
}  // namespace vt

class ShopSceneItem final : public ShopListItem {
public:
    vt::UILabel* Cost = nullptr;
    vt::UISprite* Picture = nullptr;

    void RefreshSelf(int index) override;
    void BuyBtnClick() override;
    void EquipBtnClick() override;
    void ToBigBtnClick() override;

protected:
    void Awake() override;
};
