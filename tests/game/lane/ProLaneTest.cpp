// The Pro lane, played headless through its own scene: its swipes and drags launch by the Pro bands
// (the player's sensitivity counted once, before the bands), the rail shows the waiting balls (four
// laid at the start, one sent off at each launch, one more for an extra ball late in the round) and
// leaves none behind when the player goes, the ball wears the equipped skin's texture (or keeps its
// own, with one error, when that texture cannot be had), and the bots find every hole on it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <fstream>
#include <set>
#include <unistd.h>

#include "app/bots/LaneBots.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Bot.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameUtility.h"
#include "engine/render/Animation.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/lane/BallMoveController_GamePro.h"
#include "game/lane/GuiDaoBallPoolManager.h"
#include "game/lane/SceneTexManager_GamePro.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneLayout.h"
#include "game/scenes/ProLaneLayout.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

constexpr const char* kPro = "Scene_Game_Pro";

class ProLaneTest : public LaneFixture {
protected:
    void startPro(const std::function<void()>& beforeLane = {}) { startLane(beforeLane, kPro); }

    GuiDaoBallPoolManager& rail() { return *GuiDaoBallPoolManager::instance; }
    // Rail balls that can be seen anywhere: the pool's active children.
    int railBallsShown() const {
        int shown = 0;
        const vt::GameObject& pool = GuiDaoBallPoolManager::instance->gameObject();
        for (std::size_t i = 0; i < pool.childCount(); ++i) {
            if (pool.child(i)->activeInHierarchy()) ++shown;
        }
        return shown;
    }
    BallMoveController_GamePro* proBall() {
        BallMoveController* ball = nextBall();
        return ball ? dynamic_cast<BallMoveController_GamePro*>(ball) : nullptr;
    }
    // A finger on a button of the lane screen, where it is drawn.
    bool tap(const char* window, const char* button) {
        const vt::GameObject* root = &screen().gameObject();
        const vt::GameObject* parent = root->name() == window ? root : GameUtility::FindDeepChild(root, window);
        vt::GameObject* b = parent ? GameUtility::FindDeepChild(parent, button) : nullptr;
        if (!b || !b->activeInHierarchy() || !vt::UI::isPressable(*b)) return false;
        const vt::Vec2 at = vt::UI::screenPointOf(*b);
        driver.touchBegan(0, at);
        driver.step();
        driver.touchEnded(0, at);
        driver.step();
        return true;
    }
};

// A drag up the Pro lane's middle from `from` to `to` metres along it, over `frames` frames.
void dragUpTheLane(vt::HeadlessDriver& driver, float from, float to, float across, int frames) {
    const vt::Camera* camera = vt::Camera::main();
    auto screen = [&](float along, float x) {
        const vt::Vec3 s = camera->worldToScreenPoint(ProLaneLayout::lanePoint(x, along));
        return vt::Vec2{s.x, s.y};
    };
    driver.touchBegan(0, screen(from, 0.0f));
    driver.step();
    for (int f = 1; f <= frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        const vt::Vec2 at = screen(from + (to - from) * t, across * t);
        if (f == frames) {
            driver.touchEnded(0, at);
        } else {
            driver.touchMoved(0, at);
        }
        driver.step();
    }
    driver.step();
}

