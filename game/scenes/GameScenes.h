#pragma once
// Registers every scene of the game with the engine. The boot scene makes the long-lived objects,
// reads the profile and loads `startScene` ("Scene_Hall" when empty).
#include <string>

namespace vt {
class Engine;
}

// The name of the scene the engine starts with.
std::string bootSceneName();

// An unknown `startScene` is logged and the boot loads the hall instead.
void registerGameScenes(vt::Engine& engine, std::string startScene);
