#include "game/scenes/ProLaneSceneBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameDate.h"
#include "game/lane/GameController.h"
#include "game/lane/SceneTexManager_GamePro.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneFieldBuilder.h"
#include "game/scenes/LaneSceneBuilder.h"
#include "game/scenes/LaneScreenBuilder.h"
#include "game/scenes/ProLaneLayout.h"
#include "game/scenes/SceneParts.h"

using namespace vt;
using namespace ProLaneLayout;

namespace {

// The Pro lane is waxed: the ball glides up it rather than rolling, so a drag's speed carries.
constexpr PhysicsMaterial kLaneSurface{0.0f, 0.05f};
constexpr PhysicsMaterial kWallSurface{0.1f, 0.2f};
// The rail is smooth and dead: balls run down it and settle against the stop without bouncing back.
constexpr PhysicsMaterial kRailSurface{0.1f, 0.0f};
constexpr float kDeck = 0.04f;
constexpr float kRailSide = 0.05f;  // height of the rail's sides above its floor
constexpr float kRailBar = 0.012f;

struct Looks {
    std::vector<std::shared_ptr<Material>> scene;
    std::shared_ptr<Material> bulbOn;
    std::shared_ptr<Material> bulbOff;
    std::shared_ptr<Material> chrome;
    std::shared_ptr<Material> clearDeck;
    std::shared_ptr<Material> clearBody;
};

Looks makeLooks() {
    Looks looks;
    looks.scene = LaneArt::sceneMaterials(LaneArt::proTextureSet(LaneArt::Painting::DuringLoad));
    looks.scene[0]->mainTextureScale = Vec2{1.0f, 5.0f};
    looks.scene[5]->mainTextureScale = Vec2{2.0f, 5.0f};
    looks.scene[2]->mainTextureScale = Vec2{2.0f, 4.0f};
    looks.scene[2]->cull = CullMode::Off;
    looks.bulbOn = Material::unlit(Color::rgba(0.85f, 0.92f, 1.0f));
    looks.bulbOff = Material::lit(Color::rgba(0.12f, 0.14f, 0.2f));
    looks.chrome = Material::lit(Color::rgba(0.82f, 0.86f, 0.92f));
    looks.clearDeck = Material::transparent(Color::rgba(0.78f, 0.88f, 1.0f, 0.3f));
    looks.clearBody = Material::transparent(Color::rgba(0.6f, 0.74f, 0.95f, 0.16f));
    return looks;
}

using SceneParts::make;
using SceneParts::draw;
using SceneParts::box;

// ---- the lane ----

// The lane's top stretch is clear acrylic in a chrome frame, deck and cabinet alike: the long lane's
// top stands high above the field's foot, and the player looks through it at the holes below.
void buildClearTop(GameObject* roller, const Looks& looks, float width, float length) {
    const float mid = (length - kClearTopLength) * 0.5f;
    draw(make("ClearDeck", roller, Vec3{0.0f, -kDeck * 0.5f, mid}), MeshBuilder::box(Vec3{width, kDeck, kClearTopLength}),
         looks.clearDeck);
    draw(make("ClearBody", roller, Vec3{0.0f, -0.35f, mid}), MeshBuilder::box(Vec3{width + 0.06f, 0.6f, kClearTopLength}),
         looks.clearBody);
    // The frame: bars along the deck's edges and round the cabinet's far end.
    for (int side = -1; side <= 1; side += 2) {
        draw(make("ClearFrame", roller, Vec3{side * (width * 0.5f - 0.006f), -kDeck * 0.5f, mid}),
             MeshBuilder::box(Vec3{0.012f, kDeck + 0.004f, kClearTopLength}), looks.chrome);
        draw(make("ClearFrame", roller, Vec3{side * (width * 0.5f + 0.024f), -0.35f, length * 0.5f - 0.006f}),
             MeshBuilder::box(Vec3{0.012f, 0.6f, 0.012f}), looks.chrome);
    }
    draw(make("ClearFrame", roller, Vec3{0.0f, -0.65f, length * 0.5f - 0.006f}),
         MeshBuilder::box(Vec3{width + 0.06f, 0.012f, 0.012f}), looks.chrome);
}

LaneSceneBuilder::LaneShape laneShape() {
    return {.pitch = kLanePitch, .length = laneLength(), .halfWidth = kLaneHalfWidth, .wallHeight = kWallHeight,
            .wallThickness = kWallThickness, .ballRadius = kBallRadius, .ballRestY = ballRestY(), .startZ = kStartZ,
            .initPointRight = kInitPointRight, .point = lanePoint};
}

std::vector<Ref<GameObject>> buildLane(GameObject* root, const Looks& looks) {
    std::vector<Ref<GameObject>> rollers;
    const LaneSceneBuilder::LaneShape lane = laneShape();
    const float length = lane.length;
    const Vec3 mid = lanePoint(0.0f, length * 0.5f);
    const Vec3 tilt{-kLanePitch, 0.0f, 0.0f};
    LaneSceneBuilder::buildRamp(root, lane, kDeck, kLaneSurface);

    // The lane models the scene skin chooses between (the Pro skin keeps the first).
    GameObject* model = make("Model", root, Vec3{0.0f});
    const float width = kLaneHalfWidth * 2.0f + 0.02f;
    for (int variant = 0; variant < 2; ++variant) {
        GameObject* roller = make(variant == 0 ? "roller_01" : "roller_02", model, mid, tilt);
        rollers.emplace_back(roller);
        // The wooden deck and the cabinet under it run up to the clear top stretch.
        const float wood = length - kClearTopLength;
        const float woodMid = -kClearTopLength * 0.5f;
        const float woodEnd = length * 0.5f - kClearTopLength;
        draw(make("Deck", roller, Vec3{0.0f, -kDeck * 0.5f, woodMid}), MeshBuilder::box(Vec3{width, kDeck, wood}),
             looks.scene[variant == 0 ? 0 : 5]);
        draw(make("Body", roller, Vec3{0.0f, -0.35f, woodMid}), MeshBuilder::box(Vec3{width + 0.06f, 0.6f, wood}), looks.scene[1]);
        // Chrome inlays down the wood: the Pro cabinet's guide lines.
        const float inlayFrom = -length * 0.5f + 0.35f;
        for (int side = -1; side <= 1; side += 2) {
            GameObject* inlay = make("Inlay", roller, Vec3{side * 0.09f, 0.001f, (inlayFrom + woodEnd) * 0.5f});
            draw(inlay, MeshBuilder::box(Vec3{0.006f, 0.002f, woodEnd - inlayFrom}), looks.chrome);
        }
        buildClearTop(roller, looks, width, length);
    }

    // The side walls, capped with the trim.
    LaneSceneBuilder::buildWalls(root, lane, looks.scene[1], looks.scene[4], kWallSurface);
    GameObject* passbox = LaneSceneBuilder::buildStartPoints(root, lane);
    // The kicker at the ramp top, drawn only and as clear as the stretch it ends: it lifts the ball
    // into its flight.
    GameObject* kicker = make("Kicker", passbox, Vec3{0.0f, -kBallRadius + 0.004f, -0.03f}, Vec3{-14.0f, 0.0f, 0.0f});
    draw(kicker, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.012f, 0.07f}), looks.clearDeck);
    // The foot plate where the balls wait, with the Pro line across it.
    LaneSceneBuilder::buildFootPlate(root, lane, looks.scene[4]);
    GameObject* line = make("FoulLine", root, lanePoint(0.0f, alongAt(kStartZ) + 0.09f) + Vec3{0.0f, 0.002f, 0.0f}, tilt);
    draw(line, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.002f, 0.012f}), looks.bulbOn);
    return rollers;
}