TEST_F(ProLaneTest, ASwipeLaunchesWithAProPushAndTheFlightFactorsOfItsBand) {
    struct Swipe {
        float sensitivity, vx, vz;
        float fx, fz, flyZ, flyY;
    };
    const Swipe swipes[] = {
        {1.0f, 0, 600, 0, 220, 1.15f, 0.84f},
        {1.0f, 0, 100, 0, 180, 1.0f, 0.8f},
        // The sensitivity speeds the swipe up before the bands, and pushes no further.
        {2.0f, 0, 300, 0, 220, 1.15f, 0.84f},
        {0.5f, 0, 1200, 0, 220, 1.15f, 0.84f},
        {1.0f, 60, 800, 14.7f, 240, 1.17f, 0.8f},
    };
    startPro();
    for (const Swipe& s : swipes) {
        SCOPED_TRACE(testing::Message() << s.sensitivity << " x " << s.vx << ", " << s.vz);
        BallMoveController_GamePro* ball = proBall();
        ASSERT_NE(ball, nullptr) << "the Pro lane's balls carry the Pro controller";
        // It waits just above the start line's point.
        const vt::Vec3 zero = vt::GameObject::find("InitPoint_Zero")->transform().position();
        EXPECT_NEAR(glm::distance(ball->transform().position(), zero + vt::Vec3{0.0f, 0.02f, 0.0f}), 0.0f, 1e-4f);
        GameDate::sensitivity = s.sensitivity;
        swipeAtSpeed(s.vx, s.vz);
        GameDate::sensitivity = 1.0f;
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        EXPECT_NEAR(ball->launchForce.x, s.fx, 0.05f);
        EXPECT_NEAR(ball->launchForce.y, s.fz, 1e-3f);
        EXPECT_NEAR(ball->flyForceSensitityZ, s.flyZ, 2e-3f);
        EXPECT_NEAR(ball->flyForceSensitityY, s.flyY, 2e-3f);
    }
}

// Two swipes of one band launch with the same push; at the ramp top the stronger one flies off faster
// by the ratio of their flight factors.
TEST_F(ProLaneTest, TheSwipesStrengthIsCarriedIntoTheFlightAtTheRampTop) {
    startPro();
    float flight[2] = {0.0f, 0.0f};
    float factor[2] = {0.0f, 0.0f};
    const float speeds[2] = {275.0f, 475.0f};
    for (int i = 0; i < 2; ++i) {
        BallMoveController_GamePro* ball = proBall();
        ASSERT_NE(ball, nullptr);
        swipeAtSpeed(0, speeds[i]);
        ASSERT_EQ(ball->launchForce.y, 200.0f) << "one push for the whole band";
        factor[i] = ball->flyForceSensitityZ;
        ASSERT_TRUE(driver.stepUntil([&] { return ball->ballState == BallMoveController::BALL_STATE_FLYING; }, 60 * 4));
        flight[i] = ball->gameObject().getComponent<vt::Rigidbody>()->velocity().z;
        settle();
    }
    EXPECT_NEAR(factor[0], 1.02f, 1e-3f);
    EXPECT_NEAR(factor[1], 1.18f, 1e-3f);
    EXPECT_NEAR(flight[1] / flight[0], factor[1] / factor[0], 0.01f);
}

TEST_F(ProLaneTest, AStraightFastDragLaunchesAtFiveAndAnAngledOneALittleFaster) {
    startPro();
    GameDate::isWakeOn = true;
    for (const float across : {0.0f, 0.16f}) {
        SCOPED_TRACE(across);
        BallMoveController_GamePro* ball = proBall();
        ASSERT_NE(ball, nullptr);
        // 1.4 m up the lane in 4 frames: a drag of about 20 m/s, read as 0.8 of it.
        dragUpTheLane(driver, 0.6f, 2.0f, across, 4);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        EXPECT_GT(ball->launchGesture.y, ProLaunchBands::MAX_BALL_VELOCITY_Z);
        EXPECT_NEAR(ball->launchForce.y, across == 0.0f ? 5.0f : 5.2f, 1e-4f);
        EXPECT_NEAR(ball->flyForceSensitityZ, 1.04f, 1e-4f) << "read as 11.5 m/s";
        EXPECT_NEAR(ball->flyForceSensitityY, 0.85f, 1e-4f);
        // The ball starts within a third of the start line's half width.
        EXPECT_LE(std::fabs(ball->transform().position().x), ProLaneLayout::kInitPointRight / 3.0f + 1e-3f);
        settle();
    }
    GameDate::isWakeOn = false;
}

