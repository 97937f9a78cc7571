#pragma once
// Registers the bridge game's autoplay plans ("bridge", "bridge:sloppy").
class BridgeBots {
public:
    static void registerAll();
};
