#pragma once
// One button of the crazy-level chooser. Its object is named with a four-character prefix followed by
// the level's 0-based index ("Lvl_0" .. "Lvl_254"); each time it becomes active it shows whether the
// level is locked (no press, the grey tile) or open, and whether it is finished (a star).
#include <string_view>

#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
class UIBoxCollider;
class UIButton;
class UILabel;
class UISprite;
}  // namespace vt

class ChooseLevelItem final : public vt::Behaviour {
public:
    static constexpr std::string_view kNamePrefix = "Lvl_";

    vt::UIButton* LevelBtn = nullptr;
    vt::UILabel* currentLevel = nullptr;  // "count"
    vt::UIBoxCollider* _boxC = nullptr;
    vt::UISprite* _us = nullptr;
    vt::GameObject* finishedMark = nullptr;  // "finished"
    vt::GameObject* lockMark = nullptr;      // "lock"
    int currentIndex = 0;

    void LevelBtnClick();
    // Shows the level's lock and finish state from the profile.
    void refresh();

protected:
    void Awake() override;
    void OnEnable() override;
};
