#pragma once
// Registers the hall's autoplay plans ("tour", "hall:classic", "hall:crazy:N", "hall:bridge",
// "hall:helix") with the bot registry.
class HallBots {
public:
    static void registerAll();
};
