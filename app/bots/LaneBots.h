#pragma once
// Registers the lane's autoplay plans ("classic[:retry|:double]", "crazy:N", "crazy-run:K", "pause-settings",
// "lane-sweep") with the bot registry.
class LaneBots {
public:
    static void registerAll(bool expert);
};
