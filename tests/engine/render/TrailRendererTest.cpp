#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace vt {
namespace {

constexpr double kFrame = 0.1;

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        ball_ = GameObject::create("Ball");
        trail_ = ball_->addComponent<TrailRenderer>();
        trail_->time = 0.35f;
        trail_->startWidth = 0.4f;
        trail_->endWidth = 0.0f;
        trail_->minVertexDistance = 0.15f;
    }
    // Moves the ball by `step` along x, one frame each.
    void roll(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            ball_->transform().translate({step, 0, 0});
            engine_.frame(kFrame);
        }
    }
    const Mesh& ribbon() const { return *trail_->drawMesh(); }

    Engine engine_{EngineConfig{.maximumDeltaTime = 1.0f}};
    GameObject* ball_ = nullptr;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, LeavesPointsAsItMovesAndForgetsOldOnes) {
    roll(1, 0.0f);
    EXPECT_EQ(trail_->pointCount(), 1u);
    EXPECT_TRUE(ribbon().empty());  // one point is no ribbon yet
    roll(2, 0.05f);                 // still within minVertexDistance of that point: no new one
    EXPECT_EQ(trail_->pointCount(), 1u);
    EXPECT_FALSE(ribbon().empty());  // the ribbon reaches from that point to the ball
    roll(3, 0.2f);
    // Points older than 0.35 s have gone: the first one (0.5 s old) among them.
    EXPECT_EQ(trail_->pointCount(), 3u);
    EXPECT_NEAR(trail_->point(0).x, 0.3f, 1e-4f);
    EXPECT_NEAR(trail_->point(2).x, 0.7f, 1e-4f);
    EXPECT_EQ(Renderer::instance().drawCallsLastFrame(), 1);
}

TEST_F(TrailRendererTest, RibbonFacesTheCameraAndNarrowsWithAge) {
    roll(4, 0.2f);
    const auto& v = ribbon().vertices();
    ASSERT_GE(v.size(), 4u);
    // Moving along x seen from -z: the ribbon's width runs along y.
    const Vertex& headA = v[v.size() - 2];
    const Vertex& headB = v[v.size() - 1];
    EXPECT_NEAR(std::abs(headA.position.y - headB.position.y), 0.4f, 1e-4f);
    EXPECT_NEAR(headA.position.z, 0.0f, 1e-5f);
    const float tailWidth = std::abs(v[0].position.y - v[1].position.y);
    EXPECT_LT(tailWidth, 0.4f);
    // The gradient fades from opaque at the ball to clear at the end.
    EXPECT_FLOAT_EQ(headA.color.a, 1.0f);
    EXPECT_LT(v[0].color.a, headA.color.a);
}

TEST_F(TrailRendererTest, StoppedEmittingFadesAwayAndClearForgetsAtOnce) {
    roll(4, 0.2f);
    trail_->emitting = false;
    roll(5, 0.2f);
    EXPECT_EQ(trail_->pointCount(), 0u);
    EXPECT_TRUE(ribbon().empty());
    trail_->emitting = true;
    roll(3, 0.2f);
    EXPECT_GT(trail_->pointCount(), 0u);
    // A pooled ball sent back to the start leaves no streak across the lane.
    trail_->clear();
    ball_->transform().setPosition({-5, 0, 0});
    engine_.frame(kFrame);
    EXPECT_EQ(trail_->pointCount(), 1u);
    EXPECT_TRUE(ribbon().empty());
}

}  // namespace
}  // namespace vt
