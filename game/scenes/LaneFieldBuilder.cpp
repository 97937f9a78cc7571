#include "game/scenes/LaneFieldBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/GameDate.h"
#include "game/lane/CylinderCollisionStay.h"
#include "game/lane/GameController.h"
#include "game/lane/LaneKeyAim.h"
#include "game/lane/RoadTrigger.h"
#include "game/lane/ScoreTriggerJudge.h"
#include "game/lane/Twinkle_Script.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneLayout.h"
#include "game/scenes/SceneParts.h"

using namespace vt;
using namespace LaneLayout;

namespace {

constexpr float kAimLineLength = 1.2f;

// Surfaces: the field and boards are firmer and livelier than the lacquered lane.
constexpr PhysicsMaterial kFieldSurface{0.25f, 0.0f};
constexpr PhysicsMaterial kBoardSurface{0.2f, 0.1f};
constexpr PhysicsMaterial kFloorSurface{0.6f, 0.1f};
constexpr float kChuteDepth = 0.3f;
constexpr float kChuteWall = 0.01f;
constexpr float kFieldDeck = 0.03f;       // thickness of the field's surface boxes
constexpr float kHoleOpening = 0.92f;     // the square opening's half size, as a part of the drawn radius
// The funnel guides: from the field's side at kGuideTopU down and in to (kGuideEndX, kGuideEndU).
constexpr float kGuideTopU = 0.31f;
constexpr float kGuideEndX = 0.10f;
constexpr float kGuideEndU = 0.20f;
// The guides take a ball along them rather than throwing it back.
constexpr PhysicsMaterial kGuideSurface{0.05f, 0.0f};
constexpr PhysicsMaterial kWallSurface = LaneFieldBuilder::kWallSurface;
using Looks = LaneFieldBuilder::Looks;

using SceneParts::make;
using SceneParts::draw;
using SceneParts::box;

// A solid block: drawn and colliding, with its own name and tag.
GameObject* block(const std::string& name, GameObject* parent, Vec3 at, Vec3 euler, Vec3 size,
                  const std::shared_ptr<Material>& material, PhysicsMaterial surface, const char* tag = nullptr) {
    GameObject* o = make(name, parent, at, euler);
    draw(o, MeshBuilder::box(size), material);
    box(o, size, surface);
    if (tag) o->setTag(tag);
    return o;
}

// A flat picture (caption, digit) facing the player, tilted back by `tilt` degrees.
GameObject* picture(const std::string& name, GameObject* parent, Vec3 at, Vec2 size, std::shared_ptr<Material> material,
                    float tilt = 0.0f) {
    GameObject* o = make(name, parent, at, Vec3{-tilt, 0.0f, 0.0f});
    draw(o, MeshBuilder::quad(size.x, size.y), std::move(material));
    return o;
}

std::shared_ptr<Material> decal(std::shared_ptr<Texture> texture, Color color = Color::white()) {
    auto m = Material::transparent(color, std::move(texture));
    m->cull = CullMode::Off;
    return m;
}

// ---- the target field ----

void buildField(GameObject* root, const Looks& looks) {
    GameObject* fieldObject = make("Field", root, fieldPoint(0.0f, 0.0f), Vec3{-kFieldPitch, 0.0f, 0.0f});
    fieldObject->setTag("ModelHit");
    std::shared_ptr<Mesh> surface = LaneFieldBuilder::fieldMesh();
    draw(fieldObject, surface, looks.scene[2]);
    // What the ball rolls on: thin boxes whose tops make the surface. Long strips running up the slope
    // cover the solid field, so a ball rolling down crosses few seams; each hole's tile is a square
    // frame round an opening just inside the drawn hole.
    GameObject* surfaceBoxes = make("FieldSurface", fieldObject, Vec3{0.0f});
    for (const Vec4& r : LaneFieldBuilder::fieldStrips()) {
        box(surfaceBoxes, Vec3{r.y - r.x, kFieldDeck, r.w - r.z}, kFieldSurface,
            Vec3{(r.x + r.y) * 0.5f, -kFieldDeck * 0.5f, (r.z + r.w) * 0.5f});
    }
    for (const Hole& h : kHoles) {
        const float s = kFieldGrid * static_cast<float>(h.square);
        const float a = h.radius * kHoleOpening;
        box(surfaceBoxes, Vec3{2.0f * s, kFieldDeck, s - a}, kFieldSurface, Vec3{h.x, -kFieldDeck * 0.5f, h.u - (s + a) * 0.5f});
        box(surfaceBoxes, Vec3{2.0f * s, kFieldDeck, s - a}, kFieldSurface, Vec3{h.x, -kFieldDeck * 0.5f, h.u + (s + a) * 0.5f});
        box(surfaceBoxes, Vec3{s - a, kFieldDeck, 2.0f * a}, kFieldSurface, Vec3{h.x - (s + a) * 0.5f, -kFieldDeck * 0.5f, h.u});
        box(surfaceBoxes, Vec3{s - a, kFieldDeck, 2.0f * a}, kFieldSurface, Vec3{h.x + (s + a) * 0.5f, -kFieldDeck * 0.5f, h.u});
    }

    // The field's frame below its surface, seen through the holes.
    GameObject* under = make("Underside", fieldObject, Vec3{0.0f, -0.09f, kFieldLength * 0.5f});
    draw(under, MeshBuilder::box(Vec3{kFieldHalfWidth * 2.0f, 0.01f, kFieldLength}), looks.hole);

    static std::shared_ptr<Mesh> disc = MeshBuilder::plane(1.0f, 1.0f);
    for (const Hole& h : kHoles) {
        // The rim round each hole, its dark throat, and its number below it.
        GameObject* rim = make("Rim_" + std::to_string(h.number), fieldObject, Vec3{h.x, 0.002f, h.u});
        draw(rim, MeshBuilder::ringSector(360.0f, h.radius, h.radius + 0.014f, 0.0f, 32), looks.scene[4]);
        GameObject* throat = make("Throat_" + std::to_string(h.number), fieldObject, Vec3{h.x, -0.08f, h.u});
        draw(throat, MeshBuilder::ringSector(360.0f, h.radius - 0.002f, h.radius, 0.08f, 24), looks.hole);
        const std::string points = std::to_string(h.points);
        auto number = decal(LaneArt::caption(points, Color::rgba(1.0f, 0.95f, 0.8f)));
        const float labelWidth = 0.034f * static_cast<float>(points.size());
        // The holes of the middle column sit rim to rim, so their numbers go beside them; the top one's
        // goes above it, where the bumper posts do not hide it. The corner pockets and the 10 have
        // room below.
        const bool middle = h.x == 0.0f && h.number != 7;
        const bool top = middle && std::none_of(std::begin(kHoles), std::end(kHoles),
                                                [&h](const Hole& o) { return o.x == 0.0f && o.u > h.u; });
        Vec3 labelAt{h.x, 0.003f, h.u - h.radius - 0.04f};
        if (top) {
            labelAt = Vec3{h.x, 0.003f, std::min(h.u + h.radius + 0.03f, kFieldLength - 0.03f)};
        } else if (middle) {
            labelAt = Vec3{h.radius + 0.022f + labelWidth * 0.5f, 0.003f, h.u - h.radius * 0.5f};
        }
        GameObject* label = make("Label_" + points, fieldObject, labelAt);
        label->transform().setLocalScale(Vec3{labelWidth, 1.0f, 0.05f});
        draw(label, disc, number);

        // The chute under the hole, square round it and running down from the field, so a ball that
        // dives in at a flat angle still drops; the score trigger fills the chute's lower half.
        GameObject* chute = make("Chute_" + std::to_string(h.number), fieldObject,
                                 Vec3{h.x, -kFieldDeck - kChuteDepth * 0.5f, h.u});
        const float opening = h.radius * kHoleOpening;
        const float side = opening + kChuteWall * 0.5f;
        const Vec3 along{kChuteWall, kChuteDepth, opening * 2.0f + kChuteWall * 2.0f};
        const Vec3 across{opening * 2.0f + kChuteWall * 2.0f, kChuteDepth, kChuteWall};
        box(chute, along, kWallSurface, Vec3{-side, 0.0f, 0.0f});
        box(chute, along, kWallSurface, Vec3{side, 0.0f, 0.0f});
        box(chute, across, kWallSurface, Vec3{0.0f, 0.0f, -side});
        box(chute, across, kWallSurface, Vec3{0.0f, 0.0f, side});
        GameObject* trigger = make("ScoreTrigger_" + std::to_string(h.number), chute, Vec3{0.0f, -kChuteDepth * 0.25f, 0.0f});
        box(trigger, Vec3{opening * 2.0f, kChuteDepth * 0.5f, opening * 2.0f}, {})->isTrigger = true;
        trigger->addComponent<ScoreTriggerJudge>()->index = h.number;
    }

    // The side boards of the field and the back board at its top.
    const float sideHeight = 0.16f;
    for (int side = -1; side <= 1; side += 2) {
        GameObject* board = make(side < 0 ? "FieldSide_Left" : "FieldSide_Right", fieldObject,
                                 Vec3{side * (kFieldHalfWidth + kWallThickness * 0.5f), sideHeight * 0.5f - 0.03f,
                                      kFieldLength * 0.5f - 0.15f});
        draw(board, MeshBuilder::box(Vec3{kWallThickness, sideHeight, kFieldLength + 0.3f}), looks.scene[1]);
        box(board, Vec3{kWallThickness, sideHeight, kFieldLength + 0.3f}, kWallSurface);
        board->setTag("ModelHit");
        // The glass over the field's sides keeps wild balls in the cabinet.
        GameObject* glass = make("Glass", board, Vec3{0.0f, 0.25f, 0.0f});
        draw(glass, MeshBuilder::box(Vec3{0.004f, 0.36f, kFieldLength + 0.3f}), looks.glass);
        box(glass, Vec3{0.004f, 0.36f, kFieldLength + 0.3f}, kWallSurface);
        // The edge trigger along the side turns a ball heading into the board back inward.
        GameObject* edge = make("RoadTrigger", fieldObject, Vec3{side * (kFieldHalfWidth - 0.012f), 0.05f, kFieldLength * 0.5f});
        box(edge, Vec3{0.02f, 0.1f, kFieldLength}, {})->isTrigger = true;
        edge->addComponent<RoadTrigger>();
    }
    const Vec3 top = fieldPoint(0.0f, kFieldLength);
    block("BackBoard", root, top + Vec3{0.0f, kBackBoardHeight * 0.5f - 0.05f, 0.02f}, Vec3{0.0f},
          Vec3{kFieldHalfWidth * 2.0f + 0.06f, kBackBoardHeight, 0.04f}, looks.scene[3], kBoardSurface, "ModelHit");
    block("Roof", root, top + Vec3{0.0f, kBackBoardHeight - 0.05f, -0.25f}, Vec3{-8.0f, 0.0f, 0.0f},
          Vec3{kFieldHalfWidth * 2.0f + 0.06f, 0.03f, 0.55f}, looks.scene[1], kBoardSurface, "ModelHit");

    // Guides low on the field turn balls rolling down its sides in toward the 10 hole.
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 from{side * kFieldHalfWidth, kGuideTopU}, to{side * kGuideEndX, kGuideEndU};
        const Vec2 mid = (from + to) * 0.5f;
        const float length = glm::distance(from, to);
        const float yaw = std::atan2(to.x - from.x, to.y - from.y) * math::kRad2Deg;
        GameObject* guide = make(side < 0 ? "Guide_Left" : "Guide_Right", fieldObject, Vec3{mid.x, 0.03f, mid.y},
                                 Vec3{0.0f, yaw, 0.0f});
        draw(guide, MeshBuilder::box(Vec3{0.016f, 0.06f, length}), looks.scene[4]);
        box(guide, Vec3{0.016f, 0.06f, length}, kGuideSurface);
        guide->setTag("ModelHit");
    }

