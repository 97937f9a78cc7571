#pragma once
// Registers the helix autoplay plan ("helix:N", N the level from 1 to 100) with the bot registry.
class HelixBots {
public:
    static void registerAll();
};
