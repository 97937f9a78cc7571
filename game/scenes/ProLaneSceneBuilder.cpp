#include "game/scenes/ProLaneSceneBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "game/foundation/GameDate.h"
#include "game/lane/BeijingScale_Change.h"
#include "game/lane/GameController.h"
#include "game/lane/RoadLightControler.h"
#include "game/lane/SceneTexManager_GamePro.h"
#include "game/lane/SceneTextureJudge_Script.h"
#include "game/scenes/LaneArt.h"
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
    const LaneArt::TextureSet& built = LaneArt::proTextureSet();
    const char* names[6] = {"SceneMat_Lane", "SceneMat_Cabinet", "SceneMat_Field", "SceneMat_Board", "SceneMat_Trim",
                            "SceneMat_Deck2"};
    for (int i = 0; i < 6; ++i) {
        auto m = Material::lit(Color::white(), built[static_cast<std::size_t>(i < 5 ? i : 0)]);
        m->name = names[i];
        looks.scene.push_back(std::move(m));
    }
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

std::vector<Ref<GameObject>> buildLane(GameObject* root, const Looks& looks) {
    std::vector<Ref<GameObject>> rollers;
    const float length = laneLength();
    const Vec3 mid = lanePoint(0.0f, length * 0.5f);
    const Vec3 tilt{-kLanePitch, 0.0f, 0.0f};
    const float cosPitch = std::cos(kLanePitch * math::kDeg2Rad);
    GameObject* xiepo = make("xiepo", root, mid - Vec3{0.0f, kDeck * 0.5f * cosPitch, 0.0f}, tilt);
    box(xiepo, Vec3{kLaneHalfWidth * 2.0f + 0.02f, kDeck, length}, kLaneSurface);
    xiepo->setTag("ModelHit");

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

    // The side walls ("left", "right"), chrome-capped.
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * (kLaneHalfWidth + kWallThickness * 0.5f);
        GameObject* wall = make(side < 0 ? "left" : "right", root,
                                lanePoint(x, length * 0.5f) + Vec3{0.0f, kWallHeight * 0.5f, 0.0f}, tilt);
        draw(wall, MeshBuilder::box(Vec3{kWallThickness, kWallHeight, length}), looks.scene[1]);
        box(wall, Vec3{kWallThickness, kWallHeight, length}, kWallSurface);
        wall->setTag("ModelHit");
        GameObject* cap = make("Rail", wall, Vec3{0.0f, kWallHeight * 0.5f + 0.01f, 0.0f});
        draw(cap, MeshBuilder::box(Vec3{kWallThickness + 0.03f, 0.02f, length}), looks.scene[4]);
    }

    // Named points: the start line, its sides and the ramp top.
    const float restY = ballRestY();
    make("InitPoint_Zero", root, Vec3{0.0f, restY, kStartZ});
    make("InitPoint_Left", root, Vec3{-kInitPointRight, restY, kStartZ});
    make("InitPoint_Right", root, Vec3{kInitPointRight, restY, kStartZ});
    GameObject* passbox = make("passbox", root, lanePoint(0.0f, length) + Vec3{0.0f, kBallRadius, 0.0f});
    // The kicker at the ramp top, drawn only and as clear as the stretch it ends: it lifts the ball
    // into its flight.
    GameObject* kicker = make("Kicker", passbox, Vec3{0.0f, -kBallRadius + 0.004f, -0.03f}, Vec3{-14.0f, 0.0f, 0.0f});
    draw(kicker, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.012f, 0.07f}), looks.clearDeck);
    // The foot plate where the balls wait, with the Pro line across it.
    GameObject* plate = make("FootPlate", root, lanePoint(0.0f, 0.02f) + Vec3{0.0f, 0.001f, 0.0f}, tilt);
    draw(plate, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.002f, 0.3f}), looks.scene[4]);
    GameObject* line = make("FoulLine", root, lanePoint(0.0f, alongAt(kStartZ) + 0.09f) + Vec3{0.0f, 0.002f, 0.0f}, tilt);
    draw(line, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.002f, 0.012f}), looks.bulbOn);
    return rollers;
}

// Four rows of five chasing lights along the longer lane's walls.
void buildLights(GameObject* root, const Looks& looks) {
    auto* lights = make("RoadLights", root, Vec3{0.0f})->addComponent<RoadLightControler>();
    static std::shared_ptr<Mesh> bulb = MeshBuilder::sphere(0.02f, 10, 8);
    static std::shared_ptr<Mesh> socket = MeshBuilder::cylinder(0.022f, 0.012f, 10);
    const float length = laneLength();
    std::vector<Ref<GameObject>>* rows[4] = {&lights->lightsLeft1, &lights->lightsLeft2, &lights->lightsRight1,
                                             &lights->lightsRight2};
    for (int r = 0; r < 4; ++r) {
        const int side = r < 2 ? -1 : 1;
        const bool far = r % 2 == 1;
        for (int i = 0; i < RoadLightControler::lightNumber; ++i) {
            // Light 0 of a row is the one farthest up the lane, so the chase runs toward the holes.
            const int along = (far ? 9 : 4) - i;
            const float a = length * (0.06f + 0.092f * static_cast<float>(along));
            const Vec3 at = lanePoint(side * (kLaneHalfWidth + kWallThickness * 0.5f), a) + Vec3{0.0f, kWallHeight + 0.032f, 0.0f};
            draw(make("LightBase", root, at - Vec3{0.0f, 0.008f, 0.0f}), socket, looks.bulbOff);
            GameObject* on = make("Light_" + std::to_string(r) + "_" + std::to_string(i), root, at);
            draw(on, bulb, looks.bulbOn);
            rows[r]->emplace_back(on);
        }
    }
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
    GameObject* back = make("Background", root, Vec3{0.0f, 1.9f, 3.0f});
    auto m = Material::unlit(Color::white(), LaneArt::proBackground());
    m->renderQueue = render_queue::kBackground;
    m->depthWrite = false;
    draw(back, MeshBuilder::quad(11.0f, 13.0f), m);
    back->addComponent<BeijingScale_Change>();
    GameObject* floor = make("HallFloor", root, Vec3{0.0f, 0.0f, -2.0f});
    draw(floor, MeshBuilder::plane(14.0f, 16.0f), Material::lit(Color::rgba(0.05f, 0.06f, 0.1f)));
}