    // The bumper posts beside the top holes.
    static std::shared_ptr<Mesh> post = MeshBuilder::cylinder(0.018f, 0.1f, 16);
    for (int side = -1; side <= 1; side += 2) {
        GameObject* cylinder = make(side < 0 ? "Cylinder_left" : "Cylinder_right", fieldObject,
                                    Vec3{side * 0.11f, 0.05f, 0.80f});
        draw(cylinder, post, looks.scene[4]);
        auto* capsule = cylinder->addComponent<CapsuleCollider>();
        capsule->radius = 0.018f;
        capsule->height = 0.14f;
        capsule->material = kBoardSurface;
        cylinder->setTag("ModelHit");
        cylinder->addComponent<CylinderCollisionStay>();
    }

    // The catcher trough between the ramp top and the field: the miss hole.
    const float troughZ0 = kPassBoxZ, troughZ1 = kFieldBottomZ;
    GameObject* miss = make("ScoreTrigger_8", root,
                            Vec3{0.0f, kFieldBottomY - 0.25f, (troughZ0 + troughZ1) * 0.5f});
    box(miss, Vec3{kLaneHalfWidth * 2.0f + 0.1f, 0.2f, troughZ1 - troughZ0 + 0.1f}, {})->isTrigger = true;
    miss->addComponent<ScoreTriggerJudge>()->index = kMissHole;
    GameObject* troughFloor = make("Trough", root, Vec3{0.0f, kFieldBottomY - 0.09f, (troughZ0 + troughZ1) * 0.5f});
    draw(troughFloor, MeshBuilder::box(Vec3{kLaneHalfWidth * 2.0f, 0.005f, troughZ1 - troughZ0}), looks.hole);
    // Cabinet sides along the trough.
    for (int side = -1; side <= 1; side += 2) {
        block("TroughSide", root, Vec3{side * (kLaneHalfWidth + kWallThickness * 0.5f), kFieldBottomY + 0.1f,
                                       (troughZ0 + troughZ1) * 0.5f},
              Vec3{0.0f}, Vec3{kWallThickness, 0.5f, troughZ1 - troughZ0 + 0.05f}, looks.scene[1], kWallSurface, "ModelHit");
    }

