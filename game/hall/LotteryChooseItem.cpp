/*
 * Fills a recycled prize view for whichever index it is given, and turns a press into a saved
 * choice followed by a refresh of the lottery. The view remembers its last index, which both a
 * later refresh and a press use.
 */
#include "game/hall/LotteryChooseItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/LotteryDraw.h"
#include "game/hall/MainSceneUIController.h"

namespace {

void show(vt::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

// Picture names count from 1: prize 37 is "Shop_Ball_38", while 38, the first scene, is
// "Shop_Scene_01".
std::string LotteryChooseItem::spriteOf(int index) {
    if (index >= GameDate::ballSkinCount) return "Shop_Scene_0" + std::to_string(index - GameDate::ballSkinCount + 1);
    return "Shop_Ball_" + std::to_string(index + 1);
}

void LotteryChooseItem::RefreshSelf(int index, int chooseIndex) {
    // An index out of range leaves the view as it was, its remembered index included.
    if (index < 0 || index >= GameDate::lotteryChoiceCount) return;
    // 1. The first time: the view's parts and its button.
    if (_workOnce) {
        // Views are refilled many times, but the lookups and the click handler are needed once.
        _workOnce = false;
        vt::GameObject* self = &gameObject();
        _skin = GameUtility::FindDeepChild<vt::UISprite>(self, "Skin");
        _ownedFlag = GameUtility::FindDeepChild(self, "Owned");
        _choosed = GameUtility::FindDeepChild(self, "Choosed");
        _light = GameUtility::FindDeepChild(self, "Light");
        _selfBtn = self->getComponent<vt::UIButton>();
        if (_selfBtn) _selfBtn->addOnClick([this] { ChooseClick(); });
    }
    _currentIndex = index;
    // 2-3. The picture, owned or not, and the light on store-only skins.
    if (_skin) _skin->setSpriteName(spriteOf(index));
    show(_ownedFlag, LotteryDraw::prizeOwned(index));
    // Covers balls 26-37 and prizes 44 and 45, which are scenes 6 and 7 (44 - 38 = 6).
    const bool storeOnly = index >= 44 || (index >= 26 && index < GameDate::ballSkinCount);
    show(_light, storeOnly);
    // 4.
    show(_choosed, index == chooseIndex);
}

void LotteryChooseItem::RefrshCurrent() { RefreshSelf(_currentIndex, GameDate::LotteryChoosedIndex); }

void LotteryChooseItem::ChooseClick() {
    // Copies the index at the press, and saves it before the refresh so that the lottery redraws
    // with the new prize.
    auto choose = [index = _currentIndex] {
        GameDate::saveLotteryChoosedItemIndex(index);
        if (HallLotteryController* lottery = HallLotteryController::instance) lottery->RefreshLotteryItem();
    };
    if (MainSceneUIController* hall = MainSceneUIController::instance) {
        hall->Press(nullptr, choose, {.when = InGameWindowPattern::When::Now});
    } else {
        choose();
    }
}