// The rig's rotation, and where it stands so that the round's opening place (the camera's local
// start, which the round controller sets) lands where this lane wants it.
Quat rigRotation() { return math::euler(kCameraRigPitch, 0.0f, 0.0f); }
Vec3 rigPosition() { return cameraOpenWorld() - rigRotation() * GameController::CAMERA_START; }
// A world place of the camera as a place in its rig.
Vec3 inRig(Vec3 world) { return glm::inverse(rigRotation()) * (world - rigPosition()); }

GameObject* buildCamera() {
    GameObject* rig = make("CameraRig", nullptr, rigPosition(), Vec3{kCameraRigPitch, 0.0f, 0.0f});
    GameObject* camera = make("Main Camera", rig, inRig(cameraPlayWorld()), Vec3{4.0f, 0.0f, 0.0f});
    camera->setTag("MainCamera");
    auto* c = camera->addComponent<Camera>();
    c->fieldOfView = kCameraFieldOfView;
    c->nearClipPlane = 0.05f;
    c->farClipPlane = 60.0f;
    c->backgroundColor = Color::rgba(0.02f, 0.03f, 0.06f);
    c->cullingMask &= ~(1u << UIRoot::kLayer);
    auto* anim = camera->addComponent<Animation>();
    for (AnimationClip& clip : ProLaneSceneBuilder::cameraClips()) anim->addClip(std::move(clip));
    GameObject* sun = make("Directional Light", nullptr, Vec3{0.0f, 4.0f, -5.0f}, Vec3{48.0f, 18.0f, 0.0f});
    sun->addComponent<Light>()->intensity = 0.95f;
    return camera;
}

}  // namespace

std::vector<AnimationClip> ProLaneSceneBuilder::cameraClips() {
    std::vector<AnimationClip> clips;
    AnimationClip back("MoveBack");
    back.interpolation = Interpolation::Smooth;
    back.positionKey(0.0f, GameController::CAMERA_START).positionKey(1.3f, inRig(cameraPlayWorld()));
    clips.push_back(back);
    AnimationClip forward("MoveForward");
    forward.interpolation = Interpolation::Smooth;
    forward.positionKey(0.0f, inRig(cameraPlayWorld())).positionKey(1.3f, inRig(cameraFollowWorld()));
    clips.push_back(forward);
    AnimationClip overBack("GameOverMoveBack");
    overBack.interpolation = Interpolation::Smooth;
    overBack.positionKey(0.0f, inRig(cameraFollowWorld())).positionKey(1.0f, inRig(cameraPlayWorld()));
    clips.push_back(overBack);
    // The shakes are the classic lane's: they move the camera from where it stands and back.
    for (AnimationClip& clip : LaneSceneBuilder::cameraClips()) {
        if (clip.name.rfind("CamShake_", 0) == 0) clips.push_back(std::move(clip));
    }
    return clips;
}

void ProLaneSceneBuilder::build(SceneBuild& build) {
    auto looks = std::make_shared<Looks>();
    auto scoreboard = std::make_shared<std::vector<std::shared_ptr<Material>>>();
    auto rollers = std::make_shared<std::vector<Ref<GameObject>>>();
    build.step([looks] {
        *looks = makeLooks();
        buildCamera();
        buildBackground(GameObject::create("Hall"));
    });
    build.step([looks, rollers] {
        GameObject* root = GameObject::create("Lane");
        *rollers = buildLane(root, *looks);
        buildLights(root, *looks);
        buildRail(root, *looks);
    });
    build.step([looks, scoreboard] {
        *scoreboard = LaneSceneBuilder::buildScoringField(looks->scene);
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
        GameObject* dress = GameObject::create("SceneTextureJudge");
        auto* judge = dress->addComponent<SceneTextureJudge_Script>();
        judge->SceneTexs_01 = LaneArt::sceneTextureSet(0);
        judge->SceneTexs_02 = LaneArt::sceneTextureSet(1);
        judge->SceneTexs_03 = LaneArt::sceneTextureSet(2);
        judge->SceneTexs_04 = LaneArt::sceneTextureSet(3);
        judge->SceneTexs_05 = LaneArt::sceneTextureSet(4);
        judge->SceneTexs_06 = LaneArt::sceneTextureSet(5);
        judge->SceneMat = looks->scene;
        judge->Roller_Model = *rollers;
        // The ball skin's texture on this lane's balls.
        auto* balls = GameObject::create("SceneTexManager")->addComponent<SceneTexManager_GamePro>();
        balls->BallMat = LaneArt::proBallMaterial();
        GameObject* rounds = GameObject::create("GameController");
        auto* controller = rounds->addComponent<GameController>();
        controller->trailmats = LaneArt::trailMaterials();
        controller->title_mat = *scoreboard;
        controller->title_tex = LaneArt::digitTextures();
    });
}