    // The ball box below everything: balls out of play come to rest here.
    GameObject* floor = make("Plane", root, Vec3{0.0f, kBallBoxY, -1.5f});
    box(floor, Vec3{6.0f, 0.1f, 8.0f}, kFloorSurface);
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? -1.0f : 1.0f;
        GameObject* wall = make("BallBoxWall", floor, alongX ? Vec3{sign * 3.0f, 0.5f, 0.0f} : Vec3{0.0f, 0.5f, sign * 4.0f});
        box(wall, alongX ? Vec3{0.1f, 1.0f, 8.0f} : Vec3{6.0f, 1.0f, 0.1f}, kFloorSurface);
    }
}

// ---- the back board's scoreboard and marquee ----

std::vector<std::shared_ptr<Material>> buildScoreboard(GameObject* root, const Looks& looks) {
    const Vec3 top = fieldPoint(0.0f, kFieldLength);
    GameObject* board = make("ScoreBoard", root, top + Vec3{0.0f, kBackBoardHeight + 0.2f, 0.04f});
    draw(make("Panel", board, Vec3{0.0f, 0.0f, 0.03f}), MeshBuilder::box(Vec3{0.78f, 0.34f, 0.04f}), looks.scene[1]);
    draw(make("Screen", board, Vec3{0.0f, -0.02f, 0.005f}), MeshBuilder::box(Vec3{0.72f, 0.2f, 0.01f}),
         Material::unlit(Color::rgba(0.05f, 0.02f, 0.02f)));

    const auto& digits = LaneArt::digitTextures();
    std::vector<std::shared_ptr<Material>> mats;
    const Vec2 size{0.055f, 0.0825f};
    // Score: four digits; balls: two; then the multiplier sign and the bonus digit.
    const float xs[8] = {-0.30f, -0.24f, -0.18f, -0.12f, 0.02f, 0.08f, 0.20f, 0.26f};
    for (int i = 0; i < GameController::SCOREBOARD_MATERIALS; ++i) {
        auto m = Material::unlit(Color::white(), digits[0]);
        m->name = "title_mat_" + std::to_string(i);
        mats.push_back(m);
        picture("Digit_" + std::to_string(i), board, Vec3{xs[i], -0.045f, -0.002f}, size, m);
    }
    const Color caption = Color::rgba(1.0f, 0.85f, 0.4f);
    // The captions fill the band above the digits, as tall as it allows, so their strokes stay
    // whole at the few pixels the board takes on a phone.
    const Vec2 captionSize{0.16f, 0.06f};
    picture("Caption_Score", board, Vec3{-0.21f, 0.045f, -0.002f}, captionSize, decal(LaneArt::smallCaption("SCORE", caption)));
    picture("Caption_Balls", board, Vec3{0.05f, 0.045f, -0.002f}, captionSize, decal(LaneArt::smallCaption("BALLS", caption)));
    picture("Caption_Bonus", board, Vec3{0.23f, 0.045f, -0.002f}, captionSize, decal(LaneArt::smallCaption("BONUS", caption)));

    // The marquee above, with its name in lights.
    GameObject* marquee = make("Marquee", root, top + Vec3{0.0f, kBackBoardHeight + 0.55f, 0.06f});
    draw(make("Sign", marquee, Vec3{0.0f, 0.0f, 0.03f}), MeshBuilder::box(Vec3{0.84f, 0.3f, 0.05f}), looks.scene[3]);
    picture("Title", marquee, Vec3{0.0f, 0.0f, -0.002f}, Vec2{0.7f, 0.14f},
            decal(LaneArt::caption("VANTREL", LaneArt::accent(GameDate::sceneTexture), 4)));
    static std::shared_ptr<Mesh> bulb = MeshBuilder::sphere(0.012f, 8, 6);
    for (int i = 0; i < 14; ++i) {
        const float x = -0.39f + 0.06f * static_cast<float>(i);
        draw(make("MarqueeBulb", marquee, Vec3{x, 0.13f, -0.01f}), bulb, looks.bulbOn);
        draw(make("MarqueeBulb", marquee, Vec3{x, -0.13f, -0.01f}), bulb, looks.bulbOn);
    }
    return mats;
}

