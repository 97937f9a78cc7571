#include "app/Game.h"

#include "engine/core/Engine.h"
#include "app/bots/BridgeBots.h"
#include "app/bots/EconomyBot.h"
#include "app/bots/HelixBots.h"
#include "app/bots/HallBots.h"
#include "app/bots/KeyPadBot.h"
#include "app/bots/LaneBots.h"
#include "engine/prefs/PrefsStore.h"
#include "game/foundation/GameDate.h"
#include "game/native/NativeHostSetup.h"
#include "game/scenes/GameScenes.h"

namespace vt::app {

void registerGame(Engine& engine, const Options& options) {
    // A replay carries the host's answers; the host then only stands in for the phone.
    // A replay on a copy of the profile leaves the simulated store's file alone as well.
    const bool replaying = !options.replayFile.empty();
    const std::string hostDir = replaying && !options.replayIntoProfile ? std::string() : options.dataDir;
    NativeHostSetup::install(engine, options.host, hostDir, replaying, options.seed);
    registerGameScenes(engine, options.scene);
    registerBots(options.expert);
    // A change the profile could not keep is told to the player once, in a message box.
    PrefsStore::setWriteFailureListener([](const std::string&) {
        GameDate::internalShowDialoge(
            "Your progress can no longer be saved: the game's data folder is full, missing or cannot be written.");
    });
}

void registerBots(bool expert) {
    LaneBots::registerAll(expert);
    BridgeBots::registerAll();
    HelixBots::registerAll();
    HallBots::registerAll();
    KeyPadBot::registerAll();
    EconomyBot::registerAll();
}

std::vector<std::string> startScenes() {
    // The builders are only registered, never run: a throwaway engine lists them.
    Engine probe;
    registerGameScenes(probe, "");
    std::vector<std::string> names = probe.sceneNames();
    std::erase(names, bootSceneName());
    return names;
}

std::string bootScene() { return bootSceneName(); }

}  // namespace vt::app
