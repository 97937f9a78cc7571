/*
 * Spawns a pop-up, sets its count and picture, then schedules its return; when nothing is spawned
 * it returns null and starts no timer.
 */
#include "game/lane/PopupPoolManager.h"

#include "engine/core/GameObject.h"
#include "game/lane/ItemMoveController.h"

using namespace vt;

GameObject* PopupPoolManager::ShowPopup(int count) {
    GameObject* item = SpawnListed(templateName_);
    if (!item) return nullptr;
    if (auto* popup = item->getComponent<ItemMoveController>()) popup->Reset(count, spriteName_);
    TakeBackAfter(item, delay_);
    return item;
}