// ---- markers, tutorial, background ----

void buildMarkers(GameObject* root) {
    const char* points[5] = {"DaojuInitPoint_100_left", "DaojuInitPoint_100_right", "DaojuInitPoint_50",
                             "DaojuInitPoint_40", "DaojuInitPoint_30"};
    for (int i = 0; i < 5; ++i) {
        const Hole& h = kHoles[i];
        make(points[i], root, fieldPoint(h.x, h.u, 0.01f));
    }
    struct Marker {
        const char* name;
        Color color;
    };
    const Marker markers[3] = {{"ExtralBall", Color::rgba(0.3f, 1.0f, 0.45f)},
                               {"ExtraTicket", Color::rgba(1.0f, 0.4f, 0.8f)},
                               {"ExtraBonus", Color::rgba(1.0f, 0.85f, 0.15f)}};
    static std::shared_ptr<Mesh> disc = MeshBuilder::plane(0.2f, 0.2f);
    for (const Marker& m : markers) {
        // Lies on the field over the hole, glowing in and out.
        GameObject* marker = make(m.name, root, Vec3{0.0f}, Vec3{-kFieldPitch, 0.0f, 0.0f});
        auto glow = Material::transparent(m.color, LaneArt::glowDisc());
        glow->blend = BlendMode::Additive;
        glow->cull = CullMode::Off;
        draw(marker, disc, glow);
        auto* twinkle = marker->addComponent<Twinkle_Script>();
        auto* anim = marker->addComponent<Animation>();
        AnimationClip pulse("Twinkle", AnimationWrap::PingPong);
        pulse.interpolation = Interpolation::Smooth;
        pulse.alphaKey(0.0f, 0.25f).alphaKey(0.45f, 1.0f);
        pulse.relative = true;
        pulse.scaleKey(0.0f, Vec3{0.85f}).scaleKey(0.45f, Vec3{1.1f});
        anim->addClip(std::move(pulse));
        anim->playOnEnable = "Twinkle";
        anim->alphaTarget = [twinkle](float a) { twinkle->alphaChange = a; };
    }

    // The tutorial: an arrow on the lane showing the swipe.
    GameObject* tutorial = make("TutorialPlane", root, lanePoint(0.0f, 0.75f) + Vec3{0.0f, 0.004f, 0.0f},
                                Vec3{-kLanePitch, 0.0f, 0.0f});
    draw(tutorial, MeshBuilder::plane(0.3f, 0.6f), decal(LaneArt::tutorialArrow(), Color::rgba(1.0f, 1.0f, 1.0f, 0.85f)));

    // The aim of keys and pads: a long gold arrow from the start line, laid along the lane and turned
    // about its foot by the aim (LaneKeyAim, on "KeyAim"); hidden until keys or a pad are used.
    GameObject* aim = make("AimLine", root, lanePoint(0.0f, 0.3f) + Vec3{0.0f, 0.006f, 0.0f}, Vec3{-kLanePitch, 0.0f, 0.0f});
    GameObject* pivot = make("Pivot", aim, Vec3{0.0f});
    GameObject* arrow = make("Line", pivot, Vec3{0.0f, 0.0f, kAimLineLength * 0.5f});
    draw(arrow, MeshBuilder::plane(0.18f, kAimLineLength), decal(LaneArt::tutorialArrow(), Color::rgba(1.0f, 0.8f, 0.2f, 1.0f)));
    aim->setActive(false);
    make("KeyAim", root, Vec3{0.0f})->addComponent<LaneKeyAim>()->AimLine = aim;
}

}  // namespace

