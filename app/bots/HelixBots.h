#pragma once
// Registers the helix autoplay plans ("helix:N", N the level from 1 to 100, and "helix-run:K", each
// with an optional ":human") with the bot registry.
class HelixBots {
public:
    static void registerAll();
};
