/*
 * Queues the classic lane's scene as load steps, and holds the builders that turn a lane's
 * measurements into objects, meshes, colliders and components. The local functions feed the
 * classic lane's constants to the LaneSceneBuilder functions, which take their sizes, materials
 * and surfaces as arguments. Looks, scoreboard materials and lane models pass between steps
 * through shared holders: the first step fills the looks, the lane and cabinet steps fill the
 * other two, and the last hands them to the skin and round components. The steps therefore have to
 * run in the order they are queued.
 */
#include "game/scenes/LaneSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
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
#include "game/lane/CylinderCollisionStay.h"
#include "game/lane/GameController.h"
#include "game/lane/RoadLightControler.h"
#include "game/lane/RoadTrigger.h"
#include "game/lane/SceneTextureJudge_Script.h"
#include "game/lane/ScoreTriggerJudge.h"
#include "game/lane/Twinkle_Script.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneFieldBuilder.h"
#include "game/scenes/LaneLayout.h"
#include "game/scenes/LaneScreenBuilder.h"
#include "game/scenes/SceneParts.h"

using namespace vt;
using namespace LaneLayout;

namespace {

// The lacquered lane lets the ball glide; its walls are the field's.
constexpr PhysicsMaterial kLaneSurface{0.05f, 0.05f};
constexpr PhysicsMaterial kWallSurface = LaneFieldBuilder::kWallSurface;
using Looks = LaneFieldBuilder::Looks;

using SceneParts::make;
using SceneParts::draw;
using SceneParts::box;

// ---- the lane ----

LaneSceneBuilder::LaneShape laneShape() {
    // The builders place parts with `point` and tilt them by `pitch`, so the two have to describe
    // the same slope. Change one alone and the boxes no longer lie along the line their centres
    // follow.
    return {.pitch = kLanePitch, .length = laneLength(), .halfWidth = kLaneHalfWidth, .wallHeight = kWallHeight,
            .wallThickness = kWallThickness, .ballRadius = kBallRadius, .ballRestY = kBallRestY, .startZ = kStartZ,
            .initPointRight = kInitPointRight, .point = lanePoint};
}

// Builds the lane and gives back its two lane models.
std::vector<Ref<GameObject>> buildLane(GameObject* root, const Looks& looks) {
    std::vector<Ref<GameObject>> rollers;
    const LaneSceneBuilder::LaneShape lane = laneShape();
    // The level run of 2.33 m, from z -3.68 to -1.35, divided by cos 10° gives about 2.37 m along
    // the slope. The long boxes are centred halfway up it.
    const float length = lane.length;
    const Vec3 mid = lanePoint(0.0f, length * 0.5f);
    const float deck = 0.04f;
    LaneSceneBuilder::buildRamp(root, lane, deck, kLaneSurface);

    // The two lane models: what the player sees of the lane; the scene skin keeps one.
    GameObject* model = make("Model", root, Vec3{0.0f});
    // Both models stand in the same place and overlap until one is hidden. They are drawn only:
    // the ball rolls on xiepo, so swapping models leaves its path unchanged.
    for (int variant = 0; variant < 2; ++variant) {
        GameObject* roller = make(variant == 0 ? "roller_01" : "roller_02", model, mid, Vec3{-kLanePitch, 0.0f, 0.0f});
        rollers.emplace_back(roller);
        // 0.58 m, which is 0.01 m more than the inner width on each side, so the deck's edges run
        // under the walls and leave no gap at their foot.
        const float width = kLaneHalfWidth * 2.0f + 0.02f;
        GameObject* surface = make("Deck", roller, Vec3{0.0f, -deck * 0.5f, 0.0f});
        // The second model's deck reads index 5, so `looks.scene` must hold all six materials
        // before this runs.
        draw(surface, MeshBuilder::box(Vec3{width, deck, length}), looks.scene[variant == 0 ? 0 : 5]);
        // The cabinet body under the deck, down to the floor of the room.
        GameObject* body = make("Body", roller, Vec3{0.0f, -0.35f, 0.0f});
        // The body's top is at -0.35 + 0.3 = -0.05, 0.01 m below the deck's underside at -0.04, so
        // the two faces never share a plane and flicker.
        draw(body, MeshBuilder::box(Vec3{width + 0.16f, 0.6f, length}), looks.scene[1]);
        if (variant == 1) {
            // The second model has a raised gutter lip along each side and glowing strips.
            for (int side = -1; side <= 1; side += 2) {
                // At 0.29 - 0.02 = 0.27 from the middle, the strip's outer edge is at 0.276, just
                // inside the wall at 0.28. Its height of 0.002 is half its thickness, so it rests
                // on the deck.
                GameObject* strip = make("Strip", roller, Vec3{side * (width * 0.5f - 0.02f), 0.002f, 0.0f});
                draw(strip, MeshBuilder::box(Vec3{0.012f, 0.004f, length}), looks.bulbOn);
            }
        }
    }

    LaneSceneBuilder::buildWalls(root, lane, looks.scene[1], looks.scene[4], kWallSurface);
    // The passbox is not tilted and sits one ball radius above the lane's end. The lip's offset
    // therefore runs along level axes: 0.045 down to the surface, then 0.01 more, half the lip's
    // height, to bring its top level with the lane's end.
    GameObject* passbox = LaneSceneBuilder::buildStartPoints(root, lane);
    // The ramp top's lip, drawn only: the ball is already in flight when it crosses it.
    GameObject* lip = make("Lip", passbox, Vec3{0.0f, -kBallRadius - 0.01f, 0.012f});
    draw(lip, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.02f, 0.025f}), looks.scene[4]);
    LaneSceneBuilder::buildFootPlate(root, lane, looks.scene[4]);
    return rollers;
}


