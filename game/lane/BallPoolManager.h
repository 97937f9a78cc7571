#pragma once
// The balls of the round: template 0 the classic ball, 1 the classic ball of ball skins 26 to 28 (a
// second model), 2 and 3 the same for the Pro lane. Each ball handed out is reset to wait at the foot
// of the lane; they stay in play until the next round takes them all back.
#include "game/lane/LanePoolManager.h"

class BallPoolManager final : public LanePoolManager {
public:
    static BallPoolManager* instance;

    vt::GameObject* InitEffect(int index);
    void retry();
    // Takes one ball back before the round ends (a Speedball ball left waiting when the clock ran out).
    void TakeBackBall(vt::GameObject* ball) { TakeBack(ball); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