LaneFieldBuilder::Looks LaneFieldBuilder::makeLooks() {
    Looks looks;
    // Set 0's pictures are painted while the lane's load waits (LaneArt::paintingSteps).
    looks.scene = LaneArt::sceneMaterials(LaneArt::sceneTextureSet(0, LaneArt::Painting::DuringLoad));
    looks.scene[0]->mainTextureScale = Vec2{1.0f, 3.0f};
    looks.scene[5]->mainTextureScale = Vec2{2.0f, 3.0f};
    looks.scene[5]->color = Color::rgba(0.8f, 0.85f, 1.0f);
    looks.scene[2]->mainTextureScale = Vec2{2.0f, 4.0f};
    looks.scene[2]->cull = CullMode::Off;
    const Color accent = LaneArt::accent(GameDate::sceneTexture);
    looks.bulbOn = Material::unlit(Color::rgba(0.6f + accent.r * 0.4f, 0.6f + accent.g * 0.4f, 0.55f + accent.b * 0.4f));
    looks.bulbOff = Material::lit(Color::rgba(accent.r * 0.25f, accent.g * 0.2f, accent.b * 0.15f));
    looks.hole = Material::unlit(Color::rgba(0.03f, 0.02f, 0.02f));
    looks.hole->cull = CullMode::Off;
    looks.glass = Material::transparent(Color::rgba(0.6f, 0.8f, 1.0f, 0.08f));
    looks.glass->cull = CullMode::Off;
    return looks;
}

