/*
 * Registers the playable scenes under their names, settles which of them the boot leads to, and
 * registers the boot scene last with that choice bound in.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/SceneNames.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/HallScene.h"
#include "game/scenes/HelixSceneBuilder.h"
#include "game/scenes/LaneSceneBuilder.h"
#include "game/scenes/ProLaneSceneBuilder.h"
#include "game/scenes/RollerModeSceneBuilder.h"

std::string bootSceneName() { return std::string(SceneNames::Boot); }

void registerGameScenes(vt::Engine& engine, std::string startScene) {
    engine.registerScene(std::string(SceneNames::Hall), HallScene::build);
    engine.registerScene(std::string(SceneNames::Game), LaneSceneBuilder::build);
    engine.registerScene(std::string(SceneNames::GamePro), ProLaneSceneBuilder::build);
    engine.registerScene(std::string(SceneNames::RollerMode), RollerModeSceneBuilder::build);
    engine.registerScene(std::string(SceneNames::Helix), HelixSceneBuilder::build);

    if (startScene.empty()) startScene = SceneNames::Hall;
    // This test has to follow the registrations above, since hasScene can only find what is
    // already there. The boot scene is refused by name, as it would otherwise be told to load
    // itself.
    if (!engine.hasScene(startScene) || startScene == SceneNames::Boot) {
        vt::Log::errorf("--scene %s: no such scene to start in; the boot loads %s", startScene.c_str(),
                        std::string(SceneNames::Hall).c_str());
        startScene = SceneNames::Hall;
    }
    // Registered once startScene is final, because the lambda keeps a copy and a later change to
    // the variable would not reach it.
    engine.registerScene(std::string(SceneNames::Boot),
                         [startScene](vt::SceneBuild& build) { BootScene::build(build, startScene); });
}