// An expert drag on the Pro lane launches from half a metre up (the classic lane wants a whole one):
// shorter drags leave the ball waiting.
TEST_F(ProLaneTest, AnExpertDragLaunchesFromHalfAMetreUp) {
    startPro();
    GameDate::isWakeOn = true;
    const struct {
        float length;
        bool launches;
    } cases[] = {{0.42f, false}, {0.55f, true}, {0.8f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        BallMoveController_GamePro* ball = proBall();
        ASSERT_NE(ball, nullptr);
        dragUpTheLane(driver, 0.6f, 0.6f + c.length, 0.0f, 4);
        EXPECT_EQ(ball->ballState == BallMoveController::BALL_STATE_ROLLING, c.launches);
        if (c.launches) settle();
    }
    GameDate::isWakeOn = false;
}

TEST_F(ProLaneTest, TheRailShowsTheWaitingBallsAndSendsTheOldestOffAtEachLaunch) {
    startPro();
    ASSERT_EQ(rail().currentCount(), 4) << "four laid before the round is under way";
    // They run down the rail to its stop, where the player sees them.
    driver.step(60 * 3);
    const vt::Vec3 first = rail().listCurrent.front()->transform().position();
    EXPECT_NEAR(first.x, ProLaneLayout::kRailX, 0.02f);
    EXPECT_NEAR(first.z, ProLaneLayout::kRailEndZ, 0.12f);
    while (round().VantrelCount > 0) {
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        const std::vector<vt::Ref<vt::GameObject>> before = rail().listCurrent;
        swipeAtSpeed(0, 400);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        const int left = round().VantrelCount;
        SCOPED_TRACE(left);
        EXPECT_EQ(rail().currentCount(), std::min(4, left));
        EXPECT_EQ(railBallsShown(), std::min(4, left));
        if (left == 0) {
            EXPECT_TRUE(round().camAinmation->isPlaying("MoveForward")) << "the camera follows the last ball";
        }
        // The oldest left: the others moved up the queue, in their order.
        for (std::size_t i = 1; i < before.size() && i - 1 < rail().listCurrent.size(); ++i) {
            EXPECT_EQ(rail().listCurrent[i - 1], before[i]) << i;
        }
    }
}

// The Pro lane's side walls only turn the ball back, softly, in both schemes: no boost forward.
TEST_F(ProLaneTest, TheSideWallsTurnTheBallBackSoftlyAndKeepItsPace) {
    startPro();
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "novice");
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        GameDate::isWakeOn = expert;
        auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
        ball->ballState = BallMoveController::BALL_STATE_ROLLING;
        body->isKinematic = false;
        ball->transform().setPosition(ProLaneLayout::lanePoint(0.15f, 0.8f) + vt::Vec3{0, ProLaneLayout::kBallRadius, 0});
        body->setVelocity({1.5f, 0.0f, 2.0f});
        vt::Vec3 before{0.0f};
        for (int i = 0; i < 60 && body->velocity().x > 0.0f; ++i) {
            before = body->velocity();
            driver.step();
        }
        const vt::Vec3 after = body->velocity();
        EXPECT_NEAR(after.x, -before.x * 0.1f, 0.05f);
        EXPECT_NEAR(after.z, before.z, 0.1f);
        EXPECT_NEAR(after.y, before.y, 0.2f);
        GameDate::isWakeOn = false;
        settle();
    }
}

// A ball that hits a side wall leaves it, rolling back toward the middle, rather than riding along it.
TEST_F(ProLaneTest, ABallThatHitsASideWallRollsAwayFromIt) {
    startPro();
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
        ball->ballState = BallMoveController::BALL_STATE_ROLLING;
        body->isKinematic = false;
        ball->transform().setPosition(ProLaneLayout::lanePoint(0.15f * side, 0.8f) +
                                      vt::Vec3{0, ProLaneLayout::kBallRadius, 0});
        body->setVelocity({1.5f * side, 0.0f, 2.0f});
        float nearest = 0.0f;
        ASSERT_TRUE(driver.stepUntil([&] {
            nearest = std::max(nearest, ball->transform().position().x * side);
            return body->velocity().x * side < 0.0f;
        }, 60));
        for (int i = 0; i < 30; ++i) driver.step();
        EXPECT_LT(ball->transform().position().x * side, nearest - 0.02f) << "off the wall after half a second";
        EXPECT_LT(body->velocity().x * side, 0.0f);
        settle();
    }
}

