#pragma once
// The "+points" pop-ups of broken floors, under the overlay's score; each lives 1 s.
#include "game/lane/LanePoolManager.h"

class Helix_ScoreGetItemPoolManager final : public LanePoolManager {
public:
    static Helix_ScoreGetItemPoolManager* instance;
    static constexpr float kLifetime = 1.0f;

    vt::GameObject* InitEffect(int scoreGet);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
