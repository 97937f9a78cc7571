#pragma once
// The real game booted headless into "Scene_Game", with helpers that play it as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "game/lane/GameSceneUIController.h"
#include "game/scenes/GameScenes.h"

namespace lane_test {

class LaneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        vt::Prefs::close();
        vt::Prefs::DeleteAll();
        GameDate::resetToDefaults();
        GameController::ClassicMode = true;
        GameController::CrazyMode = false;
        vt::RunReport::clear();
        vt::Application::setPlatform(vt::RuntimePlatform::LinuxDesktop);
        vt::Resources::setAssetsDir(VANTREL_ASSETS);
        host = static_cast<vt::RecordingHost*>(&vt::NativeHost::install(engine, std::make_unique<vt::RecordingHost>()));
    }

    // Boots, loads the lane and waits until the first round is under way. `beforeLane` runs every frame
    // until the lane is active, after the boot has read the profile (where the hall would set things).
    // `scene` is the lane scene to start in ("Scene_Game" or "Scene_Game_Pro").
    void startLane(const std::function<void()>& beforeLane = {}, const std::string& scene = "Scene_Game") {
        registerGameScenes(engine, scene);
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(driver.stepUntil([&] {
            if (engine.activeSceneName() == scene) return true;
            if (beforeLane) beforeLane();
            return false;
        }, 60 * 10));
        // The profile is read by the boot; tests set what they need after it.
        GameDate::showTutorial = false;
        ASSERT_NE(GameController::instance, nullptr);
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 60 * 3));
    }

    GameController& round() { return *GameController::instance; }
    GameSceneUIController& screen() { return *GameSceneUIController::instance; }
    // A new round as Retry starts it: the round controller, then the screen.
    void restartRound() {
        round().Reset();
        if (GameSceneUIController::instance) screen().Reset();
    }

    // The ball waiting at the foot of the lane, if any.
    BallMoveController* waitingBall() {
        if (!GameController::instance) return nullptr;
        vt::GameObject* latest = round().Latest_vantrel.get();
        if (!latest) return nullptr;
        auto* ball = latest->getComponent<BallMoveController>();
        return ball && ball->ballState == BallMoveController::BALL_STATE_HOLD ? ball : nullptr;
    }
    bool waitForBall(int frames = 60 * 6) {
        return driver.stepUntil([&] { return waitingBall() != nullptr; }, frames);
    }

    // A novice swipe from `from`, rising `rise` pixels and moving `side` pixels sideways over `frames` frames.
    void swipe(vt::Vec2 from, float side, float rise, int frames) {
        driver.touchBegan(0, from);
        driver.step();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            const vt::Vec2 at{from.x + side * t, from.y + rise * t};
            if (i == frames) {
                driver.touchEnded(0, at);
            } else {
                driver.touchMoved(0, at);
            }
            driver.step();
        }
        driver.step();
    }
    // A swipe whose speed on the reference screen is (vx, vz) as the ball measures it.
    void swipeAtSpeed(float vx, float vz, int frames = 6) {
        const float seconds = static_cast<float>(frames) / 60.0f;
        swipe({240.0f, 120.0f}, vx * seconds / BallMoveController::PRESS_X_SENSIVITY,
              vz * seconds / BallMoveController::PRESS_Z_SENSIVITY, frames);
    }

    // The next ball to launch, starting a new round when this one has no ball left.
    BallMoveController* nextBall() {
        if (round().VantrelCount <= 0 || !waitForBall(120)) {
            settle();
            restartRound();
            if (!driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300)) {
                return nullptr;
            }
        }
        return waitingBall();
    }

    // Steps until every ball handed out has left play or `seconds` have passed.
    void settle(double seconds = 6.0) {
        driver.stepUntil([&] {
            for (const auto& b : round().AllVantrel) {
                auto* c = b ? b->getComponent<BallMoveController>() : nullptr;
                if (c && c->ballState != BallMoveController::BALL_STATE_HOLD &&
                    b->transform().position().y > GameController::BALL_OUT_Y) {
                    return false;
                }
            }
            return true;
        }, static_cast<int>(seconds * 60));
    }

    // Makes the round's flashing holes exactly these.
    void flash(std::vector<int> holes, std::vector<TwinkleType> types) {
        round().TwinkleIndexList = std::move(holes);
        round().TwinkleTypeList = std::move(types);
    }

    vt::Engine engine;
    vt::HeadlessDriver driver{engine};
    vt::RecordingHost* host = nullptr;
};

}  // namespace lane_test
