#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace vt::test {
namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A ball alone in the air with gravity off, so only what the test adds moves it.
GameObject* floatingBall(PhysicsScene& scene, float mass) {
    GameObject* o = scene.ball("Ball", {0, 5, 0}, 0.1f, mass);
    PhysicsScene::body(o).useGravity = false;
    return o;
}

struct ForceCase {
    ForceMode mode;
    float mass;
    Vec3 push;
    Vec3 expected;  // change of velocity after one step
};

TEST(Rigidbody, EachForceModeChangesTheVelocityByItsRule) {
    const ForceCase cases[] = {
        {ForceMode::Force, 2.0f, {10, 0, 0}, {10.0f / 2.0f * kStep, 0, 0}},
        {ForceMode::Force, 0.2f, {0, 3, -4}, {0, 3 / 0.2f * kStep, -4 / 0.2f * kStep}},
        {ForceMode::Acceleration, 5.0f, {0, 0, 7}, {0, 0, 7 * kStep}},
        {ForceMode::Impulse, 0.5f, {1, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, 9.0f, {0, 0, 3}, {0, 0, 3}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsScene scene;
        Rigidbody& body = PhysicsScene::body(floatingBall(scene, c.mass));
        scene.steps(1);
        body.setVelocity({0.5f, 0, 0});
        body.AddForce(c.push, c.mode);
        scene.steps(1);
        expectNear(body.velocity(), Vec3{0.5f, 0, 0} + c.expected);
        // A force acts over one step only.
        scene.steps(1);
        expectNear(body.velocity(), Vec3{0.5f, 0, 0} + c.expected);
    }
}

TEST(Rigidbody, ForceAddedBeforeTheBodyFirstStepsStillActs) {
    PhysicsScene scene;
    Rigidbody& body = PhysicsScene::body(floatingBall(scene, 1.0f));
    body.AddForce({0, 0, 50});
    body.AddForce({0, 0, 50});
    scene.steps(1);
    expectNear(body.velocity(), {0, 0, 100 * kStep});
}

TEST(Rigidbody, DragDividesTheVelocityEachStep) {
    PhysicsScene scene;
    Rigidbody& body = PhysicsScene::body(floatingBall(scene, 1.0f));
    body.drag = 2.0f;
    body.angularDrag = 0.5f;
    body.setVelocity({0, 0, 5});
    body.setAngularVelocity({0, 4, 0});
    scene.steps(10);
    expectNear(body.velocity(), {0, 0, 5.0f / std::pow(1.0f + 2.0f * kStep, 10.0f)}, 1e-4f);
    expectNear(body.angularVelocity(), {0, 4.0f / std::pow(1.0f + 0.5f * kStep, 10.0f), 0}, 1e-4f);
}

TEST(Rigidbody, GravitySwitchStartsAndStopsTheFall) {
    PhysicsScene scene;
    GameObject* ball = floatingBall(scene, 1.0f);
    Rigidbody& body = PhysicsScene::body(ball);
    scene.steps(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 5.0f);
    EXPECT_EQ(body.velocity(), Vec3{0.0f});

    body.useGravity = true;
    scene.steps(5);
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep * 5, 1e-4f);
    EXPECT_LT(ball->transform().position().y, 5.0f);

    // Switched off in flight, the ball keeps the speed it has.
    body.useGravity = false;
    const Vec3 falling = body.velocity();
    scene.steps(5);
    expectNear(body.velocity(), falling);

    // The world's gravity is settable.
    Physics::setGravity({0, -2.0f, 0});
    body.useGravity = true;
    scene.steps(1);
    EXPECT_NEAR(body.velocity().y, falling.y - 2.0f * kStep, 1e-4f);
}

TEST(Rigidbody, TransformFollowsTheBodyAndGameCodeMovesTheBody) {
    PhysicsScene scene;
    GameObject* ball = scene.ball("Ball", {0, 5, 0}, 0.1f, 1.0f);
    Rigidbody& body = PhysicsScene::body(ball);
    scene.steps(10);
    EXPECT_LT(ball->transform().position().y, 5.0f);

    // A reset by game code: the body starts from the new place and keeps its velocity.
    const Vec3 falling = body.velocity();
    ball->transform().setPosition({3, 10, 0});
    scene.steps(1);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(ball->transform().position().y, 10.0f + (falling.y - 9.81f * kStep) * kStep, 1e-4f);
}

TEST(Rigidbody, ConstraintsHoldAgainstForcesVelocitiesAndContacts) {
    PhysicsScene scene;
    // A slope the ball would roll down along x.
    GameObject* slope = scene.box("Slope", {0, 0, 0}, {4, 0.2f, 4});
    slope->transform().setEulerAngles({0, 0, 20});
    GameObject* ball = scene.ball("Ball", {0, 0.4f, 0}, 0.1f, 1.0f);
    Rigidbody& body = PhysicsScene::body(ball);
    body.constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                       RigidbodyConstraints::FreezeRotation;
    scene.steps(1);
    body.setVelocity({1, 2, 3});
    EXPECT_EQ(body.velocity(), (Vec3{0, 2, 0}));
    body.AddForce({40, 0, 40});
    body.AddTorque({5, 5, 5}, ForceMode::Impulse);
    scene.steps(100);
    EXPECT_FLOAT_EQ(ball->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, 0.0f);
    EXPECT_EQ(body.angularVelocity(), Vec3{0.0f});
    EXPECT_NEAR(math::angleBetween(ball->transform().rotation(), math::kIdentity), 0.0f, 1e-3f);
    // It still falls onto the slope and rests there.
    EXPECT_LT(ball->transform().position().y, 0.4f);

    // Freed, it rolls away down the slope.
    body.constraints = RigidbodyConstraints::None;
    scene.steps(30);
    EXPECT_LT(ball->transform().position().x, -0.05f);
}

TEST(Rigidbody, AngularVelocityIsHeldToItsMaximum) {
    const float limits[] = {7.0f, 20.0f};
    for (const float limit : limits) {
        PhysicsScene scene;
        Rigidbody& body = PhysicsScene::body(floatingBall(scene, 1.0f));
        body.maxAngularVelocity = limit;
        body.angularDrag = 0.0f;
        body.setAngularVelocity({100, 0, 0});
        scene.steps(1);
        EXPECT_NEAR(glm::length(body.angularVelocity()), limit, 1e-3f);
        body.AddTorque({0, 0, 1000});
        scene.steps(1);
        EXPECT_LE(glm::length(body.angularVelocity()), limit + 1e-3f);
    }
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    PhysicsScene scene;
    GameObject* ball = scene.ball("Ball", {0, 1, 0});
    Rigidbody& body = PhysicsScene::body(ball);
    body.isKinematic = true;
    scene.steps(20);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 1.0f);
    body.AddForce({0, 100, 0});
    body.setVelocity({0, 5, 0});
    scene.steps(5);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 1.0f);

    // Launch: no longer kinematic, a velocity set in the same frame is kept.
    body.isKinematic = false;
    body.useGravity = false;
    body.setVelocity({0, 0, 2});
    scene.steps(1);
    expectNear(body.velocity(), {0, 0, 2});
    EXPECT_NEAR(ball->transform().position().z, 2 * kStep, 1e-5f);
}

