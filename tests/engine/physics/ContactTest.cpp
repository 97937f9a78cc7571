#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt::test {
namespace {

// The lane's floor and a ball dropped onto it, each with a log.
struct Landing {
    PhysicsScene scene;
    GameObject* floor = nullptr;
    GameObject* ball = nullptr;
    ContactLog* floorLog = nullptr;
    ContactLog* ballLog = nullptr;

    Landing() {
        floor = scene.box("Plane", {0, -0.05f, 0}, {2, 0.1f, 2});
        floor->setTag("Ground");
        floor->setLayer(8);
        floorLog = floor->addComponent<ContactLog>();
        ball = scene.ball("Ball", {0.2f, 0.3f, 0.1f}, 0.045f, 0.2f);
        ball->setTag("Player");
        ball->setLayer(9);
        ballLog = ball->addComponent<ContactLog>();
    }
    void fallUntilItLands() {
        for (int i = 0; i < 100 && ballLog->entries.empty(); ++i) scene.steps(1);
        ASSERT_FALSE(ballLog->entries.empty());
    }
};

TEST(Contacts, EnterStayAndExitCarryTheOtherObjectsNameTagAndLayer) {
    Landing l;
    l.fallUntilItLands();
    const ContactLog::Entry& enter = l.ballLog->entries.front();
    EXPECT_EQ(enter.what, "CollisionEnter");
    EXPECT_EQ(enter.other, "Plane");
    EXPECT_EQ(enter.tag, "Ground");
    EXPECT_EQ(enter.layer, 8);
    const ContactLog::Entry* floorEnter = l.floorLog->first("CollisionEnter");
    ASSERT_NE(floorEnter, nullptr);
    EXPECT_EQ(floorEnter->other, "Ball");
    EXPECT_EQ(floorEnter->tag, "Player");
    EXPECT_EQ(floorEnter->layer, 9);

    // The contact is under the ball, on the floor's top; its normal points from the floor to the ball.
    const Collision& c = enter.collision;
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.getContact(0).point.x, 0.2f, 1e-3f);
    EXPECT_NEAR(c.getContact(0).point.y, 0.0f, 2e-3f);
    EXPECT_NEAR(c.getContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(floorEnter->collision.getContact(0).normal.y, -1.0f, 1e-3f);
    // The floor came up at the ball as fast as the ball fell.
    EXPECT_GT(c.relativeVelocity.y, 1.0f);
    EXPECT_NEAR(floorEnter->collision.relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);

    // Resting: one stay per step on both sides.
    l.ballLog->entries.clear();
    l.floorLog->entries.clear();
    l.scene.steps(10);
    EXPECT_EQ(l.ballLog->count("CollisionStay"), 10);
    EXPECT_EQ(l.floorLog->count("CollisionStay"), 10);

    // Lifted away: one exit each, then nothing.
    l.ball->transform().setPosition({0.2f, 1.0f, 0.1f});
    l.scene.steps(5);
    EXPECT_EQ(l.ballLog->changes(), (std::vector<std::string>{"CollisionExit Plane"}));
    EXPECT_EQ(l.floorLog->changes(), (std::vector<std::string>{"CollisionExit Ball"}));
}

struct TriggerDrop {
    const char* name;
    float downSpeed;
    CollisionDetectionMode mode;
};

TEST(Contacts, BallDroppedThroughAThinTriggerEntersAndExitsExactlyOnce) {
    const TriggerDrop drops[] = {
        {"slow", 0.5f, CollisionDetectionMode::Discrete},
        {"slow, continuous", 0.5f, CollisionDetectionMode::Continuous},
        {"fast, continuous", 12.0f, CollisionDetectionMode::Continuous},
    };
    for (const TriggerDrop& d : drops) {
        for (int phase = 0; phase < 8; ++phase) {
            SCOPED_TRACE(std::string(d.name) + " phase " + std::to_string(phase));
            PhysicsScene scene;
            GameObject* hole = scene.trigger("Hole", {0, 0, 0}, {0.4f, 0.02f, 0.4f});
            auto* holeLog = hole->addComponent<ContactLog>();
            // Starts spread over one step of the fast drop, so it meets the trigger at every point of a step.
            GameObject* ball = scene.ball("Ball", {0, 0.5f + 0.03f * static_cast<float>(phase), 0});
            auto* ballLog = ball->addComponent<ContactLog>();
            Rigidbody& body = PhysicsScene::body(ball);
            body.collisionDetectionMode = d.mode;
            body.setVelocity({0, -d.downSpeed, 0});
            scene.steps(100);
            EXPECT_LT(ball->transform().position().y, -1.0f);
            EXPECT_EQ(holeLog->changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
            EXPECT_EQ(ballLog->changes(), (std::vector<std::string>{"TriggerEnter Hole", "TriggerExit Hole"}));
            EXPECT_EQ(holeLog->count("CollisionEnter"), 0);
        }
    }
}

TEST(Contacts, DespawnedInsideATriggerGivesNoExit) {
    PhysicsScene scene;
    GameObject* volume = scene.trigger("Volume", {0, 0, 0}, {1, 1, 1});
    auto* log = volume->addComponent<ContactLog>();
    GameObject* ball = scene.ball("Ball", {0, 0, 0});
    PhysicsScene::body(ball).useGravity = false;
    scene.steps(3);
    EXPECT_EQ(log->changes(), (std::vector<std::string>{"TriggerEnter Ball"}));
    EXPECT_EQ(log->count("TriggerStay"), 2);

    ball->setActive(false);  // returned to its pool
    scene.steps(5);
    // Taken out again elsewhere: still no exit for the old visit.
    ball->transform().setPosition({5, 0, 0});
    ball->setActive(true);
    scene.steps(5);
    EXPECT_EQ(log->changes(), (std::vector<std::string>{"TriggerEnter Ball"}));

    // Back inside, a new visit begins.
    ball->transform().setPosition({0, 0, 0});
    scene.steps(2);
    EXPECT_EQ(log->changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerEnter Ball"}));
}

TEST(Contacts, DisabledColliderLeavesWithoutExitAndComesBackWithEnter) {
    Landing l;
    l.fallUntilItLands();
    l.scene.steps(2);
    l.floor->getComponent<BoxCollider>()->setEnabled(false);
    l.scene.steps(15);
    EXPECT_EQ(l.floorLog->changes(), (std::vector<std::string>{"CollisionEnter Ball"}));
    EXPECT_LT(l.ball->transform().position().y, 0.0f);  // it falls through
}

// Runs a callback the first time its object touches something.
class OnFirstContact : public Behaviour {
public:
    explicit OnFirstContact(std::function<void(GameObject& self, GameObject& other)> act) : act_(std::move(act)) {}
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        if (act_) std::exchange(act_, nullptr)(gameObject(), c.gameObject());
    }
    int enters = 0;

private:
    std::function<void(GameObject&, GameObject&)> act_;
};

// Counts into storage that outlives its object.
class CountContacts : public Behaviour {
public:
    CountContacts(int* enters, int* exits) : enters_(enters), exits_(exits) {}
    void OnCollisionEnter(const Collision&) override { ++*enters_; }
    void OnCollisionExit(const Collision&) override { ++*exits_; }

private:
    int* enters_;
    int* exits_;
};

struct CallbackCase {
    const char* name;
    std::function<void(GameObject& self, GameObject& other)> act;
    bool ballSurvives;
    bool laterBehavioursTold;  // the ball's next behaviour and the floor still hear of the contact
};

TEST(Contacts, CallbacksMayDeactivateOrDestroyEitherObject) {
    const CallbackCase cases[] = {
        {"destroy itself", [](GameObject& self, GameObject&) { GameObject::destroy(&self); }, false, true},
        {"destroy the other", [](GameObject&, GameObject& other) { GameObject::destroy(&other); }, true, true},
        {"deactivate itself", [](GameObject& self, GameObject&) { self.setActive(false); }, true, false},
        {"deactivate the other", [](GameObject&, GameObject& other) { other.setActive(false); }, true, false},
        {"destroy both", [](GameObject& self, GameObject& other) {
             GameObject::destroy(&self);
             GameObject::destroy(&other);
         }, false, true},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        // The ball joins the world first, so it hears of the contact before the floor does.
        Ref<GameObject> ball = scene.ball("Ball", {0, 0.2f, 0});
        GameObject* floor = scene.box("Plane", {0, -0.05f, 0}, {2, 0.1f, 2});
        int floorEnters = 0;
        int floorExits = 0;
        int ballEnters = 0;
        int ballExits = 0;
        floor->addComponent<CountContacts>(&floorEnters, &floorExits);
        ball->addComponent<OnFirstContact>(c.act);
        ball->addComponent<CountContacts>(&ballEnters, &ballExits);  // after the acting one
        scene.steps(60);
        EXPECT_EQ(static_cast<bool>(ball), c.ballSurvives);
        EXPECT_EQ(floorEnters, c.laterBehavioursTold ? 1 : 0);
        EXPECT_EQ(ballEnters, c.laterBehavioursTold ? 1 : 0);
        EXPECT_EQ(floorExits + ballExits, 0);
    }
}

TEST(Contacts, BodyWithoutBehavioursStillTellsTheOtherSide) {
    PhysicsScene scene;
    GameObject* floor = scene.box("Plane", {0, -0.05f, 0}, {2, 0.1f, 2});
    auto* log = floor->addComponent<ContactLog>();
    scene.ball("Ball", {0, 0.1f, 0});
    scene.steps(20);
    EXPECT_EQ(log->changes(), (std::vector<std::string>{"CollisionEnter Ball"}));
    // A behaviour added while touching starts with stays.
    auto* late = GameObject::find("Ball")->addComponent<ContactLog>();
    scene.steps(2);
    EXPECT_EQ(late->count("CollisionStay"), 2);
    EXPECT_EQ(late->count("CollisionEnter"), 0);
}

TEST(Contacts, ColliderBelowABodyReportsToBothObjects) {
    PhysicsScene scene;
    scene.box("Plane", {0, -0.05f, 0}, {2, 0.1f, 2});
    GameObject* cart = GameObject::create("Cart");
    cart->transform().setPosition({0, 0.3f, 0});
    cart->addComponent<Rigidbody>();
    auto* cartLog = cart->addComponent<ContactLog>();
    GameObject* wheel = scene.box("Wheel", {0, 0.2f, 0}, {0.1f, 0.1f, 0.1f}, cart);
    auto* wheelLog = wheel->addComponent<ContactLog>();
    scene.steps(40);
    EXPECT_EQ(wheelLog->changes(), (std::vector<std::string>{"CollisionEnter Plane"}));
    EXPECT_EQ(cartLog->changes(), (std::vector<std::string>{"CollisionEnter Plane"}));
    ASSERT_NE(wheelLog->first("CollisionEnter"), nullptr);
    // The wheel hangs below the cart's origin and carries it.
    EXPECT_NEAR(wheel->transform().position().y, 0.05f, 5e-3f);
}

}  // namespace
}  // namespace vt::test
