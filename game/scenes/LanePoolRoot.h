#pragma once
// The long-lived pool root of the lane ("AllSpawnPoolRoot", made by the boot scene): a pool per
// manager, each with its templates — the balls, the rail balls of the Pro lane, the bursts over the
// holes and the reward pop-ups, which sit on a UI root of their own so they show over any lane scene.
#include "engine/core/Prefab.h"

class LanePoolRoot {
public:
    static constexpr int kBallPreload = 14;  // a round of 9 balls plus upgrades and extra balls

    static vt::Prefab poolRoot();

    // The templates, one by one.
    static vt::Prefab classicBall(bool secondModel);
    static vt::Prefab proBall(bool secondModel);
    static vt::Prefab railBall(bool secondModel);
    static vt::Prefab holeBurst(int hole, bool pro);
    static vt::Prefab popup(const char* name, const char* text, vt::Color color, bool withCount);
};
