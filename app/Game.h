#pragma once
// What the executable needs from the game: its scenes, bots and host, and the scene it boots into.
#include <string>
#include <vector>

#include "app/Options.h"

namespace vt {
class Engine;
}

namespace vt::app {

// Registers every scene builder and bot plan; `options` carries --scene, --host and --expert.
void registerGame(Engine& engine, const Options& options);
// Registers every bot plan (--autoplay); --expert makes the lane bots drag as experts.
void registerBots(bool expert);
// The scenes a run may start in (--scene), sorted: every registered scene but the boot.
std::vector<std::string> startScenes();
// The first scene of the game.
std::string bootScene();

}  // namespace vt::app