// ---- the ball-return rail ----

void buildRail(GameObject* root, const Looks& looks) {
    const float pitch = railPitch();
    const float length = railLength();
    const Vec3 mid{kRailX, (railTopY() + railEndY()) * 0.5f, (kRailTopZ + kRailEndZ) * 0.5f};
    // Falls toward the player: its top is the far end.
    GameObject* rail = make("GuiDao", root, mid, Vec3{-pitch, 0.0f, 0.0f});
    const float inner = kRailHalfWidth * 2.0f;
    box(rail, Vec3{inner, 0.01f, length}, kRailSurface, Vec3{0.0f, -0.005f, 0.0f});
    draw(make("Floor", rail, Vec3{0.0f, -0.005f, 0.0f}), MeshBuilder::box(Vec3{inner, 0.01f, length}), looks.scene[1]);
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * (kRailHalfWidth + 0.005f);
        box(rail, Vec3{0.01f, kRailSide, length}, kRailSurface, Vec3{x, kRailSide * 0.5f, 0.0f});
        draw(make("Side", rail, Vec3{x, kRailSide * 0.5f, 0.0f}), MeshBuilder::box(Vec3{0.01f, kRailSide, length}), looks.scene[1]);
        // Two chrome bars on top of the sides, the rail's look.
        draw(make("Bar", rail, Vec3{x, kRailSide + kRailBar * 0.5f, 0.0f}),
             MeshBuilder::box(Vec3{kRailBar, kRailBar, length}), looks.chrome);
    }
    // The stop at the player's end, and the hood at the far end the balls come back out of.
    GameObject* stop = make("GuiDaoStop", rail, Vec3{0.0f, kRailSide * 0.5f, -length * 0.5f - 0.01f});
    box(stop, Vec3{inner + 0.02f, kRailSide + 0.04f, 0.02f}, kRailSurface);
    draw(stop, MeshBuilder::box(Vec3{inner + 0.02f, kRailSide + 0.04f, 0.02f}), looks.chrome);
    GameObject* hood = make("GuiDaoHood", rail, Vec3{0.0f, 0.09f, length * 0.5f - 0.06f});
    draw(hood, MeshBuilder::box(Vec3{inner + 0.05f, 0.12f, 0.14f}), looks.scene[3]);
    // Chrome posts carry it over the cabinet's side.
    static std::shared_ptr<Mesh> post = MeshBuilder::cylinder(0.012f, 1.0f, 10);
    for (int i = 0; i < 4; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / 4.0f;
        const float z = kRailEndZ + (kRailTopZ - kRailEndZ) * t;
        const float top = railEndY() + (railTopY() - railEndY()) * t - 0.01f;
        const float bottom = lanePoint(0.0f, alongAt(z)).y - 0.3f;
        GameObject* leg = make("GuiDaoPost", root, Vec3{kRailX, (top + bottom) * 0.5f, z});
        leg->transform().setLocalScale(Vec3{1.0f, top - bottom, 1.0f});
        draw(leg, post, looks.chrome);
    }
    // The rail balls are laid at its far end, from the long-lived rail-ball pool.
    if (GameObject* pool = GameObject::find("GuiDaoBallPool")) pool->transform().setPosition(railLayPoint());
}

