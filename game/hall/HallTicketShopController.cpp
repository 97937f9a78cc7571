/*
 * Wires the ticket window's widgets in Awake and offers its opening to the hall as openTicketShop,
 * trying again in Start if no hall was there yet. Start then copies the known prices and begins
 * the delayed restore pass. Presses go through the hall's guard, which refuses a purchase or video
 * while an earlier one is unanswered; closing and buying also have a path for a window without a
 * hall. Prices are reread from GameDate at each opening, while ticket counts are written once.
 */
#include "game/hall/HallTicketShopController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/hall/HallShopController.h"
#include "game/hall/MainSceneUIController.h"
#include "game/native/AdvertRequests.h"
#include "game/native/StorePurchases.h"

using vt::GameObject;

namespace {

GameObject* of(vt::Component* c) { return c ? &c->gameObject() : nullptr; }

// Holds addresses, not copies, so a price that arrives later is seen at the next opening. There
// must be one entry per pack: raising kPacks alone would leave null pointers here, which
// showPrices dereferences.
const std::string* const kPackPrices[HallTicketShopController::kPacks] = {
    &GameDate::tickets0, &GameDate::tickets1, &GameDate::tickets2, &GameDate::tickets3, &GameDate::tickets4};

// The pack number is itself the row key; a missing table or row gives 0 tickets.
int packTickets(int pack) {
    const auto* center = PrototypeManagerCenter::instance;
    const auto* row = center && center->_pLanguageInfoManager ? center->_pLanguageInfoManager->GetItemByKey(pack) : nullptr;
    return row ? row->GetBuyItemTickets() : 0;
}

}  // namespace

void HallTicketShopController::Awake() {
    instance = this;
    GameWindow_Consume = GameUtility::FindDeepChild(&gameObject(), "GameWindow_Consume");
    if (!GameWindow_Consume) {
        vt::Log::error("Ticket shop: no window \"GameWindow_Consume\" in this hall");
        return;
    }
    GameObject* w = GameWindow_Consume;
    ShopGold_CloseBtn = GameUtility::FindDeepChild<vt::UIButton>(w, "BackBtn");
    ShopGold_CloseBtnEffect = GameUtility::FindDeepChild(of(ShopGold_CloseBtn), "effect");
    if (ShopGold_CloseBtn) ShopGold_CloseBtn->addOnClick([this] { ShopTickets_BackBtnClick(); });
    for (int k = 0; k < kPacks; ++k) {
        // Button names count from 1 and price labels from 0: pack 0 uses "BuyBtn01" and "Price_0".
        // The "Tickets" label has the same name for every pack, so it is looked up under its own
        // button.
        const std::string n = std::to_string(k + 1);
        vt::UIButton* buy = GameUtility::FindDeepChild<vt::UIButton>(w, "BuyBtn0" + n);
        ShopGold_BuyBtn[static_cast<std::size_t>(k)] = buy;
        if (buy) buy->addOnClick([this, k] { ShopTickets_BuyBtnClick(k); });
        ShopGold_price[static_cast<std::size_t>(k)] = GameUtility::FindDeepChild<vt::UILabel>(w, "Price_" + std::to_string(k));
        ShopGold_tickets[static_cast<std::size_t>(k)] = GameUtility::FindDeepChild<vt::UILabel>(of(buy), "Tickets");
    }
    ShopGold_FreeBtn = GameUtility::FindDeepChild<vt::UIButton>(w, "FreeBtn");
    if (ShopGold_FreeBtn) ShopGold_FreeBtn->addOnClick([this] { ShopTickets_FreeBtnClick(); });
    for (int k = 0; k < kPacks; ++k) {
        if (vt::UILabel* t = ShopGold_tickets[static_cast<std::size_t>(k)]) t->setText(std::to_string(packTickets(k)));
    }
    if (MainSceneUIController* h = hall()) h->openTicketShop = [this] { ShowShopTickets(); };
}

void HallTicketShopController::Start() {
    // Covers a hall whose instance was not yet set when Awake ran here; an opener already in place
    // is kept.
    if (MainSceneUIController* h = hall(); h && !h->openTicketShop) h->openTicketShop = [this] { ShowShopTickets(); };
    // The hall's start: it has just asked the store for prices and owned purchases; what arrived
    // before now is used now, the rest at the next start.
    didRefreshGoogleItemInfoData();
    StartCoroutine(didRestorePurchaseDataResult());
}

