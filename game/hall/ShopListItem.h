#pragma once
// What the items of the shop's ball and scene lists share: the bonus line, the ticket price and the
// Buy / Equip / Equipped buttons with their captions. Each list's item fills in its own picture and
// price and says what its buttons do.
#include <string>

#include "engine/core/Behaviour.h"

namespace vt {
class Component;
class GameObject;
class UIButton;
class UILabel;
}  // namespace vt

class ShopListItem : public vt::Behaviour {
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

    virtual void RefreshSelf(int index) = 0;
    virtual void BuyBtnClick() = 0;
    virtual void EquipBtnClick() = 0;
    virtual void ToBigBtnClick() = 0;

protected:
    // Finds the shared widgets below the item and wires its buttons.
    void Awake() override;
    // The bonus line (hidden when there is none) and the buttons' captions.
    void ShowBonusAndCaptions(const std::string& bonus);
    // Locked: the Buy button, with the ticket price when `ticketPrice`; owned: Equip, or Equipped.
    void ShowOwnership(bool locked, bool equipped, bool ticketPrice);

    static void show(vt::GameObject* o, bool on);
    static vt::GameObject* of(vt::Component* c);
};
