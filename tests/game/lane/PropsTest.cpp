// The lane's props: score triggers, the chasing lights, the background's scale, the scene skins.
#include <set>

#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/lane/BeijingScale_Change.h"
#include "engine/render/Animation.h"
#include "game/lane/RoadLightControler.h"
#include "game/lane/ScoreTriggerJudge.h"
#include "game/lane/RoadLightState.h"
#include "game/lane/SceneTextureJudge_Script.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneLayout.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

// Drops `object` into hole 5 (30 points) from just above it and follows it down.
struct Drop {
    // Counts frames in which the score moved, not points: two payments within one frame would
    // count as one, so the callers check the total as well.
    int scoreChanges = 0;
    bool changedWhileAboveTheTrigger = false;
};

// Needs a started lane and a body that physics can move. The holes are stored from zero, so
// kHoles[4] is hole 5. The starting score is read before the first step, and each later change is
// measured against the last one seen.
Drop dropIntoHole5(vt::HeadlessDriver& driver, vt::GameObject& object) {
    const LaneLayout::Hole& hole = LaneLayout::kHoles[4];
    object.transform().setPosition(LaneLayout::fieldPoint(hole.x, hole.u, 0.06f));
    Drop drop;
    int score = GameController::instance->Score_Current;
    const vt::GameObject* trigger = vt::GameObject::find("ScoreTrigger_5");
    // Runs all 120 frames even after a score, so that a second payment for the same fall would be
    // caught.
    for (int i = 0; i < 120; ++i) {
        driver.step();
        const int now = GameController::instance->Score_Current;
        if (now != score) {
            ++drop.scoreChanges;
            // Scored: the ball has left the trigger's volume by its bottom (in the chute's frame).
            const vt::Vec3 local = trigger->transform().inverseTransformPoint(object.transform().position());
            // Heights are in the trigger's own frame, where its tilt doesn't matter: a score seen
            // at -0.05 came too early and sets the flag, one at -0.09 does not.
            if (local.y > -0.075f) drop.changedWhileAboveTheTrigger = true;
            score = now;
        }
    }
    return drop;
}

TEST_F(LaneFixture, ABallThroughAHoleScoresOnceWhenItLeavesTheTrigger) {
    startLane();
    flash({}, {});
    BallMoveController* ball = waitingBall();
    auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
    // No swipe launches this ball, so the test does by hand what a launch would: it frees the body
    // to fall and puts the ball in its flying state.
    body->isKinematic = false;
    ball->ballState = BallMoveController::BALL_STATE_FLYING;
    // Must come before the drop: the helper takes its baseline from this value, and the 30
    // expected at the end is an absolute total.
    round().Score_Current = 0;
    const Drop drop = dropIntoHole5(driver, ball->gameObject());
    EXPECT_EQ(drop.scoreChanges, 1);
    EXPECT_FALSE(drop.changedWhileAboveTheTrigger) << "scored on leaving, not on entering";
    EXPECT_EQ(round().Score_Current, 30);
}

TEST_F(LaneFixture, OnlyBallsScore) {
    startLane();
    flash({}, {});
    round().Score_Current = 0;
    // A loose sphere that is not a ball, dropped the same way.
    vt::GameObject* loose = vt::GameObject::create("Loose");
    // Continuous detection keeps a small, fast sphere from passing through thin colliders between
    // two physics steps.
    loose->addComponent<vt::Rigidbody>()->collisionDetectionMode = vt::CollisionDetectionMode::Continuous;
    loose->addComponent<vt::SphereCollider>()->radius = LaneLayout::kBallRadius;
    const Drop drop = dropIntoHole5(driver, *loose);
    EXPECT_EQ(drop.scoreChanges, 0);
    // Without this check a sphere stuck on the field would also leave the score at 0, and the test
    // would pass without having tried the trigger.
    EXPECT_LT(loose->transform().position().y, -1.0f) << "it did fall through the hole";
    EXPECT_EQ(round().Score_Current, 0);
}

