#pragma once
// The real game booted headless toward one scene, on a fresh profile with a recording store host: the
// base of the fixtures that play a mode through the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/RunReport.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/GameScenes.h"

namespace vt::testing {

class GameSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::close();
        Prefs::DeleteAll();
        GameDate::resetToDefaults();
        RunReport::clear();
        Application::setPlatform(RuntimePlatform::LinuxDesktop);
        Resources::setAssetsDir(VANTREL_ASSETS);
        host = static_cast<RecordingHost*>(&NativeHost::install(engine, std::make_unique<RecordingHost>()));
    }

    // Loads the boot scene, which goes on to `scene`, and steps until that is active. `beforeScene`
    // runs every frame until then, after the boot has read the profile (where a test sets what the
    // profile should hold).
    void boot(const std::string& scene, const std::function<void()>& beforeScene = {}) {
        registerGameScenes(engine, scene);
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(driver.stepUntil([&] {
            if (engine.activeSceneName() == scene) return true;
            if (beforeScene) beforeScene();
            return false;
        }, 60 * 10));
    }

    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;
};

}  // namespace vt::testing
