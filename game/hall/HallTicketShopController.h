#pragma once
// The hall's ticket shop: five ticket packs sold in the store and free tickets for an advert, opened
// by every "+" and whenever tickets fall short. At every hall start it also copies the prices the
// store has reported and runs the restore pass over the purchases it reports as owned. It lives on
// the hall's root beside MainSceneUIController and hooks itself in.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace vt {
class GameObject;
class UIButton;
class UILabel;
}  // namespace vt
class MainSceneUIController;

class HallTicketShopController final : public vt::Behaviour {
public:
    static inline HallTicketShopController* instance = nullptr;

    static constexpr int kPacks = 5;
    static constexpr float kFadeStep = 0.3f;
    static constexpr float kRestoreDelay = 0.2f;

    vt::GameObject* GameWindow_Consume = nullptr;
    vt::UIButton* ShopGold_CloseBtn = nullptr;
    vt::GameObject* ShopGold_CloseBtnEffect = nullptr;
    std::array<vt::UIButton*, kPacks> ShopGold_BuyBtn{};
    vt::UIButton* ShopGold_FreeBtn = nullptr;
    std::array<vt::UILabel*, kPacks> ShopGold_price{};
    std::array<vt::UILabel*, kPacks> ShopGold_tickets{};

    void ShowShopTickets();
    void HideShopTickets();
    void ShopTickets_BackBtnClick();
    // Pack `pack` (0-4): the store is asked at once.
    void ShopTickets_BuyBtnClick(int pack);
    void ShopTickets_FreeBtnClick();

    // At hall start: the prices reported so far into their fields, then the restore pass.
    static void didRefreshGoogleItemInfoData();
    vt::Coroutine didRestorePurchaseDataResult();
    // Grants made by the last restore pass.
    int restoredLastTime = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void showPrices();
    MainSceneUIController* hall() const;
    vt::Coroutine BackCor();
};