TEST_F(LaneFixture, TheLightsChaseInStepAlongEveryRow) {
    startLane();
    auto* lights = vt::GameObject::find("RoadLights")->getComponent<RoadLightControler>();
    ASSERT_NE(lights, nullptr);
    // All four rows are held to one pattern in the same frame, which is what keeps them in step
    // with each other.
    const std::vector<vt::Ref<vt::GameObject>>* rows[4] = {&lights->lightsLeft1, &lights->lightsLeft2,
                                                           &lights->lightsRight1, &lights->lightsRight2};
    // The pattern, frame by frame, positions 0 to 4.
    const bool pattern[7][5] = {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 1, 1, 0, 0}, {0, 0, 1, 1, 0},
                                {0, 0, 0, 1, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
    // Collects the distinct frames met, so the test can't pass on a chase that stands still: all
    // seven must turn up within the 60 steps.
    std::set<int> framesSeen;
    for (int i = 0; i < 60; ++i) {
        driver.step();
        const int frame = RoadLightState::curFrame;
        framesSeen.insert(frame);
        for (const auto* row : rows) {
            ASSERT_EQ(row->size(), 5u);
            for (int light = 0; light < 5; ++light) {
                // The lists run against the pattern, hence 4 - light: in frame 1 pattern positions
                // 0 and 1 are lit, which are lights 4 and 3 of each row.
                EXPECT_EQ((*row)[static_cast<std::size_t>(light)]->activeSelf(), pattern[frame][4 - light])
                    << "frame " << frame << " light " << light;
            }
        }
    }
    EXPECT_EQ(framesSeen.size(), 7u);
    // A long frame moves the chase on by one frame only.
    const int before = RoadLightState::curFrame;
    // 0.3 seconds pass in a single frame. The remainder by 7 covers the wrap, where frame 6 is
    // followed by frame 0.
    engine.frame(0.3);
    EXPECT_EQ(RoadLightState::curFrame, (before + 1) % 7);
}

struct AspectCase {
    int width, height;
    float scale;
};

TEST_F(LaneFixture, TheBackgroundWidensOnWideScreens) {
    // The cases are not a plain slope to be interpolated but width over height paired with its
    // scale: 1080 / 1920 is 0.5625 and gives 1.15, 1536 / 2048 is 0.75 and gives 1.3, 480 / 1000
    // is 0.48 and stays at 1.
    const AspectCase cases[] = {{1080, 1920, 1.15f}, {1536, 2048, 1.3f}, {720, 1080, 1.25f}, {600, 960, 1.2f},
                                {480, 1000, 1.0f}};
    for (const AspectCase& c : cases) {
        // The cast comes before the division; two integers would divide to 0 for each of these
        // portrait sizes.
        EXPECT_FLOAT_EQ(BeijingScale_Change::ScaleFor(static_cast<float>(c.width) / c.height), c.scale) << c.width;
    }
    // The size is set before the lane starts, so the scene comes up with this shape already in
    // place. Only x and y widen; depth stays at 1.
    engine.setScreenSize(1536, 2048);
    startLane();
    const vt::GameObject* background = vt::GameObject::find("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->transform().localScale().x, 1.3f);
    EXPECT_FLOAT_EQ(background->transform().localScale().y, 1.3f);
    EXPECT_FLOAT_EQ(background->transform().localScale().z, 1.0f);
}

// Returns a reference, so the empty result is a static that outlives the call; otherwise it refers
// to the material's own slot and follows later changes to it.
const std::shared_ptr<vt::Texture>& deckTexture() {
    static std::shared_ptr<vt::Texture> none;
    const vt::GameObject* judge = vt::GameObject::find("SceneTextureJudge");
    return judge ? judge->getComponent<SceneTextureJudge_Script>()->SceneMat[0]->mainTexture : none;
}

TEST_F(LaneFixture, SceneSkinsPickTheLaneModelAndTheTextures) {
    struct SkinCase {
        int skin;
        const char* model;
        int textureSet;  // -1: the textures as built
    };
    // The order matters too: skin 3 comes after skin 1, so textures left over from set 1 would
    // show up as a mismatch with set 0.
    const SkinCase cases[] = {{1, "roller_01", 1}, {3, "roller_02", -1}, {7, "roller_01", -1}, {6, "roller_01", 5}};
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.skin);
        // The first skin starts the lane; the later ones reload the scene in the running engine.
        // Either way the skin is chosen before the scene is built.
        if (!GameController::instance) {
            startLane([&] { GameDate::sceneTexture = c.skin; });
        } else {
            GameDate::sceneTexture = c.skin;
            engine.loadScene("Scene_Game");
            driver.step(3);
        }
        driver.step(2);
        const vt::GameObject* model = vt::GameObject::find("Model");
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->childCount(), 1u) << "the unused lane model is gone";
        EXPECT_EQ(model->child(0)->name(), c.model);
        const auto* judge = vt::GameObject::find("SceneTextureJudge")->getComponent<SceneTextureJudge_Script>();
        // The textures as built are set 0, so -1 is checked against that set.
        const auto& set = LaneArt::sceneTextureSet(c.textureSet < 0 ? 0 : c.textureSet);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(judge->SceneMat[i]->mainTexture, set[i]) << i;
        // The sixth material has no texture of its own in the set: it shares the first one with
        // the deck.
        EXPECT_EQ(judge->SceneMat[5]->mainTexture, set[0]);
        EXPECT_EQ(deckTexture(), set[0]);
    }
}

}  // namespace
}  // namespace lane_test

