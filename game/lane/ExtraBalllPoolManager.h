#pragma once
// The "extra ball" pop-up of a flashing ball hole.
#include "game/lane/PopupPoolManager.h"

class ExtraBalllPoolManager final : public PopupPoolManager {
public:
    static ExtraBalllPoolManager* instance;
    static constexpr float DELAY = 1.0f;

    ExtraBalllPoolManager() : PopupPoolManager("ExtraBall", "InGame_Show_ExtraBall_E", DELAY) {}

    vt::GameObject* InitEffect();
    // Takes every pop-up back at once; their timers never fire.
    void retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
