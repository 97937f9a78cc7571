#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "engine/physics/MeshCollider.h"

namespace vt::test {
namespace {

// A lane ball (radius 0.045, mass 0.2, continuous collision) thrown at a thin obstacle 0.5 m away.
constexpr float kRadius = 0.045f;
constexpr float kThickness = 0.02f;

enum class Obstacle { Wall, Floor, MeshWall };

struct Throw {
    Obstacle obstacle;
    float speed;     // m/s
    float angle;     // degrees off the obstacle's normal
};

// The obstacle's middle is the plane z = 0 (walls) or y = 0 (the floor); the ball comes from the
// negative side.
GameObject* makeObstacle(PhysicsScene& scene, Obstacle obstacle) {
    switch (obstacle) {
        case Obstacle::Wall: return scene.box("Wall", {0, 0, 0}, {4, 4, kThickness});
        case Obstacle::Floor: return scene.box("Floor", {0, 0, 0}, {4, kThickness, 4});
        case Obstacle::MeshWall: {
            // Two triangles with no thickness at all.
            GameObject* o = GameObject::create("MeshWall");
            o->addComponent<MeshCollider>()->setMesh({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}, {0, 1, 2, 0, 2, 3});
            return o;
        }
    }
    return nullptr;
}

float sideOf(Obstacle obstacle, Vec3 p) { return obstacle == Obstacle::Floor ? -p.y : p.z; }

TEST(Tunnelling, SmallFastBallNeverPassesThroughThinWallsOrFloors) {
    const Obstacle obstacles[] = {Obstacle::Wall, Obstacle::Floor, Obstacle::MeshWall};
    // From the speed where one step is about the ball's radius up to the fastest launch.
    const float speeds[] = {1.5f, 2.2f, 2.5f, 3.0f, 4.0f, 6.0f, 9.0f, 12.0f};
    const float angles[] = {0.0f, 45.0f, 70.0f};
    for (const Obstacle obstacle : obstacles) {
        for (const float speed : speeds) {
            for (const float angle : angles) {
                // Several starts spread over one step, so the ball reaches the obstacle at every point of a step.
                for (int phase = 0; phase < 6; ++phase) {
                    SCOPED_TRACE(::testing::Message() << "obstacle " << static_cast<int>(obstacle) << " speed " << speed
                                                      << " angle " << angle << " phase " << phase);
                    PhysicsScene scene;
                    makeObstacle(scene, obstacle);
                    const float a = angle * math::kDeg2Rad;
                    const float start = -0.5f - speed * kStep * static_cast<float>(phase) / 6.0f;
                    const Vec3 along = obstacle == Obstacle::Floor ? Vec3{std::sin(a), -std::cos(a), 0}
                                                                   : Vec3{std::sin(a), 0, std::cos(a)};
                    const Vec3 from = obstacle == Obstacle::Floor ? Vec3{0, -start, 0} : Vec3{0, 0, start};
                    GameObject* ball = scene.ball("Ball", from, kRadius, 0.2f);
                    Rigidbody& body = PhysicsScene::body(ball);
                    body.collisionDetectionMode = CollisionDetectionMode::Continuous;
                    body.useGravity = obstacle == Obstacle::Floor;
                    body.setVelocity(along * speed);
                    // Until it slides off the edge, its centre never gets past the obstacle's middle
                    // (a ball past it would be pushed out on the far side).
                    float deepest = -1.0f;
                    for (int i = 0; i < 40; ++i) {
                        scene.steps(1);
                        const Vec3 p = ball->transform().position();
                        if (std::abs(p.x) < 1.9f) deepest = std::max(deepest, sideOf(obstacle, p));
                    }
                    EXPECT_LT(deepest, 0.0f);
                    const Vec3 end = ball->transform().position();
                    if (std::abs(end.x) < 1.9f) {
                        EXPECT_LT(sideOf(obstacle, end), -kRadius + 0.005f);
                    }
                }
            }
        }
    }
}

TEST(Tunnelling, DiscreteBallOfTheSameSpeedDoesPassThrough) {
    // The fixture above is not vacuous: without continuous collision the fastest ball goes through.
    PhysicsScene scene;
    makeObstacle(scene, Obstacle::Wall);
    GameObject* ball = scene.ball("Ball", {0, 0, -0.55f}, kRadius, 0.2f);  // a step ends just short of the wall
    Rigidbody& body = PhysicsScene::body(ball);
    body.useGravity = false;
    body.setVelocity({0, 0, 12});
    scene.steps(10);
    EXPECT_GT(ball->transform().position().z, 0.0f);
}

}  // namespace
}  // namespace vt::test
