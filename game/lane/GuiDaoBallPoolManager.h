#pragma once
// The balls lying on the Pro lane's return rail, showing the waiting supply: laid at the rail's start
// with a random turn, the oldest taken away at each launch.
#include "game/lane/LanePoolManager.h"

class GuiDaoBallPoolManager final : public LanePoolManager {
public:
    static GuiDaoBallPoolManager* instance;

    vt::GameObject* InitEffect(int index);
    // Takes the oldest rail ball away, if any.
    void WaitToHideTheFirstOne();
    void Retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
