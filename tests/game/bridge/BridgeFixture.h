#pragma once
// The real game booted headless into "Scene_RollerMode", with helpers that play it as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/bridge/BoxItem.h"
#include "game/bridge/GameRollerModeManager.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/GameScenes.h"
#include "game/foundation/GameUtility.h"
#include "engine/ui/UI.h"
#include "tests/game/GameSceneFixture.h"

namespace bridge_test {

class BridgeFixture : public vt::testing::GameSceneFixture {
protected:
    // Boots into the bridge scene. `beforeScene` runs every frame until the scene is active, after the
    // boot has read the profile (where a test sets what the profile should hold).
    void start(const std::function<void()>& beforeScene = {}) {
        boot("Scene_RollerMode", beforeScene);
        ASSERT_NE(GameRollerModeManager::instance, nullptr);
        driver.step();
    }
    // Boots with the first-play tutorial already seen.
    void startPlayed() {
        start([] { GameDate::firstStartGameVantrel = false; });
    }

    GameRollerModeManager& rules() { return *GameRollerModeManager::instance; }

    // A point of the screen clear of every control.
    vt::Vec2 field() const { return {static_cast<float>(vt::Screen::width()) * 0.5f, static_cast<float>(vt::Screen::height()) * 0.45f}; }

    // Presses, holds until the bridge will lie exactly `length` long, and releases.
    void layBridge(float length) {
        driver.touchBegan(0, field());
        driver.step();
        BoxItem* box = rules().CurrentBox();
        ASSERT_NE(box, nullptr);
        box->ChangeBridgeLength((length - box->GetBridgeLength()) / BoxItem::kLaidDownStretch);
        driver.touchEnded(0, field());
        driver.step();
    }

    // The free space between the ball's box and the next one, and the next box's approach length.
    struct Gap {
        float gap = 0.0f;
        float approach = 0.0f;
        float mark = 0.0f;
    };
    Gap gapToNext() {
        const BoxItem& k = *rules().CurrentBox();
        const BoxItem& n = *rules().NextBox();
        const bool kLeft = k.GetDirInfo() == BoxCenterFlagDirection::LeftDirection;
        const bool nLeft = n.GetDirInfo() == BoxCenterFlagDirection::LeftDirection;
        const float departure = kLeft ? k.GetTopScale().z : k.GetTopScale().x;
        const float approach = nLeft ? n.GetTopScale().x : n.GetTopScale().z;
        vt::Vec3 a = k.transform().localPosition(), b = n.transform().localPosition();
        a.y = b.y = 0.0f;
        return {glm::length(b - a) - departure * 0.5f - approach * 0.5f, approach, n.GetTopCenterFlagScale()};
    }

    // Steps until the ball has reached the next box and the next bridge is ready, or it fell.
    bool settleStep(int frames = 60 * 4) {
        return driver.stepUntil([&] { return rules()._whetherCanChangeBridgeLength || rules().HasFallen(); }, frames);
    }

    // Lays a bridge that ends `fromCentre` past the next box's centre and waits for the step to end.
    void landAt(float fromCentre) {
        const Gap g = gapToNext();
        layBridge(g.gap + g.approach * 0.5f + fromCentre);
        settleStep();
    }

    // Presses a button of a window where it is drawn, once it can be pressed (a second at most).
    bool pressButton(const char* window, const char* button) {
        vt::GameObject* b = nullptr;
        vt::Vec2 last{-1.0f};
        // Pressable and standing still (a window that slides in is pressed once it has arrived).
        const bool ready = driver.stepUntil([&] {
            vt::GameObject* w = vt::GameObject::find(window);
            b = w ? GameUtility::FindDeepChild(w, button) : nullptr;
            if (!b || !b->activeInHierarchy() || !vt::UI::isPressable(*b)) return false;
            const vt::Vec2 at = vt::UI::screenPointOf(*b);
            const bool still = glm::length(at - last) < 0.01f;
            last = at;
            return still;
        }, 120);
        if (!ready) return false;
        driver.tap(vt::UI::screenPointOf(*b));
        driver.step();
        return true;
    }
    bool shown(const char* name) {
        vt::GameObject* o = vt::GameObject::find(name);
        return o && o->activeInHierarchy();
    }
    // A bridge far too short: the ball falls.
    void fall() {
        layBridge(0.0f);
        settleStep();
    }

};

}  // namespace bridge_test
