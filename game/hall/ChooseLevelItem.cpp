/*
 * Turns one button of the level chooser into a view of one level. Awake finds the widgets and
 * reads the level index from the object's name; refresh then redraws the tile from the profile's
 * lock arrays whenever the object is enabled. A press passes the index to the hall controller,
 * which decides what happens.
 */
#include "game/hall/ChooseLevelItem.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/MainSceneUIController.h"

namespace {
constexpr std::string_view kNormal = "LevelChoose_LevelBtn_Normal";
constexpr std::string_view kClick = "LevelChoose_LevelBtn_Click";
constexpr std::string_view kDisable = "LevelChoose_LevelBtn_Disable";
}  // namespace

void ChooseLevelItem::Awake() {
    vt::GameObject& self = gameObject();
    vt::GameObject* button = GameUtility::FindDeepChild(&self, "LevelBtn");
    if (button) {
        LevelBtn = button->getComponent<vt::UIButton>();
        _boxC = button->getComponent<vt::UIBoxCollider>();
        _us = button->getComponent<vt::UISprite>();
    }
    currentLevel = GameUtility::FindDeepChild<vt::UILabel>(&self, "count");
    finishedMark = GameUtility::FindDeepChild(&self, "finished");
    lockMark = GameUtility::FindDeepChild(&self, "lock");
    // The index is the name with its four-character prefix removed.
    const std::string& name = self.name();
    // For "Lvl_12" this leaves "12", index 12, shown as 13. The prefix is cut by length and its
    // letters are not compared.
    const std::string_view digits = name.size() > 4 ? std::string_view(name).substr(4) : std::string_view();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), currentIndex);
    // Rejects a name with no digits, trailing characters such as "Lvl_7b", a negative number and
    // an index past the last level. refresh uses the index on the lock arrays unchecked, so it
    // must be in range from here on.
    if (error != std::errc{} || end != digits.data() + digits.size() || currentIndex < 0 ||
        currentIndex >= GameDate::crazyModeLevelCount) {
        vt::Log::errorf("Level chooser: \"%s\" names no level; it stands for level 1", name.c_str());
        currentIndex = 0;
    }
    if (currentLevel) currentLevel->setText(std::to_string(currentIndex + 1));
    if (LevelBtn) LevelBtn->addOnClick([this] { LevelBtnClick(); });
}

void ChooseLevelItem::OnEnable() { refresh(); }

void ChooseLevelItem::refresh() {
    const auto i = static_cast<std::size_t>(currentIndex);
    const bool locked = GameDate::crazyModeLevelLock[i];
    // Switching the collider off is what stops presses on a locked level; the sprites only show
    // it.
    if (_boxC) _boxC->setEnabled(!locked);
    if (_us) _us->setSpriteName(std::string(locked ? kDisable : kNormal));
    if (LevelBtn) {
        LevelBtn->setNormalSprite(std::string(locked ? kDisable : kNormal));
        LevelBtn->setPressedSprite(std::string(locked ? kDisable : kClick));
    }
    if (currentLevel) currentLevel->setAlpha(locked ? 0.45f : 1.0f);
    if (lockMark) lockMark->setActive(locked);
    // The finish array is inverted: false means the level is finished.
    if (finishedMark) finishedMark->setActive(!GameDate::crazyModeLevelFinishLock[i]);
}

void ChooseLevelItem::LevelBtnClick() {
    if (MainSceneUIController::instance) MainSceneUIController::instance->LevelChoose_LevelItemClick(currentIndex);
}