// The picture is 11 m tall around y 1.8, so it reaches from -3.7 to 7.3 and its lower edge stays
// below the floor at y 0. The floor, 14 m long around z -1, runs on behind the picture at z 3.
void buildClassicBackground(GameObject* root) {
    LaneSceneBuilder::buildBackground(root, {.at = Vec3{0.0f, 1.8f, 3.0f}, .picture = LaneArt::background(LaneArt::Painting::DuringLoad),
                                             .size = Vec2{9.0f, 11.0f}, .floorAt = Vec3{0.0f, 0.0f, -1.0f},
                                             .floorSize = Vec2{12.0f, 14.0f}, .floorColor = Color::rgba(0.12f, 0.08f, 0.14f)});
}

// The camera stands at the play position from the start, which is also where the "back" move ends
// and the "forward" move begins.
GameObject* buildClassicCamera() {
    const LaneSceneBuilder::CameraSetup setup{.at = kCameraPlay, .euler = Vec3{3.0f, 0.0f, 0.0f},
                                              .fieldOfView = kCameraFieldOfView, .background = Color::rgba(0.06f, 0.04f, 0.1f),
                                              .sunAt = Vec3{0.0f, 4.0f, -4.0f}, .sunEuler = Vec3{50.0f, -20.0f, 0.0f},
                                              .sunIntensity = 0.9f};
    return LaneSceneBuilder::buildCamera(nullptr, setup, LaneSceneBuilder::cameraClips());
}

}  // namespace

std::vector<AnimationClip> LaneSceneBuilder::cameraClips() {
    return cameraClips({.back = "MoveBack_Classic", .forward = "MoveForward_Classic", .overBack = "GameOverMoveBack_Classic",
                        .start = kCameraStart, .play = kCameraPlay, .follow = kCameraFollow, .forwardSeconds = 1.2f});
}

// Makes six clips: three moves between fixed places and three shakes. They key position only, so
// the camera keeps the angle it was built with.
std::vector<AnimationClip> LaneSceneBuilder::cameraClips(const CameraMoves& moves) {
    std::vector<AnimationClip> clips;
    // The moves join end to end: start to play, play to follow, follow to play. A move played in
    // that order begins where the last one stopped; out of order, the camera would jump to its
    // first key.
    AnimationClip back(moves.back);
    back.interpolation = Interpolation::Smooth;
    back.positionKey(0.0f, moves.start).positionKey(1.3f, moves.play);
    clips.push_back(back);
    AnimationClip forward(moves.forward);
    forward.interpolation = Interpolation::Smooth;
    forward.positionKey(0.0f, moves.play).positionKey(moves.forwardSeconds, moves.follow);
    clips.push_back(forward);
    AnimationClip overBack(moves.overBack);
    overBack.interpolation = Interpolation::Smooth;
    overBack.positionKey(0.0f, moves.follow).positionKey(1.0f, moves.play);
    clips.push_back(overBack);
    // Shakes move the camera from where it stands and bring it back.
    auto shake = [](const char* name, float side) {
        // `side` mirrors the sideways part only: -1 kicks first to x -0.035, +1 to x 0.035, with
        // the same rise and fall. The swings shrink from 0.035 to 0.025 to 0.015, and the last key
        // is zero so that repeated shakes leave no drift.
        AnimationClip clip(name);
        clip.relative = true;
        clip.positionKey(0.0f, Vec3{0.0f})
            .positionKey(0.05f, Vec3{0.035f * side, 0.02f, 0.0f})
            .positionKey(0.12f, Vec3{-0.025f * side, -0.015f, 0.0f})
            .positionKey(0.2f, Vec3{0.015f * side, 0.01f, 0.0f})
            .positionKey(0.3f, Vec3{0.0f});
        return clip;
    };
    clips.push_back(shake("CamShake_left", -1.0f));
    clips.push_back(shake("CamShake_right", 1.0f));
    AnimationClip centre("CamShake_Center");
    centre.relative = true;
    centre.positionKey(0.0f, Vec3{0.0f})
        .positionKey(0.06f, Vec3{0.0f, 0.035f, 0.0f})
        .positionKey(0.14f, Vec3{0.0f, -0.02f, 0.0f})
        .positionKey(0.22f, Vec3{0.0f, 0.01f, 0.0f})
        .positionKey(0.3f, Vec3{0.0f});
    clips.push_back(centre);
    return clips;
}


