// The lane's load: 20 small fast balls rolling up a tilted lane between two walls and falling back to
// a floor, with continuous collision, stepped 3,000 times at 0.02 s; once through the engine's
// components and once in bare Bullet with the same collision settings. Budget: ours at most 1.1 ×
// bare Bullet (counter us_per_step).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr int kBalls = 20;
constexpr float kRadius = 0.045f;
constexpr float kMass = 0.2f;
constexpr float kDrag = 0.1f;
constexpr float kBallFriction = 0.5f;
constexpr float kBallBounciness = 0.3f;
constexpr float kSceneryFriction = 0.6f;  // the engine's default material
constexpr float kSceneryBounciness = 0.0f;
// The floor's top is at y = -0.49, so a ball resting on it has its centre near -0.445, under this
// limit, while at the lane's low end the centre is still near -0.2. A ball is therefore sent back
// once it has left the lane.
constexpr float kResetBelow = -0.4f;
constexpr float kLaneTilt = -10.0f;  // degrees about x: the far end (+z) rises
// Continuous collision as the engine sets it for a ball: swept once a step moves it more than its
// radius, with a sphere of its radius.
constexpr float kCcdMotionThreshold = kRadius;
// At the launch speed of about 3, a step covers 3 × 0.02 = 0.06, more than the threshold of 0.045,
// so a freshly launched ball is swept.
constexpr float kCcdSweptRadius = kRadius;
constexpr float kBoxMargin = 0.005f;  // the engine's margin for a box 0.02 thick

// A fixed piece of scenery, given by its centre and full edge lengths; the Bullet benchmark has to
// halve them.
struct Box {
    vt::Vec3 position;
    vt::Vec3 size;
    vt::Quat rotation;
};

// Index i in both starts and velocities belongs to ball i. Both benchmarks take their layout from
// laneScene(), so they simulate the same set-up.
struct Scene {
    std::vector<Box> boxes;
    std::vector<vt::Vec3> starts;
    std::vector<vt::Vec3> velocities;
};

Scene laneScene() {
    Scene s;
    const vt::Quat tilt = vt::math::euler(kLaneTilt, 0, 0);
    s.boxes.push_back({{0, 0, 0}, {0.6f, 0.02f, 3.0f}, tilt});
    // The side offset is half the lane's width plus half the wall's thickness, 0.3 + 0.01 = 0.31,
    // so the inner faces meet the lane's edges. It is rotated by the tilt, or the walls would part
    // from the lane.
    for (const float side : {-1.0f, 1.0f}) s.boxes.push_back({tilt * vt::Vec3{side * 0.31f, 0.09f, 0}, {0.02f, 0.2f, 3.0f}, tilt});
    s.boxes.push_back({{0, -0.5f, 0}, {4.0f, 0.02f, 6.0f}, vt::math::kIdentity});
    const vt::Vec3 upLane = tilt * vt::Vec3{0, 0, 1};
    for (int i = 0; i < kBalls; ++i) {
        // Four balls to a row: ball 6 is in column 2, row 1, at x = 0.05 and z = -1.3 before the
        // tilt. The spacing of 0.1 exceeds the diameter of 0.09, so no balls overlap at the start.
        const int column = i % 4;
        const int row = i / 4;
        const vt::Vec3 local{-0.15f + 0.1f * static_cast<float>(column), 0.01f + kRadius + 0.001f,
                             -1.4f + 0.1f * static_cast<float>(row)};
        s.starts.push_back(tilt * local);
        // Runs evenly from -0.2 for ball 0 to 0.2 for ball 19. kBalls must stay above 1, or this
        // divides by zero.
        const float sideways = -0.2f + 0.4f * static_cast<float>(i) / static_cast<float>(kBalls - 1);
        s.velocities.push_back(upLane * 3.0f + vt::Vec3{sideways, 0, 0});
    }
    return s;
}

// Takes the seconds summed over all iterations: 0.3 s for one iteration of 3,000 steps gives 100
// us.
void reportPerStep(benchmark::State& state, double seconds) {
    state.counters["us_per_step"] = seconds * 1e6 / (static_cast<double>(kSteps) * static_cast<double>(state.iterations()));
}

// ---------------------------------------------------------------- through the engine

// Puts its ball back at the foot of the lane once it has fallen off, as a game behaviour would.
class ReturnToStart : public vt::Behaviour {
public:
    ReturnToStart(vt::Vec3 start, vt::Vec3 velocity) : start_(start), velocity_(velocity) {}
    // The benchmark adds the Rigidbody before this component, so the lookup finds it.
    void Awake() override { body_ = gameObject().getComponent<vt::Rigidbody>(); }
    void FixedUpdate() override {
        if (transform().position().y >= kResetBelow) return;
        transform().setPositionAndRotation(start_, vt::math::kIdentity);
        // Both velocities are overwritten, or the ball would carry its falling speed and spin back
        // to the start.
        body_->setVelocity(velocity_);
        body_->setAngularVelocity(vt::Vec3{0.0f});
    }

private:
    vt::Vec3 start_;
    vt::Vec3 velocity_;
    vt::Rigidbody* body_ = nullptr;
};