namespace lane_test {
namespace {

// Every object the lane's behaviours look up by name is made by the scene's builder.
TEST_F(LaneFixture, TheLaneHasEveryObjectItsBehavioursFindByName) {
    startLane();
    // A missing name doesn't stop the loop, so one run lists every absent object.
    for (const char* name : {"InitPoint_Zero", "InitPoint_Left", "InitPoint_Right", "passbox", "xiepo", "left", "right",
                             "Cylinder_left", "Cylinder_right", "Plane", "DaojuInitPoint_100_left", "DaojuInitPoint_100_right",
                             "DaojuInitPoint_50", "DaojuInitPoint_40", "DaojuInitPoint_30", "Model", "Background"}) {
        EXPECT_NE(vt::GameObject::find(name), nullptr) << name;
    }
    for (const auto* marker : {&round().extraBall, &round().extraTicket, &round().extraBonus, &round().TutorialPlane}) {
        EXPECT_TRUE(static_cast<bool>(*marker));
    }
    EXPECT_EQ(round().extraBall->name(), "ExtralBall");
    for (int hole = 1; hole <= 8; ++hole) {
        const vt::GameObject* trigger = vt::GameObject::find("ScoreTrigger_" + std::to_string(hole));
        // Has to stop the test, unlike the checks above, because the trigger is dereferenced next.
        // Names and indices both count from 1.
        ASSERT_NE(trigger, nullptr) << hole;
        EXPECT_EQ(trigger->getComponent<ScoreTriggerJudge>()->index, hole);
    }
    const vt::Animation* camera = round().camAinmation.get();
    ASSERT_NE(camera, nullptr);
    for (const char* clip : {"MoveBack_Classic", "GameOverMoveBack_Classic", "MoveForward_Classic", "CamShake_left",
                             "CamShake_right", "CamShake_Center"}) {
        EXPECT_NE(camera->clip(clip), nullptr) << clip;
    }
    EXPECT_EQ(round().title_mat.size(), 8u);
    EXPECT_EQ(round().title_tex.size(), 11u);
    EXPECT_EQ(round().trailmats.size(), 8u);
    EXPECT_TRUE(vt::GameObject::find("xiepo")->compareTag("ModelHit"));
    EXPECT_NE(round().AllVantrel.front()->findChild("fire"), nullptr);
    EXPECT_TRUE(round().AllVantrel.front()->compareTag("Player"));
}

}  // namespace
}  // namespace lane_test
