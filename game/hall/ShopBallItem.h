#pragma once
// One of the six recycled views of the shop's ball list: the skin's picture, its bonus, price or the
// buttons that buy, equip or show it as equipped. Package balls (26-37) open their package.
#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace vt

class ShopBallItem final : public vt::Behaviour {
public:
    int ItemIndex = 0;
    vt::GameObject* Tickets = nullptr;
    vt::UILabel* Price = nullptr;
    vt::UIButton* ToBigBtn = nullptr;
    vt::UIButton* BuyBtn = nullptr;
    vt::UILabel* BuyBtn_E = nullptr;
    vt::UILabel* BuyBtn_C = nullptr;
    vt::UIButton* EquipBtn = nullptr;
    vt::UILabel* EquipBtn_E = nullptr;
    vt::UILabel* EquipBtn_C = nullptr;
    vt::GameObject* EquippedBtn = nullptr;
    vt::UILabel* EquippedBtn_E = nullptr;
    vt::UILabel* EquippedBtn_C = nullptr;
    vt::GameObject* Buff = nullptr;
    vt::UILabel* BuffPercentInfo = nullptr;
    vt::UISprite* Skin = nullptr;

    void RefreshSelf(int index);
    void RefrshCurrent() { RefreshSelf(ItemIndex); }
    void BuyBtnClick();
    void EquipBtnClick();
    void ToBigBtnClick();

protected:
    void Awake() override;
};