// Makes the collision slab alone, with nothing drawn; the visible deck belongs to the lane models.
void LaneSceneBuilder::buildRamp(GameObject* root, const LaneShape& lane, float deck, PhysicsMaterial surface) {
    const Vec3 mid = lane.point(0.0f, lane.length * 0.5f);
    const float cosPitch = std::cos(lane.pitch * math::kDeg2Rad);
    // The slab is centred on its own middle, so it is lowered by about half its thickness: 0.02 *
    // cos 10° = 0.0197 m for the classic lane. That brings its top to within a millimetre of the
    // surface `lane.point` gives. Without it the ball would roll 0.02 m too high.
    GameObject* xiepo = make("xiepo", root, mid - Vec3{0.0f, deck * 0.5f * cosPitch, 0.0f}, Vec3{-lane.pitch, 0.0f, 0.0f});
    box(xiepo, Vec3{lane.halfWidth * 2.0f + 0.02f, deck, lane.length}, surface);
    xiepo->setTag("ModelHit");
}

void LaneSceneBuilder::buildWalls(GameObject* root, const LaneShape& lane, const std::shared_ptr<Material>& wall,
                                  const std::shared_ptr<Material>& cap, PhysicsMaterial surface) {
    for (int side = -1; side <= 1; side += 2) {
        // Half a thickness outward puts the inner face exactly at `halfWidth`: 0.28 + 0.015 =
        // 0.295 for the centre of a classic wall.
        const float x = side * (lane.halfWidth + lane.wallThickness * 0.5f);
        GameObject* o = make(side < 0 ? "left" : "right", root,
                             lane.point(x, lane.length * 0.5f) + Vec3{0.0f, lane.wallHeight * 0.5f, 0.0f},
                             Vec3{-lane.pitch, 0.0f, 0.0f});
        draw(o, MeshBuilder::box(Vec3{lane.wallThickness, lane.wallHeight, lane.length}), wall);
        box(o, Vec3{lane.wallThickness, lane.wallHeight, lane.length}, surface);
        o->setTag("ModelHit");
        // The cap has no collider. It sits on the wall's top edge and is 0.03 m wider, so it
        // overhangs by 0.015 m on each side.
        GameObject* rail = make("Rail", o, Vec3{0.0f, lane.wallHeight * 0.5f + 0.01f, 0.0f});
        draw(rail, MeshBuilder::box(Vec3{lane.wallThickness + 0.03f, 0.02f, lane.length}), cap);
    }
}

// The three start points share one height and one z, since the start line runs level across the
// lane. The returned ramp top lets the caller hang its own parts there.
GameObject* LaneSceneBuilder::buildStartPoints(GameObject* root, const LaneShape& lane) {
    make("InitPoint_Zero", root, Vec3{0.0f, lane.ballRestY, lane.startZ});
    make("InitPoint_Left", root, Vec3{-lane.initPointRight, lane.ballRestY, lane.startZ});
    make("InitPoint_Right", root, Vec3{lane.initPointRight, lane.ballRestY, lane.startZ});
    return make("passbox", root, lane.point(0.0f, lane.length) + Vec3{0.0f, lane.ballRadius, 0.0f});
}