TEST_F(ProLaneTest, AnExtraBallLateInTheRoundLaysOneMoreRailBall) {
    startPro();
    for (const int balls : {6, 5, 4, 2}) {
        SCOPED_TRACE(balls);
        round().VantrelCount = balls;
        const int before = rail().currentCount();
        flash({3}, {TwinkleType::ball});
        round().JudgeBallEnter(3);
        EXPECT_EQ(round().VantrelCount, balls + 1);
        EXPECT_EQ(rail().currentCount(), before + (balls + 1 <= 4 ? 1 : 0));
    }
}

TEST_F(ProLaneTest, NoRailBallFollowsThePlayerOutOfTheProLane) {
    startPro();
    // Retry lays the four afresh.
    restartRound();
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 120));
    EXPECT_EQ(rail().currentCount(), 4);
    // What the screens call when the player leaves for the hall or the shop.
    AllSpawnPoolRoot::instance->retry();
    EXPECT_EQ(rail().currentCount(), 0);
    EXPECT_EQ(railBallsShown(), 0);
    // And the way a player leaves: pause, then Exit.
    restartRound();
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 120));
    ASSERT_EQ(railBallsShown(), 4);
    ASSERT_TRUE(tap("LaneScreen", "PauseBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return tap("GameWindow_Pause", "ExitBtn"); }, 120));
    ASSERT_TRUE(driver.stepUntil([&] { return engine.activeSceneName() == "Scene_Hall"; }, 60 * 8));
    EXPECT_EQ(rail().currentCount(), 0);
    EXPECT_EQ(railBallsShown(), 0);
}

TEST(SceneTexManager_GamePro, EachBallSkinHasItsOwnTexturePath) {
    const std::pair<int, const char*> cases[] = {
        {0, "BallTex/Shop_Ball_1"},
        {25, "BallTex/Shop_Ball_26"},
        {26, "BallTex_Package_1/Package_Ball_1"},
        {27, "BallTex_Package_1/Package_Ball_2"},
        {31, "BallTex_Package_1/Package_Ball_6"},
        {32, "BallTex_Package_2/Package_Ball_1"},
        {37, "BallTex_Package_2/Package_Ball_6"},
        {-1, ""},
        {38, ""},
    };
    for (const auto& [skin, path] : cases) EXPECT_EQ(SceneTexManager_GamePro::BallTexturePath(skin), path) << skin;
}

TEST_F(ProLaneTest, TheBallWearsTheTextureOfTheEquippedSkin) {
    for (const int skin : {0, 27, 37}) {
        SCOPED_TRACE(skin);
        startPro([skin] { GameDate::ballTexture = skin; });
        const auto& texture = LaneArt::proBallMaterial()->mainTexture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->name(), SceneTexManager_GamePro::BallTexturePath(skin));
        EXPECT_GT(texture->width(), 0);
        // The ball on the lane and the rail balls share the material.
        const auto* ball = round().Latest_vantrel->getComponent<vt::MeshRenderer>();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->sharedMaterial(), LaneArt::proBallMaterial());
        // Skins 26 to 28 roll the second ball model (the Pro lane's template 3), the others template 2.
        EXPECT_EQ(round().flag_InitWhichIndexBallPool, skin >= 26 && skin <= 28 ? 3 : 2);
        EXPECT_EQ(round().Latest_vantrel->findChild("Band") != nullptr, skin >= 26 && skin <= 28);
        EXPECT_NE(round().Latest_vantrel->getComponent<BallMoveController_GamePro>(), nullptr);
        TearDown();
        SetUp();
    }
}

