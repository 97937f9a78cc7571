/*
 * Fills in a reward pop-up's picture and count each time it is shown; either part may be absent.
 */
#include "game/lane/ItemMoveController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameUtility.h"

using namespace vt;

void ItemMoveController::Awake() {
    // A reference that is already set is kept; the search only fills gaps.
    if (!count) count = GameUtility::FindDeepChild<UILabel>(&gameObject(), "count");
    if (!_itemSprite) _itemSprite = gameObject().getComponentInChildren<UISprite>(true);
}

void ItemMoveController::Reset(int num, const std::string& _sName) {
    if (_itemSprite) _itemSprite->setSpriteName(_sName);
    // Place and scale are put back because a reused item may still carry earlier changes.
    transform().setLocalPosition(Vec3{0.0f});
    transform().setLocalScale(Vec3{1.0f});
    if (count) count->setText(std::to_string(num));
}
