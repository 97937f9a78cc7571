/*
 * Builds the shop, lottery and ticket shop windows under the UI root before adding the three
 * controllers to the hall object, so every window a controller looks up already exists when that
 * controller is added.
 */
#include "game/scenes/HallEconomyWindows.h"

#include "engine/core/GameObject.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/HallShopController.h"
#include "game/hall/HallTicketShopController.h"
#include "game/scenes/HallLotteryBuilder.h"
#include "game/scenes/HallShopBuilder.h"
#include "game/scenes/HallTicketShopBuilder.h"

void HallEconomyWindows::build(vt::GameObject* hall, vt::GameObject* ui) {
    HallShopBuilder::buildShop(ui);
    HallShopBuilder::buildDialogs(ui);
    HallLotteryBuilder::build(ui);
    HallTicketShopBuilder::build(ui);
    hall->addComponent<HallLotteryController>();
    hall->addComponent<HallShopController>();
    hall->addComponent<HallTicketShopController>();
}
