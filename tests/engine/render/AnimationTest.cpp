/*
 * Steps an engine in frames of 0.1 s and checks where an Animation has put its object, which clip
 * ends it has reported and where alpha values go. The fixture owns the engine and one object with
 * an Animation whose end callback appends names to ended_. Tests add clips, play one, advance time
 * with frames() and compare the result with values interpolated by hand between the keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AlphaAnimatable.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace vt {
namespace {

constexpr double kFrame = 0.1;  // long frames keep the numbers round

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        object_ = GameObject::create("Popup");
        anim_ = object_->addComponent<Animation>();
        // A test that sets its own onEnd replaces this one and must fill ended_ itself.
        anim_->onEnd = [this](const std::string& name) { ended_.push_back(name); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(kFrame);
    }
    Vec3 position() const { return object_->transform().localPosition(); }

    // The limit on a single step lies well above kFrame, so the 0.1 s frames count in full.
    Engine engine_{EngineConfig{.maximumDeltaTime = 1.0f}};
    GameObject* object_ = nullptr;
    Animation* anim_ = nullptr;
    std::vector<std::string> ended_;
};

TEST_F(AnimationTest, OnceClipReachesItsEndValuesAndReportsTheEnd) {
    AnimationClip pop("Pop");
    pop.positionKey(0, {0, 0, 0}).positionKey(0.5f, {0, 2, 0});
    pop.scaleKey(0, Vec3{0.5f}).scaleKey(0.5f, Vec3{1.0f});
    pop.rotationKey(0, {0, 0, 0}).rotationKey(0.5f, {0, 0, 90});
    anim_->addClip(pop);
    ASSERT_TRUE(anim_->play("Pop"));
    EXPECT_EQ(object_->transform().localScale(), Vec3(0.5f));  // the first key applies at once
    frames(2);
    // 0.2 s of a 0.5 s clip is 40 percent of the way, and 0.4 * 2 = 0.8.
    EXPECT_NEAR(position().y, 0.8f, 1e-4f);
    EXPECT_TRUE(anim_->isPlaying("Pop"));
    EXPECT_TRUE(ended_.empty());
    // Six frames in all make 0.6 s, past the last key at 0.5 s; the values must stop at that key
    // and not run on.
    frames(4);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_EQ(ended_, std::vector<std::string>{"Pop"});
    EXPECT_NEAR(position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(object_->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(object_->transform().localEulerAngles().z, 90.0f, 1e-3f);
    // Once over, it stays where it ended and reports nothing more.
    frames(3);
    EXPECT_EQ(ended_.size(), 1u);
    EXPECT_NEAR(position().y, 2.0f, 1e-5f);
}

TEST_F(AnimationTest, LoopingClipWrapsAndNeverEnds) {
    AnimationClip spin("Spin", AnimationWrap::Loop);
    // The keys are blended as angles. Taken as orientations, 0 and 360 degrees are the same and
    // nothing would turn.
    spin.rotationKey(0, {0, 0, 0}).rotationKey(1, {0, 360, 0});
    spin.positionKey(0, {0, 0, 0}).positionKey(1, {1, 0, 0});
    anim_->addClip(spin);
    anim_->play("Spin");
    frames(13);  // 1.3 s
    // 1.3 s wraps to 0.3 s in a one-second clip, so x is 0.3 and the turn is 0.3 * 360 = 108
    // degrees.
    EXPECT_NEAR(position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(object_->transform().localEulerAngles().y, 108.0f, 1e-2f);
    EXPECT_TRUE(anim_->isPlaying());
    EXPECT_TRUE(ended_.empty());
    anim_->stop();
    frames(2);
    EXPECT_NEAR(position().x, 0.3f, 1e-4f);  // stopped where it was
    EXPECT_TRUE(ended_.empty());
    // A clip made to loop can also be played once.
    anim_->play("Spin", AnimationWrap::Once);
    // 1.1 s passes the one-second end, which is now reported because the wrap given to play()
    // overrides the clip's own.
    frames(11);
    EXPECT_EQ(ended_, std::vector<std::string>{"Spin"});
}

TEST_F(AnimationTest, FollowsGameTimeUnlessToldOtherwise) {
    AnimationClip slide("Slide");
    slide.positionKey(0, {0, 0, 0}).positionKey(1, {10, 0, 0});
    anim_->addClip(slide);
    engine_.setTimeScale(0.5f);
    anim_->play("Slide");
    frames(4);
    // Four frames at half speed are 0.2 s of game time, a fifth of the way to 10.
    EXPECT_NEAR(position().x, 2.0f, 1e-4f);
    engine_.setTimeScale(0.0f);
    frames(4);
    EXPECT_NEAR(position().x, 2.0f, 1e-4f);  // paused game, paused clip
    anim_->unscaledTime = true;
    frames(4);
    // The paused frames added nothing, so four unscaled frames carry the clip from 0.2 s to 0.6 s.
    EXPECT_NEAR(position().x, 6.0f, 1e-4f);  // a pause menu's own clips still run
}

TEST_F(AnimationTest, SmoothInterpolationEasesInAndOut) {
    AnimationClip ease("Ease");
    ease.interpolation = Interpolation::Smooth;
    ease.positionKey(0, {0, 0, 0}).positionKey(1, {1, 0, 0});
    // The curve is 3t² - 2t³: at 0.1 that is 0.03 - 0.002 = 0.028, and 0.9 mirrors it at 0.972.
    EXPECT_NEAR(ease.samplePosition(0.1f).x, 0.028f, 1e-4f);
    EXPECT_NEAR(ease.samplePosition(0.5f).x, 0.5f, 1e-5f);
    EXPECT_NEAR(ease.samplePosition(0.9f).x, 0.972f, 1e-4f);
}

TEST_F(AnimationTest, RelativeClipShakesAroundWhereTheObjectStands) {
    object_->transform().setLocalPosition({5, 1, -10});
    AnimationClip shake("CamShake_left");
    shake.relative = true;
    // Relative keys are offsets from where the object stood. Beginning and ending on zero is what
    // brings it back to x = 5 without drift.
    shake.positionKey(0, {0, 0, 0}).positionKey(0.1f, {-0.2f, 0, 0}).positionKey(0.2f, {0.2f, 0, 0}).positionKey(0.3f, {0, 0, 0});
    anim_->addClip(shake);
    anim_->play("CamShake_left");
    frames(1);
    EXPECT_NEAR(position().x, 4.8f, 1e-4f);
    frames(3);
    EXPECT_NEAR(position().x, 5.0f, 1e-4f);
    EXPECT_EQ(position().z, -10.0f);
    EXPECT_EQ(ended_, std::vector<std::string>{"CamShake_left"});
}

TEST_F(AnimationTest, AlphaKeysFadeEachRendererOnItsOwnMaterial) {
    auto shared = Material::transparent(Color::rgba(1, 1, 1, 1));
    object_->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    // A child of the animated object, so the fade reaches it; the bystander shares the material
    // but not the hierarchy and must stay opaque.
    auto* child = GameObject::create("Icon", object_)->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    auto* bystander = GameObject::create("Other")->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    AnimationClip fade("FadeOut");
    fade.alphaKey(0, 1).alphaKey(0.4f, 0);
    anim_->addClip(fade);
    anim_->play("FadeOut");
    frames(1);
    // 0.1 s into a 0.4 s fade from 1 to 0 leaves 0.75.
    EXPECT_NEAR(child->drawMaterial()->color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(object_->getComponent<MeshRenderer>()->drawMaterial()->color.a, 0.75f, 1e-4f);
    EXPECT_EQ(shared->color.a, 1.0f);
    EXPECT_EQ(bystander->drawMaterial()->color.a, 1.0f);
    // An alpha target takes the values instead (a UI panel).
    float panelAlpha = -1.0f;
    anim_->alphaTarget = [&](float a) { panelAlpha = a; };
    anim_->play("FadeOut");
    frames(2);
    // Playing the clip again starts it over: 0.2 s of 0.4 s gives 0.5, where carrying on from the
    // earlier 0.1 s would give 0.25.
    EXPECT_NEAR(panelAlpha, 0.5f, 1e-4f);
}

// Stands in for a UI panel: its own alpha, not a material's.
class FadingPanel final : public Component, public AlphaAnimatable {
public:
    void setAnimatedAlpha(float a) override { alpha = a; }
    float alpha = 1.0f;
};

TEST_F(AnimationTest, AlphaGoesToAnAlphaAnimatableComponentBeforeRenderers) {
    auto shared = Material::transparent(Color::white());
    auto* renderer = object_->addComponent<MeshRenderer>(MeshBuilder::quad(), shared);
    auto* panel = object_->addComponent<FadingPanel>();
    panel->alpha = 0.01f;
    anim_->addClip(AnimationClip("Open").alphaKey(0, 0.01f).alphaKey(0.2f, 1.0f));
    anim_->play("Open");
    frames(1);
    // Halfway between 0.01 and 1.0. The panel wins although the renderer was added first.
    EXPECT_NEAR(panel->alpha, 0.505f, 1e-4f);
    // Fading a renderer would have given it a material of its own, so having none shows that it
    // was left alone.
    EXPECT_FALSE(renderer->hasMaterialInstance());
}

TEST_F(AnimationTest, EndCallbackMayChainTheNextClip) {
    anim_->addClip(AnimationClip("In").positionKey(0, {0, 0, 0}).positionKey(0.2f, {1, 0, 0}));
    anim_->addClip(AnimationClip("Out").positionKey(0, {1, 0, 0}).positionKey(0.2f, {0, 0, 0}));
    anim_->onEnd = [this](const std::string& name) {
        ended_.push_back(name);
        if (name == "In") anim_->play("Out");
    };
    anim_->play("In");
    // Two clips of 0.2 s need 0.4 s; the fifth frame leaves room for the changeover.
    frames(5);
    EXPECT_EQ(ended_, (std::vector<std::string>{"In", "Out"}));
    EXPECT_NEAR(position().x, 0.0f, 1e-5f);
}

TEST_F(AnimationTest, UnknownClipIsLoggedAndNothingPlays) {
    Log::clearErrors();
    EXPECT_FALSE(anim_->play("Missing"));
    EXPECT_FALSE(anim_->isPlaying());
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_NE(Log::errors()[0].find("Missing"), std::string::npos);
    Log::clearErrors();
}

TEST_F(AnimationTest, InactiveObjectHoldsItsClipUntilActiveAgain) {
    anim_->addClip(AnimationClip("Slide").positionKey(0, {0, 0, 0}).positionKey(1, {1, 0, 0}));
    anim_->play("Slide");
    frames(2);
    object_->setActive(false);
    frames(3);
    object_->setActive(true);
    frames(1);
    // Two frames before the pause and one after make 0.3 s. Counting the inactive ones would give
    // 0.6.
    EXPECT_NEAR(position().x, 0.3f, 1e-4f);
}

TEST_F(AnimationTest, PlayOnEnableStartsTheClipEachTime) {
    GameObject* gift = GameObject::create("Gift");
    // Switched off before the component is added, so that setActive(true) below is what first
    // enables it.
    gift->setActive(false);
    auto* shake = gift->addComponent<Animation>();
    shake->addClip(AnimationClip("Shake", AnimationWrap::PingPong).rotationKey(0, {0, 0, -10}).rotationKey(0.5f, {0, 0, 10}));
    shake->playOnEnable = "Shake";
    EXPECT_FALSE(shake->isPlaying());
    gift->setActive(true);
    EXPECT_TRUE(shake->isPlaying("Shake"));
    frames(7);  // 0.7 s: back down from the far end, at 0.3 s of the clip
    // 0.3 s is 60 percent of the way from -10 to 10 degrees, which is 2. deltaAngle makes the
    // check independent of which full turn the Euler angle is given in.
    EXPECT_NEAR(math::deltaAngle(0.0f, gift->transform().localEulerAngles().z), 2.0f, 1e-2f);
}

}  // namespace
}  // namespace vt
