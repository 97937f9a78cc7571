/*
 * Turns UI coordinates into touch events and steps the engine, so that a test can act on widgets
 * as a player would. tap and drag build on finger, which converts a point through root and feeds
 * it to Input, and on frame, which runs the engine after each event. The constructor makes root,
 * so a test body can use it at once.
 */
#pragma once
// A UI root in a headless engine, and fingers that press where UI points are on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace vt {

class UITestFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    using T = InputEvent::Type;

    UITestFixture() {
        Resources::setAssetsDir(VANTREL_ASSETS);
        root = UIRoot::create();
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    Vec2 screen(Vec2 ui) const { return root->uiToScreen(ui); }
    void finger(T type, Vec2 ui, int id = 0) {
        const Vec2 s = screen(ui);
        Input::feed(InputEvent::touch(type, id, s.x, s.y));
    }
    // Press, one frame, release, one frame.
    void tap(Vec2 ui, int id = 0) {
        finger(T::TouchDown, ui, id);
        frame();
        finger(T::TouchUp, ui, id);
        frame();
    }
    // Press at `from`, move there in `steps` frames, release.
    void drag(Vec2 from, Vec2 to, int steps, int id = 0) {
        finger(T::TouchDown, from, id);
        frame();
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 puts the last move exactly on `to` before the release: 4 steps go a
            // quarter, a half, three quarters and all the way. With 0 steps only the release is at
            // `to`.
            finger(T::TouchMove, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
            frame();
        }
        finger(T::TouchUp, to, id);
        frame();
    }

    // A white square button counting its clicks.
    UIButton* makeButton(const std::string& name, Vec2 at, Vec2 size, int depth, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent ? parent : &root->gameObject());
        o->transform().setLocalPosition(Vec3{at, 0.0f});
        auto* sprite = o->addComponent<UISprite>("UI_White");
        sprite->setSize(size);
        sprite->setDepth(depth);
        o->addComponent<UIBoxCollider>();
        auto* button = o->addComponent<UIButton>();
        // The lambda keeps the pointer itself, so the counter must outlive the button's last
        // click. With null no handler is added.
        if (clicks) button->addOnClick([clicks] { ++*clicks; });
        return button;
    }

    Engine engine;
    UIRoot* root = nullptr;
};

}  // namespace vt