// A paddle on an arm turned about y by its parent, like a floor segment of a turning tower.
enum class Paddle { KinematicBody, MovingScenery, MeshOnKinematicTower };
struct SweepCase {
    const char* name;
    Paddle paddle;
};

// The triangles of a box of `size` round the origin, as a ring segment's mesh would be.
void giveBoxMesh(GameObject& o, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    const std::vector<std::uint32_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    o.addComponent<MeshCollider>()->setMesh(corners, faces);
}

TEST(Rigidbody, KinematicColliderTurnedThroughItsParentPushesARestingBall) {
    const SweepCase cases[] = {{"kinematic body", Paddle::KinematicBody},
                               {"moving scenery", Paddle::MovingScenery},
                               {"mesh on a kinematic tower", Paddle::MeshOnKinematicTower}};
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        scene.box("Floor", {0, -0.05f, 0}, {4, 0.1f, 4});
        GameObject* pivot = GameObject::create("Pivot");
        GameObject* paddle = nullptr;
        if (c.paddle == Paddle::MeshOnKinematicTower) {
            pivot->addComponent<Rigidbody>()->isKinematic = true;
            paddle = GameObject::create("Paddle", pivot);
            paddle->transform().setPosition({0.5f, 0.1f, 0});
            giveBoxMesh(*paddle, {0.6f, 0.2f, 0.05f});
        } else {
            paddle = scene.box("Paddle", {0.5f, 0.1f, 0}, {0.6f, 0.2f, 0.05f}, pivot);
        }
        if (c.paddle == Paddle::KinematicBody) paddle->addComponent<Rigidbody>()->isKinematic = true;
        GameObject* ball = scene.ball("Ball", {0.5f, 0.1f, 0.25f}, 0.1f, 1.0f);
        scene.steps(10);  // the ball settles on the floor
        const Vec3 start = ball->transform().position();
        EXPECT_NEAR(start.y, 0.1f, 0.01f);

        // A negative turn about y carries the arm's +x toward +z, into the ball.
        float angle = 0.0f;
        float fastestZ = 0.0f;
        for (int i = 0; i < 40; ++i) {
            angle -= 1.8f;  // 90° a second
            pivot->transform().setEulerAngles({0, angle, 0});
            scene.steps(1);
            fastestZ = std::max(fastestZ, PhysicsScene::body(ball).velocity().z);
            // Never inside the paddle: in the paddle's space the ball stays on its side.
            const Vec3 local = paddle->transform().inverseTransformPoint(ball->transform().position());
            EXPECT_GT(local.z, 0.1f + 0.025f - 0.02f) << "step " << i;
        }
        EXPECT_GT(ball->transform().position().z, start.z + 0.1f);
        EXPECT_GT(fastestZ, 0.3f);  // it was pushed, not squeezed out
    }
}

}  // namespace
}  // namespace vt::test
