#pragma once
// Registers the lane's autoplay plans ("classic", "crazy", "lane-sweep") with the bot registry.
class LaneBots {
public:
    static void registerAll(bool expert);
};
