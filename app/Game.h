#pragma once
// What the executable needs from the game: its scenes, bots and host, and the scene it boots into.
#include <string>

#include "app/Options.h"

namespace vt {
class Engine;
}

namespace vt::app {

// Registers every scene builder and bot plan; `options` carries --scene, --host and --expert.
void registerGame(Engine& engine, const Options& options);
// The first scene of the game.
std::string bootScene();

}  // namespace vt::app
