#pragma once
// One of the eight items of the shop's scene list: the scene's picture, its bonus, its price (or the
// store's for scenes 6 and 7) or the buttons that buy, equip or show it as equipped.
#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace vt

class ShopSceneItem final : public vt::Behaviour {
public:
    int ItemIndex = 0;
    vt::GameObject* Tickets = nullptr;
    vt::UILabel* Price = nullptr;
    vt::UILabel* Cost = nullptr;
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
    vt::UISprite* Picture = nullptr;

    void RefreshSelf(int index);
    void BuyBtnClick();
    void EquipBtnClick();
    void ToBigBtnClick();

protected:
    void Awake() override;
};
