/*
 * Drops balls, boxes and a capsule onto floors in a small physics scene and checks where they come
 * to rest. Each test builds its own scene, runs a number of steps and compares heights within a
 * few millimetres. Other tests cover colliders altered while in use, meshes that must be refused,
 * sleeping bodies and the lifetime of the physics world.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt::test {
namespace {

// A ball of radius 0.1 resting on a floor whose top is at y = 0; then one field changes.
struct FieldCase {
    const char* name;
    std::function<void(GameObject& ball, GameObject& floor)> change;
    float restingY;  // where the ball's origin comes to rest; below -1: it fell through
};

TEST(Colliders, FieldsChangedAfterEnableTakeEffect) {
    // A resting origin is floor top plus radius, less the raised centre. With the centre up by
    // 0.05 that is 0.1 - 0.05 = 0.05; scaled by 1.5 it is 0.15. A floor 0.3 thick around y = -0.05
    // has its top at 0.1, so the ball rests at 0.2.
    const FieldCase cases[] = {
        {"bigger sphere", [](GameObject& b, GameObject&) { b.getComponent<SphereCollider>()->radius = 0.2f; }, 0.2f},
        {"sphere centre raised",
         [](GameObject& b, GameObject&) { b.getComponent<SphereCollider>()->center = {0, 0.05f, 0}; }, 0.05f},
        {"ball scaled up", [](GameObject& b, GameObject&) { b.transform().setLocalScale(Vec3{1.5f}); }, 0.15f},
        {"thicker floor", [](GameObject&, GameObject& f) { f.getComponent<BoxCollider>()->size = {2, 0.3f, 2}; }, 0.2f},
        {"floor turned trigger", [](GameObject&, GameObject& f) { f.getComponent<BoxCollider>()->isTrigger = true; }, -2.0f},
        {"floor switched off", [](GameObject&, GameObject& f) { f.getComponent<BoxCollider>()->setEnabled(false); }, -2.0f},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        GameObject* floor = scene.box("Floor", {0, -0.05f, 0}, {2, 0.1f, 2});
        GameObject* ball = scene.ball("Ball", {0, 0.1f, 0}, 0.1f, 1.0f);
        // The ball settles and is checked before the change, so the later height is due to the
        // changed field and not to a bad start.
        scene.steps(20);
        EXPECT_NEAR(ball->transform().position().y, 0.1f, 3e-3f);
        c.change(*ball, *floor);
        scene.steps(60);
        if (c.restingY < -1.0f) {
            EXPECT_LT(ball->transform().position().y, -1.0f);
        } else {
            EXPECT_NEAR(ball->transform().position().y, c.restingY, 5e-3f);
        }
    }
}

// The capsule lies on its side, so it rests at its radius, 0.1, and not at half its height, 0.3.
// The crate is 0.4 tall and rests at 0.2.
TEST(Colliders, CapsuleAndBoxRestOnTheirFaces) {
    PhysicsScene scene;
    scene.box("Floor", {0, -0.05f, 0}, {4, 0.1f, 4});
    GameObject* pill = GameObject::create("Pill");
    pill->transform().setPosition({0, 0.3f, 0});
    pill->addComponent<Rigidbody>();
    auto* capsule = pill->addComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 0.6f;
    capsule->direction = 0;  // lying along x
    GameObject* crate = scene.box("Crate", {1, 0.4f, 0}, {0.2f, 0.4f, 0.2f});
    // The floor gets no Rigidbody and stays where it is; the crate needs one to fall.
    crate->addComponent<Rigidbody>();
    scene.steps(80);
    EXPECT_NEAR(pill->transform().position().y, 0.1f, 3e-3f);
    EXPECT_NEAR(crate->transform().position().y, 0.2f, 3e-3f);
}

TEST(Colliders, BadMeshesAndMeshesOnMovingBodiesAreLoggedAndLeftOut) {
    PhysicsScene scene;
    Log::clearErrors();
    GameObject* broken = GameObject::create("Broken");
    // Two vertices but an index of 2: the last corner does not exist, so the mesh is refused with
    // an error.
    broken->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    GameObject* rolling = GameObject::create("Rolling");
    rolling->addComponent<Rigidbody>();
    // This mesh is valid in itself. It is refused because its object has a Rigidbody, and the
    // error names the object.
    rolling->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    scene.steps(3);
    // An ASSERT, since the next lines index into the list. The errors come in the order the
    // objects were made.
    ASSERT_EQ(Log::errors().size(), 2u);
    EXPECT_NE(Log::errors()[0].find("out of range"), std::string::npos);
    EXPECT_NE(Log::errors()[1].find("Rolling"), std::string::npos);
    // The body still falls, touching nothing.
    EXPECT_LT(rolling->transform().position().y, 0.0f);
    Log::clearErrors();
}

TEST(Colliders, RestingBallFallsAsleepAndWakesWhenPushed) {
    PhysicsScene scene;
    scene.box("Floor", {0, -0.05f, 0}, {4, 0.1f, 4});
    GameObject* ball = scene.ball("Ball", {0, 0.1f, 0}, 0.1f, 1.0f);
    Rigidbody& body = PhysicsScene::body(ball);
    // 200 steps give the ball time to lie still long enough to be put to sleep.
    scene.steps(200);
    EXPECT_TRUE(body.isSleeping());
    // The push must wake the body by itself, and one step is enough for it to show as speed along
    // z.
    body.AddForce({0, 0, 50});
    scene.steps(1);
    EXPECT_FALSE(body.isSleeping());
    EXPECT_GT(body.velocity().z, 0.5f);
}

TEST(Colliders, WorldLivesAndDiesWithItsEngine) {
    {
        PhysicsScene scene;
        scene.ball("Ball", {0, 1, 0});
        scene.box("Floor", {0, 0, 0}, {1, 0.1f, 1});
        scene.steps(1);
        EXPECT_EQ(PhysicsWorld::current().bodyCount(), 2u);
    }
    // Made after the first scene has ended. It has no physics world of its own yet, and current()
    // must report no bodies instead of the two from before.
    PhysicsScene fresh;
    EXPECT_EQ(fresh.engine.system<PhysicsWorld>(), nullptr);
    EXPECT_EQ(PhysicsWorld::current().bodyCount(), 0u);
}

}  // namespace
}  // namespace vt::test
