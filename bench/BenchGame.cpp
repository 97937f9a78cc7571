/*
 * Puts preferences and game data back to defaults before the engine member is built, then loads
 * the boot scene, and reads the thread's CPU clock for timing by difference.
 */
#include "bench/BenchGame.h"

#include <ctime>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/GameScenes.h"

BenchGame::FreshProfile::FreshProfile() {
    vt::Prefs::close();
    vt::Prefs::DeleteAll();
    GameDate::resetToDefaults();
}

BenchGame::BenchGame(const char* scene) {
    registerGameScenes(engine, scene);
    engine.loadSceneNow(bootSceneName());
}

double BenchGame::threadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}