void LaneSceneBuilder::buildFootPlate(GameObject* root, const LaneShape& lane, const std::shared_ptr<Material>& material) {
    // The plate reaches 0.15 m each way from 0.02, so from -0.13 to 0.17 along the slope. On the
    // classic lane that stops short of the start line, which is about 0.183 m up.
    GameObject* plate = make("FootPlate", root, lane.point(0.0f, 0.02f) + Vec3{0.0f, 0.001f, 0.0f}, Vec3{-lane.pitch, 0.0f, 0.0f});
    draw(plate, MeshBuilder::box(Vec3{lane.halfWidth * 2.0f, 0.002f, 0.3f}), material);
}

// `firstAt` and `spacing` are fractions of the lane's length, not metres, so the same values
// spread the lights alike on a longer lane.
void LaneSceneBuilder::buildLights(GameObject* root, const LaneShape& lane, float firstAt, float spacing,
                                   const std::shared_ptr<Material>& bulbOn, const std::shared_ptr<Material>& bulbOff) {
    auto* lights = make("RoadLights", root, Vec3{0.0f})->addComponent<RoadLightControler>();
    // Made on the first call and then shared by every light, including those of later calls, so
    // the meshes outlive the scene.
    static std::shared_ptr<Mesh> bulb = MeshBuilder::sphere(0.02f, 10, 8);
    static std::shared_ptr<Mesh> socket = MeshBuilder::cylinder(0.022f, 0.012f, 10);
    // The order matters: the loop takes rows 0 and 1 as left, 2 and 3 as right, and the odd ones
    // as the far half.
    std::vector<Ref<GameObject>>* rows[4] = {&lights->lightsLeft1, &lights->lightsLeft2, &lights->lightsRight1,
                                             &lights->lightsRight2};
    for (int r = 0; r < 4; ++r) {
        const int side = r < 2 ? -1 : 1;
        const bool far = r % 2 == 1;
        for (int i = 0; i < RoadLightControler::lightNumber; ++i) {
            // Light 0 of a row is the one farthest up the lane, so the chase runs toward the holes.
            const int along = (far ? 9 : 4) - i;
            // With 0.08 and 0.088, index 9 gives 0.872 of the length and index 0 gives 0.08. The 9
            // and 4 suit five lights a row: a sixth in a far row would get index 4 and land on the
            // near row's light 0.
            const float a = lane.length * (firstAt + spacing * static_cast<float>(along));
            const Vec3 at = lane.point(side * (lane.halfWidth + lane.wallThickness * 0.5f), a) +
                            Vec3{0.0f, lane.wallHeight + 0.032f, 0.0f};
            GameObject* base = make("LightBase", root, at - Vec3{0.0f, 0.008f, 0.0f});
            draw(base, socket, bulbOff);
            GameObject* on = make("Light_" + std::to_string(r) + "_" + std::to_string(i), root, at);
            draw(on, bulb, bulbOn);
            // Only the lit bulb goes into the row. The unlit socket is a separate object, so it
            // stays in view when the bulb is switched off.
            rows[r]->emplace_back(on);
        }
    }
}

void LaneSceneBuilder::buildBackground(GameObject* root, const Backdrop& backdrop) {
    GameObject* back = make("Background", root, backdrop.at);
    auto m = Material::unlit(Color::white(), backdrop.picture);
    // Drawn early and without writing depth, the picture can't hide anything drawn after it,
    // whatever its distance.
    m->renderQueue = render_queue::kBackground;
    m->depthWrite = false;
    draw(back, MeshBuilder::quad(backdrop.size.x, backdrop.size.y), m);
    back->addComponent<BeijingScale_Change>();
    // The hall's floor under the cabinet.
    GameObject* floor = make("HallFloor", root, backdrop.floorAt);
    draw(floor, MeshBuilder::plane(backdrop.floorSize.x, backdrop.floorSize.y), Material::lit(backdrop.floorColor));
}

