#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/core/Camera.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace vt::test {
namespace {

// A camera at (0, 1, -5) looking along +z at a target box 1 m wide at the origin, on layer 3.
struct CameraScene {
    PhysicsScene scene;
    Camera* camera = nullptr;
    GameObject* target = nullptr;

    CameraScene() {
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 1, -5});
        camera = eye->addComponent<Camera>();
        target = scene.box("Target", {0, 1, 0}, {1, 1, 1});
        target->setLayer(3);
    }
    Vec2 centre() const { return {scene.engine.screenWidth() / 2.0f, scene.engine.screenHeight() / 2.0f}; }
};

TEST(Raycast, FromTheCameraThroughTheScreenCentreHitsWhatIsInFront) {
    CameraScene s;
    RaycastHit hit;
    // Right after building, before any step.
    ASSERT_TRUE(Physics::RaycastFromScreen(*s.camera, s.centre(), 100.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "Target");
    EXPECT_EQ(hit.layer, 3);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // From the near plane (0.3 in front of the camera) to the box's face.
    EXPECT_NEAR(hit.distance, 4.5f - s.camera->nearClipPlane, 1e-3f);

    // A pixel well to the side misses it.
    EXPECT_FALSE(Physics::RaycastFromScreen(*s.camera, {5.0f, s.centre().y}, 100.0f, hit));
}

TEST(Raycast, LayerMaskDistanceTriggersAndMovesDecideWhatIsHit) {
    CameraScene s;
    GameObject* back = s.scene.box("Back", {0, 1, 3}, {4, 4, 0.2f});
    back->setLayer(4);
    GameObject* veil = s.scene.trigger("Veil", {0, 1, -2}, {4, 4, 0.1f});
    const Ray ray{{0, 1, -5}, {0, 0, 1}};
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "Target");  // the trigger in front is skipped
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit, Physics::kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject().name(), "Veil");
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit, 1u << 4));
    EXPECT_EQ(hit.gameObject().name(), "Back");
    EXPECT_FALSE(Physics::Raycast(ray, 4.0f, hit));  // stops short of the target
    EXPECT_FALSE(Physics::Raycast(ray.origin, Vec3{0.0f}, 100.0f, hit));

    // Moved by game code, the target is found where it now is; deactivated, not at all.
    s.target->transform().setPosition({0, 1, 1});
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-4f);
    s.target->setActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "Back");
    (void)veil;
}

TEST(Raycast, HitsTheLaneMeshAndAFallingBall) {
    PhysicsScene scene;
    GameObject* lane = GameObject::create("Lane");
    lane->addComponent<MeshCollider>()->setMesh({{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, 2}}, {0, 2, 1, 0, 3, 2});
    GameObject* ball = scene.ball("Ball", {0.5f, 2, 0}, 0.1f, 1.0f);
    scene.steps(10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-0.3f, 5, 1}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "Lane");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    // The ball, where it has fallen to by now.
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.gameObject().name(), "Ball");
    EXPECT_EQ(hit.rigidbody(), &PhysicsScene::body(ball));
    EXPECT_NEAR(hit.point.y, ball->transform().position().y + 0.1f, 1e-3f);
}

}  // namespace
}  // namespace vt::test