void LaneFieldBuilder::buildTarget(const Looks& looks) { buildField(GameObject::create("Target"), looks); }

std::vector<std::shared_ptr<Material>> LaneFieldBuilder::buildCabinet(const Looks& looks) {
    GameObject* cabinet = GameObject::create("Cabinet");
    std::vector<std::shared_ptr<Material>> scoreboard = buildScoreboard(cabinet, looks);
    buildMarkers(cabinet);
    return scoreboard;
}

std::vector<Vec4> LaneFieldBuilder::fieldStrips() {
    const float g = kFieldGrid;
    const int nx = static_cast<int>(std::lround(kFieldHalfWidth * 2.0f / g));
    const int nu = static_cast<int>(std::lround(kFieldLength / g));
    std::vector<bool> solid(static_cast<std::size_t>(nx * nu), true);
    for (const Hole& h : kHoles) {
        const int ci = static_cast<int>(std::lround((h.x + kFieldHalfWidth) / g));
        const int cj = static_cast<int>(std::lround(h.u / g));
        for (int j = std::max(0, cj - h.square); j < std::min(nu, cj + h.square); ++j) {
            for (int i = std::max(0, ci - h.square); i < std::min(nx, ci + h.square); ++i) solid[static_cast<std::size_t>(j * nx + i)] = false;
        }
    }
    // Runs up the slope in each column of cells; neighbouring columns with the same runs join.
    auto runs = [&](int i) {
        std::vector<std::pair<int, int>> out;
        for (int j = 0; j < nu;) {
            if (!solid[static_cast<std::size_t>(j * nx + i)]) {
                ++j;
                continue;
            }
            int end = j;
            while (end < nu && solid[static_cast<std::size_t>(end * nx + i)]) ++end;
            out.emplace_back(j, end);
            j = end;
        }
        return out;
    };
    std::vector<Vec4> strips;
    for (int i = 0; i < nx;) {
        const auto mine = runs(i);
        int end = i + 1;
        while (end < nx && runs(end) == mine) ++end;
        for (const auto& [j0, j1] : mine) {
            strips.push_back(Vec4{-kFieldHalfWidth + g * static_cast<float>(i), -kFieldHalfWidth + g * static_cast<float>(end),
                                  g * static_cast<float>(j0), g * static_cast<float>(j1)});
        }
        i = end;
    }
    return strips;
}

