#include <memory>

#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// Until the game's boot scene exists, an empty scene with one camera runs.
namespace vt::app {

void registerGame(Engine& engine, const Options&) {
    engine.registerScene("Scene_Empty", [](SceneBuild& build) {
        build.step([] { GameObject::create("Main Camera")->setTag("MainCamera"); });
    });
}

std::string bootScene() { return "Scene_Empty"; }

}  // namespace vt::app
