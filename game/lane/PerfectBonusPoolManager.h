#pragma once
// The "perfect bonus" pop-up. Its pool is emptied with the others at round start; nothing in the lane shows it yet.
#include "game/lane/PopupPoolManager.h"

class PerfectBonusPoolManager final : public PopupPoolManager {
public:
    static PerfectBonusPoolManager* instance;
    static constexpr float DELAY = 1.0f;

    PerfectBonusPoolManager() : PopupPoolManager("PerfectBonus", "InGame_Show_PerfectBonus_E", DELAY) {}

    vt::GameObject* InitEffect();
    // Takes every pop-up back at once; their timers never fire.
    void Retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
