#pragma once
// One of the six recycled views of the shop's ball list: the skin's picture, its bonus, price or the
// buttons that buy, equip or show it as equipped. Package balls (26-37) open their package.
#include "game/hall/ShopListItem.h"

namespace vt {
class UISprite;
}  // namespace vt

class ShopBallItem final : public ShopListItem {
public:
    vt::UISprite* Skin = nullptr;

    void RefreshSelf(int index) override;
    void RefrshCurrent() { RefreshSelf(ItemIndex); }
    void BuyBtnClick() override;
    void EquipBtnClick() override;
    void ToBigBtnClick() override;

protected:
    void Awake() override;
};
