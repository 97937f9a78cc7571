#pragma once
// The "on fire" pop-up when the fire streak starts.
#include "game/lane/PopupPoolManager.h"

class OnFirePoolManager final : public PopupPoolManager {
public:
    static OnFirePoolManager* instance;
    static constexpr float DELAY = 1.5f;

    OnFirePoolManager() : PopupPoolManager("OnFire", "InGame_Show_OnFire_E", DELAY) {}

    vt::GameObject* InitEffect();
    // Takes every pop-up back at once; their timers never fire.
    void Retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