void HallTicketShopController::OnDestroy() {
    // Another controller may have taken over the instance by now, and its pointer must not be
    // wiped.
    if (instance == this) instance = nullptr;
}

MainSceneUIController* HallTicketShopController::hall() const { return MainSceneUIController::instance; }

void HallTicketShopController::showPrices() {
    for (int k = 0; k < kPacks; ++k) {
        vt::UILabel* label = ShopGold_price[static_cast<std::size_t>(k)];
        const std::string& price = *kPackPrices[k];
        // An empty string means no price has been reported, so the label shows "Loading" until a
        // later opening finds one.
        if (label) label->setText(price.empty() ? std::string("Loading") : price);
    }
}

void HallTicketShopController::ShowShopTickets() {
    GameDate::internalCheckWhetherAdsCacheReady();
    // The labels are filled before the window is shown, so it does not open with the previous
    // opening's prices.
    showPrices();
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(kFadeStep);
    MainSceneUIController* h = hall();
    if (h && h->GameWindow_Black) h->GameWindow_Black->setActive(true);
    if (h) {
        h->ShowWindow(GameWindow_Consume);
    } else if (GameWindow_Consume) {
        GameWindow_Consume->setActive(true);
    }
}

void HallTicketShopController::HideShopTickets() {
    MainSceneUIController* h = hall();
    if (h && h->GameWindow_Black) h->GameWindow_Black->setActive(false);
    if (GameWindow_Consume) GameWindow_Consume->setActive(false);
}

void HallTicketShopController::ShopTickets_BackBtnClick() {
    if (MainSceneUIController* h = hall()) {
        h->Press(ShopGold_CloseBtnEffect, [this] { HideShopTickets(); }, {});
        return;
    }
    // With no hall to run the press, the same click delay is waited out here before closing.
    StartCoroutine(BackCor());
}

vt::Coroutine HallTicketShopController::BackCor() {
    co_await vt::WaitForSeconds{MainSceneUIController::kClickDelay};
    HideShopTickets();
}

void HallTicketShopController::ShopTickets_BuyBtnClick(int pack) {
    if (pack < 0 || pack >= kPacks) return;
    // The product id ends in the pack number counted from 0, unlike the button names, so the last
    // pack ends in 4. The number is captured by value because the press may run this after the
    // handler has returned.
    auto buy = [pack] { GameDate::internalBuyItem("zelkor_tobbinax_ticketsitem_" + std::to_string(pack)); };
    if (MainSceneUIController* h = hall()) {
        h->Press(nullptr, buy, {.asks = HostRequests::Kind::Purchase});
    } else if (!HostRequests::isOpen(HostRequests::Kind::Purchase)) {
        buy();
    }
}

void HallTicketShopController::ShopTickets_FreeBtnClick() {
    if (MainSceneUIController* h = hall()) {
        // Only leads to the hall's advert warning, so without a hall the button does nothing. It
        // names a video request, so an open purchase is not what it is checked against.
        h->Press(nullptr, [h] { h->ShowAdWarningFor({.kind = AdvertKind::Tickets}); }, {.asks = HostRequests::Kind::Video});
    }
}

void HallTicketShopController::didRefreshGoogleItemInfoData() { StorePurchases::copyPrices(); }

vt::Coroutine HallTicketShopController::didRestorePurchaseDataResult() {
    // Gives the store's list of owned purchases a moment (0.2 s) to arrive; if it is still empty,
    // the pass ends and restoredLastTime keeps its value.
    co_await vt::WaitForSeconds{kRestoreDelay};
    vt::Log::infof("restore pass: %zu records", GameDate::purchaseDataList.size());
    if (GameDate::purchaseDataList.empty()) co_return;
    restoredLastTime = StorePurchases::restoreAll();
    if (restoredLastTime > 0) {
        vt::Log::infof("---------  Restored %d purchases  ------", restoredLastTime);
        // Grants can change what is owned, so both lists are redrawn, but only if something was
        // granted and a shop exists.
        if (HallShopController* shop = HallShopController::instance) {
            shop->RefreshShopBall();
            shop->RefreshShopScene();
        }
    }
}