// ---- the hall around it, the camera ----

void buildBackground(GameObject* root) {
    LaneSceneBuilder::buildBackground(root, {.at = Vec3{0.0f, 1.9f, 3.0f}, .picture = LaneArt::proBackground(LaneArt::Painting::DuringLoad),
                                             .size = Vec2{11.0f, 13.0f}, .floorAt = Vec3{0.0f, 0.0f, -2.0f},
                                             .floorSize = Vec2{14.0f, 16.0f}, .floorColor = Color::rgba(0.05f, 0.06f, 0.1f)});
}

// The rig's rotation, and where it stands so that the round's opening place (the camera's local
// start, which the round controller sets) lands where this lane wants it.
Quat rigRotation() { return math::euler(kCameraRigPitch, 0.0f, 0.0f); }
Vec3 rigPosition() { return cameraOpenWorld() - rigRotation() * GameController::CAMERA_START; }
// A world place of the camera as a place in its rig.
Vec3 inRig(Vec3 world) { return glm::inverse(rigRotation()) * (world - rigPosition()); }

GameObject* buildCamera() {
    GameObject* rig = make("CameraRig", nullptr, rigPosition(), Vec3{kCameraRigPitch, 0.0f, 0.0f});
    const LaneSceneBuilder::CameraSetup setup{.at = inRig(cameraPlayWorld()), .euler = Vec3{4.0f, 0.0f, 0.0f},
                                              .fieldOfView = kCameraFieldOfView, .background = Color::rgba(0.02f, 0.03f, 0.06f),
                                              .sunAt = Vec3{0.0f, 4.0f, -5.0f}, .sunEuler = Vec3{48.0f, 18.0f, 0.0f},
                                              .sunIntensity = 0.95f};
    return LaneSceneBuilder::buildCamera(rig, setup, ProLaneSceneBuilder::cameraClips());
}

}  // namespace

