#pragma once
// The "score bonus" pop-up of a flashing bonus hole.
#include "game/lane/PopupPoolManager.h"

class ScoreBonusPoolManager final : public PopupPoolManager {
public:
    static ScoreBonusPoolManager* instance;
    static constexpr float DELAY = 1.0f;

    ScoreBonusPoolManager() : PopupPoolManager("ScoreBonus", "InGame_Show_ScoreBonus_E", DELAY) {}

    vt::GameObject* InitEffect();
    // Takes every pop-up back at once; their timers never fire.
    void retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