// A picture that is missing, or that does not decode, leaves the ball as it was, with one error.
TEST_F(ProLaneTest, ABallTextureThatCannotBeLoadedKeepsTheBallsOwn) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("vantrel_pro_assets_" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "BallTex");
    for (const fs::directory_entry& entry : fs::directory_iterator(VANTREL_ASSETS)) {
        if (entry.path().filename() != "BallTex") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    std::ofstream(assets / "BallTex" / "Shop_Ball_1") << "not a picture";
    const auto own = std::make_shared<vt::Texture>(4, 4, vt::Color::white());
    own->setName("own");
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin == 0 ? "damaged" : "missing");
        vt::Resources::setAssetsDir(assets);
        startPro([&, skin] {
            GameDate::ballTexture = skin;
            LaneArt::proBallMaterial()->mainTexture = own;
            vt::Log::clearErrors();
        });
        EXPECT_EQ(LaneArt::proBallMaterial()->mainTexture, own);
        EXPECT_EQ(vt::Log::errors().size(), 1u) << (vt::Log::errors().empty() ? "" : vt::Log::errors().front());
        EXPECT_EQ(round().VantrelCount, 9) << "the round goes on";
        TearDown();
        SetUp();
    }
    fs::remove_all(assets);
}

// What stands between the camera and a point of the field, as the player sees it: the first opaque
// drawn triangle of anything but the field itself (its surface, rims, numbers and side boards are
// what he looks at) that the sight line crosses before the point. Glass and the glowing marks of
// flashing holes are seen through. Empty when nothing hides the point.
std::string hiddenBy(const vt::Scene& scene, const vt::Camera& camera, vt::Vec3 target) {
    const vt::Vec3 eye = camera.transform().position();
    const vt::Vec3 toTarget = target - eye;
    const float reach = glm::length(toTarget) - 0.005f;
    const vt::Vec3 dir = toTarget / glm::length(toTarget);
    const vt::GameObject* field = vt::GameObject::find("Field");
    auto underField = [&](const vt::GameObject* o) {
        for (; o; o = o->parent()) {
            if (o == field) return true;
        }
        return false;
    };
    std::string nearestName;
    float nearest = reach;
    std::vector<vt::MeshRenderer*> renderers;
    for (vt::GameObject* root : scene.roots()) root->getComponentsInChildren(renderers);
    for (const vt::MeshRenderer* r : renderers) {
        const vt::GameObject& o = r->gameObject();
        if (!r->enabled() || !o.activeInHierarchy() || !camera.seesLayer(o.layer()) || underField(&o) || !r->mesh()) continue;
        if (!r->sharedMaterial() || r->sharedMaterial()->blend != vt::BlendMode::Opaque) continue;
        const vt::Mat4& m = o.transform().localToWorldMatrix();
        const auto& v = r->mesh()->vertices();
        const auto& idx = r->mesh()->indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const vt::Vec3 a{m * vt::Vec4{v[idx[i]].position, 1.0f}};
            const vt::Vec3 e1 = vt::Vec3{m * vt::Vec4{v[idx[i + 1]].position, 1.0f}} - a;
            const vt::Vec3 e2 = vt::Vec3{m * vt::Vec4{v[idx[i + 2]].position, 1.0f}} - a;
            const vt::Vec3 p = glm::cross(dir, e2);
            const float det = glm::dot(e1, p);
            if (std::fabs(det) < 1e-9f) continue;
            const vt::Vec3 s = eye - a;
            const float bu = glm::dot(s, p) / det;
            const vt::Vec3 q = glm::cross(s, e1);
            const float bv = glm::dot(dir, q) / det;
            const float t = glm::dot(e2, q) / det;
            if (bu >= 0.0f && bv >= 0.0f && bu + bv <= 1.0f && t > 0.0f && t < nearest) {
                nearest = t;
                nearestName = o.name();
            }
        }
    }
    return nearestName;
}