std::vector<AnimationClip> ProLaneSceneBuilder::cameraClips() {
    // The moves start from the round's opening place and keep to the rig; the shakes are the
    // classic lane's, moving the camera from where it stands and back.
    return LaneSceneBuilder::cameraClips({.back = "MoveBack", .forward = "MoveForward", .overBack = "GameOverMoveBack",
                                          .start = GameController::CAMERA_START, .play = inRig(cameraPlayWorld()),
                                          .follow = inRig(cameraFollowWorld()), .forwardSeconds = 1.3f});
}

void ProLaneSceneBuilder::build(SceneBuild& build) {
    auto looks = std::make_shared<Looks>();
    auto scoreboard = std::make_shared<std::vector<std::shared_ptr<Material>>>();
    auto rollers = std::make_shared<std::vector<Ref<GameObject>>>();
    // The big pictures are painted one a frame while the load waits for its bar.
    for (auto& paint : LaneArt::paintingSteps(true)) build.whileWaiting(std::move(paint));
    build.step([looks] {
        *looks = makeLooks();
        buildCamera();
        buildBackground(GameObject::create("Hall"));
    });
    build.step([looks, rollers] {
        GameObject* root = GameObject::create("Lane");
        *rollers = buildLane(root, *looks);
        // Four rows of five chasing lights along the longer lane's walls.
        LaneSceneBuilder::buildLights(root, laneShape(), 0.06f, 0.092f, looks->bulbOn, looks->bulbOff);
        buildRail(root, *looks);
    });
    build.step([looks, scoreboard] {
        *scoreboard = LaneFieldBuilder::buildScoringField(looks->scene);
        // The tutorial arrow lies on this lane, where a swipe starts.
        if (GameObject* tutorial = GameObject::find("TutorialPlane")) {
            tutorial->transform().setPositionAndRotation(lanePoint(0.0f, 0.95f) + Vec3{0.0f, 0.004f, 0.0f},
                                                         math::euler(-kLanePitch, 0.0f, 0.0f));
        }
    });
    // The screen wakes before the round controller, so the round's own reset comes after the screen's.
    build.step([] { LaneScreenBuilder::build(); });
    build.step([looks, scoreboard, rollers] {
        // The Pro skin keeps the lane's own textures; the judge still keeps one lane model.
        LaneSceneBuilder::buildSkinJudge(looks->scene, *rollers);
        // The ball skin's texture on this lane's balls.
        auto* balls = GameObject::create("SceneTexManager")->addComponent<SceneTexManager_GamePro>();
        balls->BallMat = LaneArt::proBallMaterial();
        LaneSceneBuilder::buildRoundController(*scoreboard);
    });
}
