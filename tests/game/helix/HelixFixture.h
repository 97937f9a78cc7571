#pragma once
// The real game booted headless into "Scene_Helix", with helpers that turn the tower as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/helix/Helix_BallController.h"
#include "game/helix/Helix_GameController.h"
#include "game/helix/Helix_PoolManager.h"
#include "game/helix/Helix_RootManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HelixLayout.h"
#include "tests/game/GameSceneFixture.h"

namespace helix_test {

class HelixFixture : public vt::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        errorsBefore = vt::Log::errors().size();
    }
    void TearDown() override { vt::Prefs::close(); }

    // Boots straight into the helix scene at `level` and waits for the round to be in play.
    void startHelix(int level = 1) {
        boot("Scene_Helix", [level] { GameDate::helixModeCurrentLevel = level; });
        ASSERT_NE(Helix_GameController::instance, nullptr);
        ASSERT_TRUE(driver.stepUntil([] { return GameState::state == GameState::State::InGame; }, 60));
    }

    Helix_GameController& round() { return *Helix_GameController::instance; }
    Helix_RootManager& tower() { return *Helix_RootManager::instance; }
    Helix_BallController& ball() { return *Helix_BallController::instance; }

    // Builds this level text in place of the level's own and starts the round on it.
    void playText(const std::string& text) {
        round().Reset();
        Helix_PoolManager::instance->Reset();
        tower().InitLevelData(text);
    }

    // A horizontal drag across `fraction` of the screen's width, over `frames` frames.
    void drag(float fraction, int frames = 4) {
        const float w = static_cast<float>(vt::Screen::width());
        const float y = static_cast<float>(vt::Screen::height()) * 0.4f;
        const float x0 = w * 0.5f - w * fraction * 0.5f;
        driver.touchBegan(0, {x0, y});
        driver.step();
        for (int i = 1; i <= frames; ++i) {
            const vt::Vec2 at{x0 + w * fraction * static_cast<float>(i) / static_cast<float>(frames), y};
            if (i == frames) {
                driver.touchEnded(0, at);
            } else {
                driver.touchMoved(0, at);
            }
            driver.step();
        }
    }

    std::size_t newErrors() const { return vt::Log::errors().size() - errorsBefore; }

    std::size_t errorsBefore = 0;
};

}  // namespace helix_test