GameObject* LaneSceneBuilder::buildCamera(GameObject* parent, const CameraSetup& setup, std::vector<AnimationClip> clips) {
    GameObject* camera = make("Main Camera", parent, setup.at, setup.euler);
    camera->setTag("MainCamera");
    auto* c = camera->addComponent<Camera>();
    c->fieldOfView = setup.fieldOfView;
    c->nearClipPlane = 0.05f;
    c->farClipPlane = 60.0f;
    c->backgroundColor = setup.background;
    // Clears the UI layer's bit alone and leaves the others as they were, so this camera doesn't
    // draw the interface into its view of the lane.
    c->cullingMask &= ~(1u << UIRoot::kLayer);
    auto* anim = camera->addComponent<Animation>();
    for (AnimationClip& clip : clips) anim->addClip(std::move(clip));
    // The sun gets no parent even when the camera has one, so moving the camera's parent doesn't
    // turn the light.
    GameObject* sun = make("Directional Light", nullptr, setup.sunAt, setup.sunEuler);
    sun->addComponent<Light>()->intensity = setup.sunIntensity;
    return camera;
}

// `sceneMaterials` must be the very objects the lane was drawn with, since they are shared by
// pointer: a texture set on one then shows on every part that uses it.
void LaneSceneBuilder::buildSkinJudge(const std::vector<std::shared_ptr<Material>>& sceneMaterials,
                                      const std::vector<Ref<GameObject>>& rollers) {
    GameObject* dress = GameObject::create("SceneTextureJudge");
    auto* judge = dress->addComponent<SceneTextureJudge_Script>();
    // The fields count from 01 and the texture sets from 0, so field 01 takes set 0 and field 06
    // takes set 5.
    judge->SceneTexs_01 = LaneArt::sceneTextureSet(0, LaneArt::Painting::DuringLoad);
    judge->SceneTexs_02 = LaneArt::sceneTextureSet(1, LaneArt::Painting::DuringLoad);
    judge->SceneTexs_03 = LaneArt::sceneTextureSet(2, LaneArt::Painting::DuringLoad);
    judge->SceneTexs_04 = LaneArt::sceneTextureSet(3, LaneArt::Painting::DuringLoad);
    judge->SceneTexs_05 = LaneArt::sceneTextureSet(4, LaneArt::Painting::DuringLoad);
    judge->SceneTexs_06 = LaneArt::sceneTextureSet(5, LaneArt::Painting::DuringLoad);
    judge->SceneMat = sceneMaterials;
    judge->Roller_Model = rollers;
}

void LaneSceneBuilder::buildRoundController(const std::vector<std::shared_ptr<Material>>& scoreboard) {
    GameObject* rounds = GameObject::create("GameController");
    auto* controller = rounds->addComponent<GameController>();
    controller->trailmats = LaneArt::trailMaterials();
    // These have to be the materials buildCabinet gave back, because the scoreboard is drawn with
    // them; copies would change without anything showing on the board.
    controller->title_mat = scoreboard;
    controller->title_tex = LaneArt::digitTextures();
}

void LaneSceneBuilder::build(SceneBuild& build) {
    // The holders live on the heap and each step keeps its own pointer, so a step can still run
    // after this function has returned. Capturing plain locals by reference would leave it with
    // dangling ones.
    auto looks = std::make_shared<Looks>();
    auto scoreboard = std::make_shared<std::vector<std::shared_ptr<Material>>>();
    auto rollers = std::make_shared<std::vector<Ref<GameObject>>>();
    // The big pictures are painted one a frame while the load waits for its bar.
    for (auto& paint : LaneArt::paintingSteps(false)) build.whileWaiting(std::move(paint));
    // Fills the looks that the later steps index into. A lane step run before this one would read
    // from an empty material list.
    build.step([looks] {
        *looks = LaneFieldBuilder::makeLooks();
        buildClassicCamera();
        buildClassicBackground(GameObject::create("Hall"));
    });
    build.step([looks, rollers] {
        GameObject* root = GameObject::create("Lane");
        *rollers = buildLane(root, *looks);
        // The lights use the same lane shape as the walls, which keeps the bulbs centred over
        // them.
        buildLights(root, laneShape(), 0.08f, 0.088f, looks->bulbOn, looks->bulbOff);
    });
    build.step([looks] { LaneFieldBuilder::buildTarget(*looks); });
    build.step([looks, scoreboard] {
        *scoreboard = LaneFieldBuilder::buildCabinet(*looks);
    });
    // The screen wakes before the round controller, so the round's own reset comes after the screen's.
    build.step([] { LaneScreenBuilder::build(); });
    // By now all three holders are filled. Moved ahead of the lane or cabinet step, this one would
    // hand over an empty list, as the components are given the lists' contents as they stand at
    // this moment.
    build.step([looks, scoreboard, rollers] {
        // The skin goes on before the round controller looks at the lane.
        buildSkinJudge(looks->scene, *rollers);
        buildRoundController(*scoreboard);
    });
}