// Where a player must see a hole: its middle, the near and far edge of its rim, and its number.
std::vector<std::pair<std::string, vt::Vec3>> sightsOf(const LaneLayout::Hole& h) {
    constexpr float kRimWidth = 0.014f, kLabelOffset = 0.04f, kLift = 0.004f;
    return {{"middle", LaneLayout::fieldPoint(h.x, h.u, kLift)},
            {"rim near edge", LaneLayout::fieldPoint(h.x, h.u - h.radius - kRimWidth, kLift)},
            {"rim far edge", LaneLayout::fieldPoint(h.x, h.u + h.radius + kRimWidth, kLift)},
            {"number", LaneLayout::fieldPoint(h.x, h.u - h.radius - kLabelOffset, kLift)}};
}

// Every hole is on the screen and in sight from where the camera stands now.
void expectEveryHoleInSight(const vt::Scene& scene) {
    const vt::Camera& camera = *vt::Camera::main();
    for (const LaneLayout::Hole& h : LaneLayout::kHoles) {
        for (const auto& [what, at] : sightsOf(h)) {
            SCOPED_TRACE("the " + what + " of the " + std::to_string(h.points) + " (hole " + std::to_string(h.number) + ")");
            const vt::Vec3 view = camera.worldToViewportPoint(at);
            EXPECT_GT(view.z, 0.0f);
            EXPECT_TRUE(view.x > 0.02f && view.x < 0.98f && view.y > 0.02f && view.y < 0.98f) << view.x << ", " << view.y;
            EXPECT_EQ(hiddenBy(scene, camera, at), "");
        }
    }
}

// The player sees every hole he aims at, with its number, from where he plays and while the camera
// follows the last ball: the 100s, the 50 and the 40 over the long lane's raised top, the 30, 20 and
// 10 below it through its clear top stretch.
TEST_F(ProLaneTest, EveryHoleIsInSightFromThePlayPositionAndWhileTheCameraFollowsTheBall) {
    startPro();
    vt::GameObject* cameraObject = vt::GameObject::findWithTag("MainCamera");
    ASSERT_TRUE(cameraObject);
    auto* moves = cameraObject->getComponent<vt::Animation>();
    ASSERT_TRUE(moves);
    ASSERT_TRUE(driver.stepUntil([&] { return !moves->isPlaying(); }, 60 * 3));
    driver.step(60);
    {
        SCOPED_TRACE("play position");
        expectEveryHoleInSight(engine.activeScene());
        // What lies under the wooden deck is hidden by it, as the sight check should tell.
        EXPECT_EQ(hiddenBy(engine.activeScene(), *vt::Camera::main(), ProLaneLayout::lanePoint(0.0f, 1.5f) - vt::Vec3{0.0f, 0.1f, 0.0f}),
                  "Deck");
    }
    moves->play("MoveForward");
    driver.step(60 * 2);
    {
        SCOPED_TRACE("following the ball");
        expectEveryHoleInSight(engine.activeScene());
    }
}

TEST_F(ProLaneTest, TheSweepReachesEveryHoleOfTheProLane) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "novice");
        vt::RunReport::clear();
        LaneBots::registerAll(expert);
        std::unique_ptr<vt::Bot> bot = vt::BotRegistry::create("lane-sweep");
        ASSERT_TRUE(bot);
        registerGameScenes(engine, kPro);
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        for (int i = 0; i < 60 * 60 * 10 && !bot->finished(); ++i) {
            bot->beforeFrame();
            driver.step();
        }
        ASSERT_TRUE(bot->finished());
        std::set<int> holes;
        for (const auto& l : vt::RunReport::document().at("launches")) {
            if (l["hole"].is_number_integer()) holes.insert(l["hole"].get<int>());
        }
        EXPECT_EQ(holes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace lane_test