std::shared_ptr<Mesh> LaneFieldBuilder::fieldMesh() {
    static std::shared_ptr<Mesh> cached;
    if (cached) return cached;
    const float g = kFieldGrid;
    const int nx = static_cast<int>(std::lround(kFieldHalfWidth * 2.0f / g));
    const int nu = static_cast<int>(std::lround(kFieldLength / g));
    std::vector<int> owner(static_cast<std::size_t>(nx * nu), -1);
    auto cellX = [&](int i) { return -kFieldHalfWidth + g * static_cast<float>(i); };
    auto cellU = [&](int j) { return g * static_cast<float>(j); };
    for (int k = 0; k < 7; ++k) {
        const Hole& h = kHoles[k];
        const int ci = static_cast<int>(std::lround((h.x + kFieldHalfWidth) / g));
        const int cj = static_cast<int>(std::lround(h.u / g));
        for (int j = cj - h.square; j < cj + h.square; ++j) {
            for (int i = ci - h.square; i < ci + h.square; ++i) {
                if (i >= 0 && j >= 0 && i < nx && j < nu) owner[static_cast<std::size_t>(j * nx + i)] = k;
            }
        }
    }
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const Vec2 uvScale{1.0f / (kFieldHalfWidth * 2.0f), 1.0f / kFieldLength};
    auto vertex = [&](float x, float u) {
        vertices.push_back(Vertex{Vec3{x, 0.0f, u}, Vec3{0.0f, 1.0f, 0.0f},
                                  Vec2{(x + kFieldHalfWidth) * uvScale.x, u * uvScale.y}, Color::white()});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    // Faces up (+y): seen from above, corners go clockwise in this left-handed world.
    auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    };
    // The free cells of each row, merged into runs; a run's corners include every grid point on its
    // edges that a hole tile above or below uses, so the surface has no cracks.
    for (int j = 0; j < nu; ++j) {
        for (int i = 0; i < nx;) {
            if (owner[static_cast<std::size_t>(j * nx + i)] >= 0) {
                ++i;
                continue;
            }
            int end = i;
            while (end < nx && owner[static_cast<std::size_t>(j * nx + end)] < 0) ++end;
            const float u0 = cellU(j), u1 = cellU(j + 1);
            // A fan from the run's lower-left corner over every grid point of its outline.
            std::vector<Vec2> outline;
            for (int k = i; k < end; ++k) outline.push_back({cellX(k), u0});
            outline.push_back({cellX(end), u0});
            for (int k = end; k > i; --k) outline.push_back({cellX(k), u1});
            outline.push_back({cellX(i), u1});
            const std::uint32_t first = vertex(outline[0].x, outline[0].y);
            std::uint32_t previous = vertex(outline[1].x, outline[1].y);
            for (std::size_t k = 2; k < outline.size(); ++k) {
                const std::uint32_t next = vertex(outline[k].x, outline[k].y);
                indices.insert(indices.end(), {first, next, previous});
                previous = next;
            }
            i = end;
        }
    }
    // Each hole's square tile: a ring of quads from the hole's edge out to the square, one per grid
    // step of the square's border, so the tile meets its neighbours' corners exactly.
    for (const Hole& h : kHoles) {
        const float s = g * static_cast<float>(h.square);
        std::vector<Vec2> border;
        const int steps = 2 * h.square;
        for (int k = 0; k < steps; ++k) border.push_back({-s + g * k, -s});
        for (int k = 0; k < steps; ++k) border.push_back({s, -s + g * k});
        for (int k = 0; k < steps; ++k) border.push_back({s - g * k, s});
        for (int k = 0; k < steps; ++k) border.push_back({-s, s - g * k});
        const std::size_t n = border.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Vec2 a = border[k], b = border[(k + 1) % n];
            const Vec2 ra = glm::normalize(a) * h.radius, rb = glm::normalize(b) * h.radius;
            // border runs anticlockwise seen from above (x right, u up): wind the quad to face up.
            quad(vertex(h.x + ra.x, h.u + ra.y), vertex(h.x + a.x, h.u + a.y), vertex(h.x + b.x, h.u + b.y),
                 vertex(h.x + rb.x, h.u + rb.y));
        }
    }
    auto mesh = std::make_shared<Mesh>("Field");
    mesh->setVertices(std::move(vertices));
    mesh->setIndices(std::move(indices));
    cached = mesh;
    return cached;
}

std::vector<std::shared_ptr<Material>> LaneFieldBuilder::buildScoringField(
    const std::vector<std::shared_ptr<Material>>& sceneMaterials) {
    Looks looks = makeLooks();
    if (sceneMaterials.size() >= looks.scene.size()) looks.scene = sceneMaterials;
    buildTarget(looks);
    return buildCabinet(looks);
}
