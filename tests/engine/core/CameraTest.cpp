/*
 * Places cameras on real engine objects and checks how they project and how they are listed. Each
 * test builds its own Engine before any object, and makeCamera then sets depth and position. The
 * first test sends a world point to the screen and back again; the second reads the static camera
 * list, which follows depth and enabled state.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vt {
namespace {

Camera* makeCamera(const char* name, float depth, Vec3 at) {
    GameObject* o = GameObject::create(name);
    auto* cam = o->addComponent<Camera>();
    cam->depth = depth;
    o->transform().setPosition(at);
    return cam;
}

TEST(Camera, ProjectsAndCastsRaysThroughTheSameScreenPoints) {
    Engine engine(EngineConfig{.screenWidth = 480, .screenHeight = 800});
    Camera* cam = makeCamera("Main Camera", 0, {0, 1, -4});
    cam->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);

    // The camera stands at z = -4 and the point at z = 1 straight ahead, so it lands in the middle
    // of the 480 by 800 screen, at (240, 400), with z holding the distance 1 - (-4) = 5.
    const Vec3 centre = cam->worldToScreenPoint({0, 1, 1});
    EXPECT_NEAR(centre.x, 240.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    // Right and up in the world are right and up on the screen (origin bottom left).
    const Vec3 upRight = cam->worldToScreenPoint({0.5f, 1.5f, 1});
    EXPECT_GT(upRight.x, 240.0f);
    EXPECT_GT(upRight.y, 400.0f);

    const Ray ray = cam->screenPointToRay({upRight.x, upRight.y});
    // Handing back the same pixel with distance 5 undoes the projection: z returns to -4 + 5 = 1.
    const Vec3 back = cam->screenToWorldPoint({upRight.x, upRight.y, 5.0f});
    EXPECT_NEAR(back.x, 0.5f, 1e-3f);
    EXPECT_NEAR(back.y, 1.5f, 1e-3f);
    EXPECT_NEAR(back.z, 1.0f, 1e-3f);
    // From the camera to that point is (0.5, 0.5, 5), whose unit vector has z near 0.99.
    EXPECT_GT(ray.direction.z, 0.9f);
}

TEST(Camera, DrawingOrderFollowsDepth) {
    Engine engine;
    // Made in the order 5, -1, 0, so a list kept in order of creation would fail.
    Camera* ui = makeCamera("UI", 5, {});
    Camera* world = makeCamera("World", -1, {});
    Camera* mid = makeCamera("Mid", 0, {});
    const auto& order = Camera::allCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], world);
    EXPECT_EQ(order[1], mid);
    EXPECT_EQ(order[2], ui);
    ui->setEnabled(false);
    // Asked for anew after the change; a disabled camera leaves the list though its object stays
    // active.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

}  // namespace
}  // namespace vt