// Builds a new engine and scene on each iteration but times just the frames, so set-up stays out
// of the figure.
void BM_LaneBalls_Engine(benchmark::State& state) {
    const Scene scene = laneScene();
    double total = 0.0;
    for (auto _ : state) {
        vt::Engine engine;
        for (const Box& b : scene.boxes) {
            vt::GameObject* o = vt::GameObject::create("scenery");
            o->transform().setPositionAndRotation(b.position, b.rotation);
            o->addComponent<vt::BoxCollider>()->size = b.size;
        }
        for (int i = 0; i < kBalls; ++i) {
            vt::GameObject* o = vt::GameObject::create("Ball");
            o->transform().setPosition(scene.starts[static_cast<std::size_t>(i)]);
            auto* body = o->addComponent<vt::Rigidbody>();
            body->mass = kMass;
            body->drag = kDrag;
            body->angularDrag = kDrag;
            body->maxAngularVelocity = 1e4f;  // bare Bullet has no cap: the same motion in both
            body->collisionDetectionMode = vt::CollisionDetectionMode::Continuous;
            body->setVelocity(scene.velocities[static_cast<std::size_t>(i)]);
            auto* sphere = o->addComponent<vt::SphereCollider>();
            sphere->radius = kRadius;
            sphere->material = {kBallFriction, kBallBounciness};
            o->addComponent<ReturnToStart>(scene.starts[static_cast<std::size_t>(i)],
                                           scene.velocities[static_cast<std::size_t>(i)]);
        }
        const auto start = std::chrono::steady_clock::now();
        // Feeds the engine 3,000 × 0.02 = 60 seconds of game time.
        for (int i = 0; i < kSteps; ++i) engine.frame(kStep);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    reportPerStep(state, total);
}

// ---------------------------------------------------------------- bare Bullet

btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet multiplies the two by default. Ball on scenery gives (0.5 + 0.6) / 2 = 0.55 here,
    // where the product would be 0.3.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
// Ball on scenery gives (0.3 + 0) / 2 = 0.15; a product would be 0 and remove the bounce.
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

btVector3 bt(vt::Vec3 v) { return {v.x, v.y, v.z}; }

void BM_LaneBalls_Bullet(benchmark::State& state) {
    const Scene scene = laneScene();
    double total = 0.0;
    // These callbacks are global to the process, so the old ones are kept and put back after the
    // loop.
    const CalculateCombinedCallback oldFriction = gCalculateCombinedFrictionCallback;
    const CalculateCombinedCallback oldRestitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    for (auto _ : state) {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        // The world keeps pointers to the four objects above, so they are declared first and
        // destroyed after it.
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);

        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (const Box& b : scene.boxes) {
            // btBoxShape takes half extents: the lane's 0.6 × 0.02 × 3.0 becomes 0.3, 0.01, 1.5.
            auto box = std::make_unique<btBoxShape>(bt(b.size * 0.5f));
            box->setMargin(kBoxMargin);
            // A mass of 0 makes the body static.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, box.get());
            auto body = std::make_unique<btRigidBody>(info);
            // Set before addRigidBody, so the body enters the broadphase with bounds at its real
            // place.
            body->setWorldTransform(btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                                bt(b.position)));
            body->setFriction(kSceneryFriction);
            body->setRestitution(kSceneryBounciness);
            world.addRigidBody(body.get());
            shapes.push_back(std::move(box));
            bodies.push_back(std::move(body));
        }
        auto sphere = std::make_unique<btSphereShape>(kRadius);
        btVector3 inertia(0, 0, 0);
        // Without this the inertia stays zero, which Bullet treats as a body that cannot be
        // turned.
        sphere->calculateLocalInertia(kMass, inertia);
        std::vector<btRigidBody*> balls;
        for (int i = 0; i < kBalls; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, sphere.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(scene.starts[static_cast<std::size_t>(i)])));
            body->setLinearVelocity(bt(scene.velocities[static_cast<std::size_t>(i)]));
            body->setDamping(kDrag, kDrag);
            body->setFriction(kBallFriction);
            body->setRestitution(kBallBounciness);
            body->setCcdMotionThreshold(kCcdMotionThreshold);
            body->setCcdSweptSphereRadius(kCcdSweptRadius);
            body->setSleepingThresholds(0.1f, 0.1f);
            body->setFlags(0);  // no gyroscopic term, as in the engine
            world.addRigidBody(body.get());
            balls.push_back(body.get());
            bodies.push_back(std::move(body));
        }
        // One sphere shape serves all the balls through raw pointers, so it is handed over only
        // after the loop and kept alive with the boxes.
        shapes.push_back(std::move(sphere));

        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < kSteps; ++step) {
            // Does by hand what ReturnToStart does in the engine benchmark, with the same limit
            // and start values.
            for (int i = 0; i < kBalls; ++i) {
                btRigidBody* ball = balls[static_cast<std::size_t>(i)];
                if (ball->getWorldTransform().getOrigin().y() >= kResetBelow) continue;
                const btTransform home(btQuaternion::getIdentity(), bt(scene.starts[static_cast<std::size_t>(i)]));
                ball->setWorldTransform(home);
                // Bullet keeps a separate transform for interpolation, which would otherwise still
                // hold the place the ball fell to.
                ball->setInterpolationWorldTransform(home);
                ball->setLinearVelocity(bt(scene.velocities[static_cast<std::size_t>(i)]));
                ball->setAngularVelocity(btVector3(0, 0, 0));
                // Setting a transform or velocity does not wake a sleeping body, so a ball that
                // dozed off on the floor would stay still.
                ball->activate(true);
            }
            // With 0 as the substep limit, Bullet takes exactly one step of the given length and
            // carries no leftover time over.
            world.stepSimulation(kStep, 0, kStep);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        // The bodies are destroyed before the world, which must not be left holding pointers to
        // them. The clock has already been read, so this is not timed.
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }
    reportPerStep(state, total);
    gCalculateCombinedFrictionCallback = oldFriction;
    gCalculateCombinedRestitutionCallback = oldRestitution;
}

}  // namespace

// Manual time makes the library use the value from SetIterationTime, leaving out the scene
// building inside the loop.
BENCHMARK(BM_LaneBalls_Engine)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaneBalls_Bullet)->UseManualTime()->Unit(benchmark::kMillisecond);
