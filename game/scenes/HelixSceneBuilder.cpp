/*
 * Builds the helix scene's objects in five steps queued on a SceneBuild: looks and camera, then
 * segment pools and tower, the ball, the overlay, and last the round controller. One Looks object,
 * filled in the first step, carries the shared materials through the later steps to the prefabs
 * and the controller. Prefabs are lambdas that keep their own shared pointers, so they can run
 * long after the function that made them has returned. Meshes and collision shapes of the segments
 * are cached by list position, so copies of a segment share them. Effects are sized in overlay
 * units, worked out from the camera's distance and field of view.
 */
#include "game/scenes/HelixSceneBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Animation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScreenFit.h"
#include "game/helix/HelixSegmentShapes.h"
#include "game/helix/Helix_BallController.h"
#include "game/helix/Helix_BounceEffectPoolManager.h"
#include "game/helix/Helix_BrokenClipPoolManager.h"
#include "game/helix/Helix_BrokenEffectPoolManager.h"
#include "game/helix/Helix_CamController.h"
#include "game/helix/Helix_GameController.h"
#include "game/helix/Helix_Item.h"
#include "game/helix/Helix_PoolManager.h"
#include "game/helix/Helix_RootManager.h"
#include "game/helix/Helix_ScoreGetItem.h"
#include "game/helix/Helix_ScoreGetItemPoolManager.h"
#include "game/helix/Helix_ShadowPoolManager.h"
#include "game/scenes/HelixLayout.h"
#include "game/scenes/HelixScreenBuilder.h"
#include "game/scenes/InGameWindowKit.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TexturePainting.h"

using namespace vt;
using namespace HelixLayout;

namespace {

using helix::HelixSegmentShapes;

// Ring segments, the goal and the ball use this same surface, so both sides of a landing bring the
// same two zeros.
constexpr PhysicsMaterial kRingSurface{0.0f, 0.0f};
// Tied to the 36-degree step in brokenEffectPrefab: 10 x 36 = 360 closes the ring. Change one and
// the other must follow.
constexpr int kShards = 10;
// Likewise tied to the 120-degree step between the red pieces.
constexpr int kRedShards = 3;

// Overlay units per metre at the depth of a floor the ball has just broken (the camera rides 1.2 above
// the ball, so that floor is always about as far away).
float overlayUnitsPerMetre() {
    // The straight-line distance from a camera set back by the camera distance and raised by the
    // follow height: with 5.0 and 1.2 it is about 5.14.
    const float depth = std::hypot(kCameraDistance, Helix_CamController::kFollowHeight);
    // A camera sees 2 x depth x tan(half the field of view) metres from top to bottom, and the
    // overlay spreads its reference height over the same span. At depth 5.14 and 52 degrees that
    // is about 5.0 metres.
    return UIRoot::kReferenceHeight / (2.0f * depth * std::tan(kCameraFieldOfView * 0.5f * math::kDeg2Rad));
}

using SceneParts::make;
using TexturePainting::hex;

// Makes a white square picture whose shape lies in its alpha alone, so a material's colour can
// tint it. The function is asked once per pixel, with dx and dy measured from the centre.
std::shared_ptr<Texture> picture(int size, const char* name, float (*alphaAt)(float dx, float dy)) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the pixel: at size 64, x = 0 gives -0.984 and x = 63 gives
            // 0.984, so the picture is symmetrical about its centre.
            const float dx = (static_cast<float>(x) + 0.5f) / (size * 0.5f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (size * 0.5f) - 1.0f;
            // The clamp must come before the cast, as a float outside a byte's range has no
            // defined result there. Adding 0.5 rounds to the nearest: 0.85 becomes 217.
            px[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::clamp(alphaAt(dx, dy), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    auto t = Texture::fromPixels(size, size, std::move(px));
    t->setName(name);
    // Keeps filtering at one edge from picking up pixels of the opposite edge.
    t->wrap = TextureWrap::Clamp;
    return t;
}

// A splash: a blot with a ragged rim of droplets.
std::shared_ptr<Texture> splashTexture() {
    // Painted on the first call and shared afterwards. The lambda must capture nothing, or it
    // would no longer convert to the plain function pointer that picture() takes.
    static std::shared_ptr<Texture> t = picture(64, "HelixSplash", [](float dx, float dy) {
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = std::atan2(dy, dx);
        // The rim wanders between 0.37 and 0.73. The factors of the angle must be whole numbers:
        // atan2 jumps from pi to -pi on the left side, and only whole waves meet there without a
        // notch.
        const float rim = 0.55f + 0.12f * std::sin(a * 7.0f) + 0.06f * std::sin(a * 13.0f + 1.0f);
        // The edge fades over 1/12 of the half-width, and the blot's middle stays at 0.85.
        float alpha = std::clamp((rim - r) * 12.0f, 0.0f, 1.0f) * 0.85f;
        // Droplets thrown out past the rim.
        for (int i = 0; i < 7; ++i) {
            // Seven steps of 0.897 make 6.28, one full turn, so the droplets are spread evenly;
            // their distances cycle through 0.78, 0.88 and 0.98.
            const float da = static_cast<float>(i) * 0.897f + 0.3f;
            const float dr = 0.78f + 0.1f * static_cast<float>(i % 3);
            const float ex = dx - std::cos(da) * dr, ey = dy - std::sin(da) * dr;
            // Taking the larger alpha, not the sum, keeps a droplet that touches the blot from
            // showing a brighter overlap.
            alpha = std::max(alpha, std::clamp((0.09f - std::sqrt(ex * ex + ey * ey)) * 20.0f, 0.0f, 0.85f));
        }
        return alpha;
    });
    return t;
}

// The sky behind the tower: a soft gradient from top to bottom.
std::shared_ptr<Texture> skyTexture() {
    static std::shared_ptr<Texture> t;
    if (t) return t;
    const int h = 128;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(4 * h * 4));
    const Color top = hex(0x2B1B5A), bottom = hex(0xF08A6C);
    for (int y = 0; y < h; ++y) {
        // Divides by h - 1 so that the last row reaches exactly 1 and the full top colour; row 0
        // holds the bottom colour.
        const float f = static_cast<float>(y) / (h - 1);
        const Color c = Color::rgba(bottom.r + (top.r - bottom.r) * f, bottom.g + (top.g - bottom.g) * f,
                                    bottom.b + (top.b - bottom.b) * f);
        // The colour changes only from row to row, so four equal columns are enough.
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = static_cast<std::uint8_t>(c.r * 255.0f);
            p[1] = static_cast<std::uint8_t>(c.g * 255.0f);
            p[2] = static_cast<std::uint8_t>(c.b * 255.0f);
            p[3] = 255;
        }
    }
    t = Texture::fromPixels(4, h, std::move(px));
    t->setName("HelixSky");
    t->wrap = TextureWrap::Clamp;
    return t;
}

// The looks shared by every floor, so copies of a segment share their draw call.
struct Looks {
    // This one and the next are also handed to the round controller, which thereby holds the very
    // objects the segments and loose pieces are drawn with. Giving a segment a copy instead would
    // cut it off from changes made there.
    std::shared_ptr<Material> floor;
    std::shared_ptr<Material> broken;
    std::shared_ptr<Material> obstacle;
    std::shared_ptr<Material> pole;
    std::shared_ptr<Material> goal;
    std::shared_ptr<Material> splash;
};

Looks makeLooks() {
    Looks looks;
    const std::vector<Color> colours = HelixSceneBuilder::floorColours();
    looks.floor = Material::lit(colours.front());
    looks.floor->name = "HelixFloorMat";
    // Starts in the floor's colour but is a separate material, so the broken pieces can be changed
    // without touching the standing floors.
    looks.broken = Material::lit(colours.front());
    looks.broken->name = "HelixFloorBrokenMat";
    looks.obstacle = Material::lit(hex(0xE8283A));
    looks.obstacle->name = "HelixObstacleMat";
    looks.pole = Material::lit(hex(0xF4EEE6));
    looks.goal = Material::lit(hex(0xFFD23F));
    looks.splash = Material::transparent(Color::rgba(0.1f, 0.05f, 0.2f, 0.55f), splashTexture());
    looks.splash->name = "HelixSplashMat";
    return looks;
}

// Copies each vertex position in its original order, since the mesh's indices are passed on
// unchanged and would point at wrong corners if a vertex were skipped or merged.
std::shared_ptr<const CollisionMesh> collisionOf(const Mesh& mesh) {
    std::vector<Vec3> positions;
    positions.reserve(mesh.vertexCount());
    for (const Vertex& v : mesh.vertices()) positions.push_back(v.position);
    return std::make_shared<CollisionMesh>(std::move(positions), mesh.indices());
}

// Builds a template's collision shape from its drawn mesh on first use and keeps it. The position
// must be 0 to 5: it indexes the array directly.
std::shared_ptr<const CollisionMesh> segmentCollision(int listPosition) {
    static std::array<std::shared_ptr<const CollisionMesh>, 6> meshes;
    auto& m = meshes[static_cast<std::size_t>(listPosition)];
    if (!m) m = collisionOf(*HelixSceneBuilder::segmentMesh(listPosition));
    return m;
}

// ---- the tower ----

Prefab segmentPrefab(int listPosition, const Looks& looks) {
    const bool obstacle = listPosition >= Helix_PoolManager::kObstacleListStart;
    const std::shared_ptr<Material> material = obstacle ? looks.obstacle : looks.floor;
    // Captures by value, the material included, because the pool calls this later and the Looks
    // reference may be gone by then.
    return [listPosition, obstacle, material](GameObject* parent) {
        // The number is the list position, while the pool's template names count obstacles from 0:
        // list position 4 makes "HelixObstacle4" from the template "HelixObstacle0".
        GameObject* segment = GameObject::create((obstacle ? "HelixObstacle" : "HelixNormal") + std::to_string(listPosition),
                                                 parent);
        segment->addComponent<MeshRenderer>(HelixSceneBuilder::segmentMesh(listPosition), material);
        GameObject* collider = GameObject::create("Collider", segment);
        // The tag sits on the child that holds the collider, not on the segment itself, so code
        // that meets the collider must go to its parent for the Helix_Item.
        collider->setTag(obstacle ? "Helix_Obstacle" : "Helix_Normal");
        auto* mesh = collider->addComponent<MeshCollider>();
        mesh->mesh = segmentCollision(listPosition);
        mesh->material = kRingSurface;
        segment->addComponent<Helix_Item>();
        return segment;
    };
}

// A mark the ball leaves where it bounces. The pool scales it to 0.05, so its picture is drawn twenty
// times larger, lifted to the top of the ring it lies on.
Prefab splashPrefab(const Looks& looks) {
    std::shared_ptr<Material> material = looks.splash;
    return [material](GameObject* parent) {
        GameObject* mark = GameObject::create("HelixShadow", parent);
        // Divided by the mark's scale because the pool's scaling shrinks this offset too: 0.154 /
        // 0.05 = 3.08 here, and 0.154 again in the world. The extra 0.004 keeps the blot from
        // flickering against the ring's top.
        GameObject* blot = make("Blot", mark, Vec3{0.0f, (kRingThickness * 0.5f + 0.004f) / Helix_ShadowPoolManager::kMarkScale, 0.0f});
        static std::shared_ptr<Mesh> plane = MeshBuilder::plane(0.36f / Helix_ShadowPoolManager::kMarkScale,
                                                                0.36f / Helix_ShadowPoolManager::kMarkScale);
        blot->addComponent<MeshRenderer>(plane, material);
        return mark;
    };
}

// Makes an object with an empty SpawnPool on it. Callers then add the templates and only
// afterwards the manager component, so the manager comes to a pool that already has its templates.
GameObject* pool(GameObject* parent, const char* name, Vec3 at = Vec3{0.0f}) {
    GameObject* holder = make(name, parent, at);
    holder->addComponent<SpawnPool>(name);
    return holder;
}

// The holder must come from pool(), as its SpawnPool is used without a check.
void addTemplate(GameObject* holder, std::string name, Prefab prefab, int preload) {
    holder->getComponent<SpawnPool>()->addTemplate(PoolTemplate{std::move(name), std::move(prefab), preload});
}

void buildTower(const Looks& looks) {
    GameObject* tower = GameObject::create("HelixRoot");
    const float top = 0.6f;
    // The pole runs from 0.6 down to -32.0 - 0.4 = -32.4, a length of 33 centred at -15.9, so it
    // sticks out past both the first and the last floor.
    const float bottom = floorHeight(kFloors - 1) - 0.4f;
    GameObject* pole = make("Pole", tower, Vec3{0.0f, (top + bottom) * 0.5f, 0.0f});
    pole->addComponent<MeshRenderer>(MeshBuilder::cylinder(kPoleRadius, top - bottom, 40), looks.pole);
    // Names count from 1 while floors count from 0: "Loft1" is at height 0 and "Loft21" at -32,
    // the goal's height.
    for (int k = 0; k < kFloors; ++k) make("Loft" + std::to_string(k + 1), tower, Vec3{0.0f, floorHeight(k), 0.0f});

    // The goal: a whole golden ring at the height of the last floor.
    GameObject* goal = make("Helix_Bottom", tower, Vec3{0.0f, floorHeight(kFloors - 1), 0.0f});
    goal->setTag("Helix_Bottom");
    static std::shared_ptr<Mesh> disc = MeshBuilder::ringSector(360.0f, kRingInner, kRingOuter, kRingThickness, 72);
    goal->addComponent<MeshRenderer>(disc, looks.goal);
    auto* goalCollider = goal->addComponent<MeshCollider>();
    // Taken from the drawn disc itself, so the ball lands exactly on what is seen.
    goalCollider->mesh = collisionOf(*disc);
    goalCollider->material = kRingSurface;
    // A rim that begins where the disc ends and, being 0.04 thicker, stands 0.02 above and below
    // it. It is only drawn and has no collider.
    static std::shared_ptr<Mesh> lip = MeshBuilder::ringSector(360.0f, kRingOuter, kRingOuter + 0.06f, kRingThickness + 0.04f, 72);
    make("GoalLip", goal, Vec3{0.0f})->addComponent<MeshRenderer>(lip, looks.pole);

    // Splash marks turn with the tower, on the ring they were made on.
    GameObject* marks = pool(tower, "Helix_ShadowPoolManager");
    addTemplate(marks, "HelixShadow", splashPrefab(looks), Helix_ShadowPoolManager::kMaxMarks + 1);
    marks->addComponent<Helix_ShadowPoolManager>();
    // Added once the lofts, the goal and the marks are in place under the tower.
    tower->addComponent<Helix_RootManager>();
}

void buildSegmentPool(const Looks& looks) {
    GameObject* segments = pool(nullptr, "Helix_PoolManager");
    // Normal templates go in first and obstacles after them, in the same order as the list
    // positions that segmentMesh() understands.
    for (int i = 0; i < HelixSegmentShapes::kNormalTemplates; ++i) {
        addTemplate(segments, "HelixNormal" + std::to_string(i), segmentPrefab(i, looks), 6);
    }
    for (int i = 0; i < HelixSegmentShapes::kObstacleTemplates; ++i) {
        // Turns the obstacle's own number into its list position, which picks mesh, material and
        // tag: with the list starting at 4, obstacle 0 is the block and obstacle 1 the red
        // stretch.
        const int at = Helix_PoolManager::kObstacleListStart + i;
        addTemplate(segments, "HelixObstacle" + std::to_string(i), segmentPrefab(at, looks), 2);
    }
    segments->addComponent<Helix_PoolManager>();

    // Loose pieces of ring, in the tower's colours; the sixth is a red one.
    GameObject* clips = pool(nullptr, "Helix_BrokenClipPoolManager");
    static std::shared_ptr<Mesh> piece = MeshBuilder::ringSector(30.0f, kRingInner, kRingOuter, kRingThickness, 6);
    for (int i = 0; i < 6; ++i) {
        std::shared_ptr<Material> material = i == 5 ? looks.obstacle : looks.broken;
        // The index and material are captured by value because both change or vanish with the
        // loop; the mesh is static and needs no capture.
        addTemplate(clips, "HelixBrokenClip" + std::to_string(i), [material, i](GameObject* parent) {
            GameObject* clip = GameObject::create("HelixBrokenClip" + std::to_string(i), parent);
            clip->addComponent<MeshRenderer>(piece, material);
            auto* body = clip->addComponent<Rigidbody>();
            body->mass = 0.2f;
            // A plain sphere at the clip's origin takes the place of a collision mesh for these
            // moving bodies.
            clip->addComponent<SphereCollider>()->radius = 0.2f;
            return clip;
        }, 0);
    }
    clips->addComponent<Helix_BrokenClipPoolManager>();
}

void buildBall() {
    GameObject* ball = make("HelixBall", nullptr, Helix_BallController::kStartPosition);
    ball->setTag("Player");
    static std::shared_ptr<Mesh> sphere = MeshBuilder::sphere(kBallRadius, 20, 14);
    ball->addComponent<MeshRenderer>(sphere, LaneArt::ballMaterial());
    auto* body = ball->addComponent<Rigidbody>();
    body->mass = 1.0f;
    body->drag = Helix_BallController::kDrag;
    // Checks the path between physics steps; a fast fall could otherwise carry the small ball
    // through a ring only 0.3 thick.
    body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    // Leaves up and down as the only free movement, so the ball stays at its place before the
    // camera and a landing at a segment's edge can't push it aside or set it rolling.
    body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                        RigidbodyConstraints::FreezeRotation;
    auto* collider = ball->addComponent<SphereCollider>();
    collider->radius = kBallRadius;
    collider->material = kRingSurface;
    auto* trail = ball->addComponent<TrailRenderer>();
    trail->time = 0.2f;
    // About 0.108 wide at the ball, a little over its radius, narrowing to nothing at the tail.
    trail->startWidth = kBallRadius * 1.2f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.03f;
    trail->setMaterial(LaneArt::trailMaterials().front());
    // Comes last, with the body, collider and trail already on the ball.
    ball->addComponent<Helix_BallController>();
}

void buildCamera() {
    GameObject* camera = make("Main Camera", nullptr, Helix_CamController::kStartPosition, Vec3{kCameraPitch, 0.0f, 0.0f});
    camera->setTag("MainCamera");
    auto* c = camera->addComponent<Camera>();
    c->fieldOfView = kCameraFieldOfView;
    c->nearClipPlane = 0.1f;
    c->farClipPlane = 80.0f;
    // The same colour as the top of the sky picture, so a strip the sky doesn't cover blends in
    // with its upper edge.
    c->backgroundColor = hex(0x2B1B5A);
    // Takes the overlay's layer out of this camera's view, or the overlay's objects would be drawn
    // into the world as well.
    c->cullingMask &= ~(1u << UIRoot::kLayer);
    camera->addComponent<Helix_CamController>();
    // The sky, hung far behind the tower and moving with the camera.
    GameObject* sky = make("Sky", camera, Vec3{0.0f, 0.0f, 60.0f});
    auto m = Material::unlit(Color::white(), skyTexture());
    // Drawn before the rest and without writing depth, so the tower covers the sky whatever their
    // distances.
    m->renderQueue = render_queue::kBackground;
    m->depthWrite = false;
    // At distance 60 a 52-degree view is about 58.5 high, so a height of 70 leaves a margin; the
    // width of 90 is enough up to an aspect of about 1.5. The distance must stay below the far
    // plane of 80.
    sky->addComponent<MeshRenderer>(MeshBuilder::quad(90.0f, 70.0f), m);
    GameObject* sun = make("Directional Light", nullptr, Vec3{0.0f, 5.0f, -5.0f}, Vec3{45.0f, 30.0f, 0.0f});
    sun->addComponent<Light>()->intensity = 0.85f;
}

// ---- the overlay's effects ----

Prefab bounceEffectPrefab() {
    return [](GameObject* parent) {
        GameObject* effect = GameObject::create("HelixBounceEffect", parent);
        // Lies flat; the pool turns it by -90 degrees about x to face the overlay's camera.
        GameObject* ring = make("Ring", effect, Vec3{0.0f});
        static std::shared_ptr<Mesh> plane = MeshBuilder::plane(80.0f, 80.0f);
        auto glow = Material::transparent(Color::rgba(1.0f, 1.0f, 1.0f, 0.9f), LaneArt::glowDisc());
        glow->blend = BlendMode::Additive;
        // Both faces are drawn, so the flat disc shows whichever side is turned to the overlay's
        // camera.
        glow->cull = CullMode::Off;
        ring->addComponent<MeshRenderer>(plane, glow);
        auto* anim = ring->addComponent<Animation>();
        AnimationClip clip("Bounce");
        // Only x and z grow, as the disc lies in that plane: from 80 x 0.3 = 24 units across to 80
        // x 1.5 = 120, while it fades out.
        clip.scaleKey(0.0f, Vec3{0.3f, 1.0f, 0.3f}).scaleKey(0.45f, Vec3{1.5f, 1.0f, 1.5f});
        clip.alphaKey(0.0f, 0.9f).alphaKey(0.45f, 0.0f);
        anim->addClip(std::move(clip));
        // Starts the clip whenever the object is enabled, so a copy taken from the pool again
        // plays from this setting without a call.
        anim->playOnEnable = "Bounce";
        // Must follow the creation of the children, since it reaches only those that exist by now.
        effect->setLayerRecursively(UIRoot::kLayer);
        return effect;
    };
}

// One piece of the broken floor: it flies out from where it sat, tumbling, and shrinks away.
GameObject* shard(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  float angle, float reach, int index) {
    GameObject* piece = make(name, parent, Vec3{0.0f}, Vec3{0.0f, angle, 0.0f});
    piece->addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    auto* anim = piece->addComponent<Animation>();
    // The piece's mesh spans 32 degrees from its turn, so adding 16 gives its middle: a piece at
    // 36 flies out along 52. Change the sector's width and this half must change too.
    const float mid = (angle + 16.0f) * math::kDeg2Rad;
    // The drop is 0.35, 0.43 or 0.51 of the reach, by index, so neighbours don't fall in one
    // sheet.
    const Vec3 out{std::sin(mid) * reach, -reach * (0.35f + 0.08f * static_cast<float>(index % 3)), std::cos(mid) * reach};
    // Even and odd pieces tumble opposite ways: indices 0 to 3 give 40, -52, 64 and -76 degrees.
    const float spin = (index % 2 == 0 ? 1.0f : -1.0f) * (40.0f + 12.0f * static_cast<float>(index % 4));
    AnimationClip clip("Fly");
    // Covers 55 percent of the way in the first 0.25 seconds and the rest in 0.55, so the burst
    // starts fast and slows.
    clip.positionKey(0.0f, Vec3{0.0f}).positionKey(0.25f, out * 0.55f).positionKey(0.8f, out);
    // The first key repeats the piece's own angle; starting from zero would snap every piece to
    // the same place on the ring.
    clip.rotationKey(0.0f, Vec3{0.0f, angle, 0.0f}).rotationKey(0.8f, Vec3{spin, angle + spin * 0.5f, -spin * 0.7f});
    clip.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.5f, Vec3{0.8f}).scaleKey(0.8f, Vec3{0.05f});
    anim->addClip(std::move(clip));
    anim->playOnEnable = "Fly";
    return piece;
}

Prefab brokenEffectPrefab(const Looks& looks) {
    std::shared_ptr<Material> pieceMaterial = looks.broken;
    std::shared_ptr<Material> redMaterial = looks.obstacle;
    return [pieceMaterial, redMaterial](GameObject* parent) {
        const float scale = overlayUnitsPerMetre();
        // Sized in overlay units once and shared by the red pieces as well. Each sector is 32
        // degrees wide on a 36-degree step, which leaves a 4-degree crack between neighbours.
        static std::shared_ptr<Mesh> piece =
            MeshBuilder::ringSector(32.0f, kRingInner * scale, kRingOuter * scale, kRingThickness * scale, 6);
        GameObject* effect = GameObject::create("HelixBrokenEffect", parent);
        // The floor as the camera sees it: a ring tipped toward the viewer.
        const float tilt = std::atan2(Helix_CamController::kFollowHeight, kCameraDistance) * math::kRad2Deg;
        GameObject* pieces = make("Pieces", effect, Vec3{0.0f}, Vec3{-tilt, 0.0f, 0.0f});
        for (int i = 0; i < kShards; ++i) {
            shard(pieces, "Piece" + std::to_string(i), piece, pieceMaterial, static_cast<float>(i) * 36.0f, 0.9f * kRingOuter * scale, i);
        }
        // The red pieces hang under a node of their own, so they can be switched on or off
        // together without touching the ten others.
        GameObject* red = make("BrokenClipObstacle", pieces, Vec3{0.0f});
        for (int i = 0; i < kRedShards; ++i) {
            // They start at 60, 180 and 300 degrees and reach 1.1 ring radii against 0.9 for the
            // others, so they end up outside them. The shifted index gives them spins of -52, 64
            // and -76.
            shard(red, "RedPiece" + std::to_string(i), piece, redMaterial, 60.0f + static_cast<float>(i) * 120.0f,
                  1.1f * kRingOuter * scale, i + 1);
        }
        effect->setLayerRecursively(UIRoot::kLayer);
        return effect;
    };
}

Prefab scorePopupPrefab() {
    return [](GameObject* parent) {
        GameObject* popup = GameObject::create("Helix_ScoreGetItem", parent);
        GameObject* text = GameObject::create("Label", popup);
        auto* label = text->addComponent<UILabel>("+20", 40);
        label->setColor(Color::white());
        label->setGradient(true);
        label->setGradientTop(hex(0xFFF4B0));
        label->setGradientBottom(hex(0xFFB020));
        label->setEffect(UILabelEffect::Outline, Color::rgba(0.25f, 0.08f, 0.3f, 0.9f), Vec2{2.0f, 2.0f});
        label->setDepth(40);
        popup->addComponent<Helix_ScoreGetItem>();
        popup->setLayerRecursively(UIRoot::kLayer);
        return popup;
    };
}

void buildOverlay(const Looks& looks) {
    UIRoot* root = UIRoot::create("UI Root");
    // The whole window is the screen's: on a taller or wider one the bars keep to its edges and the
    // shades cover it.
    root->letterbox = false;
    GameObject* ui = &root->gameObject();
    GameObject* effects = make("HelixEffects", ui, Vec3{0.0f});
    GameObject* bounce = pool(effects, "Helix_BounceEffectPoolManager");
    addTemplate(bounce, "HelixBounceEffect", bounceEffectPrefab(), 3);
    bounce->addComponent<Helix_BounceEffectPoolManager>();
    GameObject* broken = pool(effects, "Helix_BrokenEffectPoolManager");
    addTemplate(broken, "HelixBrokenEffect", brokenEffectPrefab(looks), 3);
    broken->addComponent<Helix_BrokenEffectPoolManager>();
    // The score label sits at 330 - 76 = 254 in the bar, so pop-ups start 58 units beneath it.
    GameObject* popups = pool(effects, "Helix_ScoreGetItemPoolManager", Vec3{0.0f, 196.0f, 0.0f});
    // The rising pop-ups change every frame: a panel of their own keeps the rest still.
    popups->addComponent<UIPanel>()->setDepth(12);
    // They rise from under the score, which keeps below the window's top.
    vt::UIScreenFit::pinToTop(popups);
    addTemplate(popups, "Helix_ScoreGetItem", scorePopupPrefab(), 3);
    popups->addComponent<Helix_ScoreGetItemPoolManager>();
    // Reaches the pool holders and what hangs under them at this point; the prefabs set the layer
    // themselves for copies made later.
    effects->setLayerRecursively(UIRoot::kLayer);
    HelixScreenBuilder::build(ui);
}

}  // namespace

// Returns a copy of the list, so a caller can alter its own freely. The list must not be empty, as
// makeLooks() takes its first colour.
std::vector<Color> HelixSceneBuilder::floorColours() {
    static const std::vector<Color> colours = {
        hex(0x3FA7F5), hex(0x2EC4B6), hex(0x9B5DE5), hex(0xF15BB5), hex(0xFF8C42), hex(0x43AA8B), hex(0x577590),
        hex(0xF9C74F), hex(0x90BE6D), hex(0x4D96FF), hex(0xC77DFF), hex(0x06D6A0), hex(0xEF476F), hex(0x118AB2),
        hex(0xFFB703), hex(0x8338EC), hex(0x3A86FF), hex(0xFB5607), hex(0x2A9D8F), hex(0xE76F51)};
    return colours;
}

std::shared_ptr<Mesh> HelixSceneBuilder::segmentMesh(int listPosition) {
    static std::array<std::shared_ptr<Mesh>, 6> meshes;
    // The bound must match the size of the array above and of the one in segmentCollision().
    // Callers get null for a position outside it.
    if (listPosition < 0 || listPosition >= 6) return nullptr;
    auto& mesh = meshes[static_cast<std::size_t>(listPosition)];
    if (mesh) return mesh;
    if (listPosition < Helix_PoolManager::kObstacleListStart) {
        // A ring with one gap: solid from its turn round to 360 minus the template's gap.
        const float arc = 360.0f - HelixSegmentShapes::NormalGap(listPosition);
        // The last argument grows with the arc, one for each 6 degrees: a gap of 60 would leave an
        // arc of 300 and pass 50.
        mesh = MeshBuilder::ringSector(arc, kRingInner, kRingOuter, kRingThickness, static_cast<int>(arc / 6.0f));
    } else if (listPosition == Helix_PoolManager::kObstacleListStart) {
        mesh = MeshBuilder::ringSector(HelixSegmentShapes::ObstacleArc(0), kBlockInner, kBlockOuter, kBlockHeight, 6);
    } else {
        // Larger than the ring by 0.01 at the inner edge, outer edge, top and bottom, so it hides
        // the stretch of ring it overlaps instead of flickering with it.
        mesh = MeshBuilder::ringSector(HelixSegmentShapes::ObstacleArc(1), kRedInner, kRedOuter, kRedThickness, 8);
    }
    mesh->setName("HelixSegment" + std::to_string(listPosition));
    return mesh;
}

void HelixSceneBuilder::build(SceneBuild& build) {
    // Held by shared pointer and captured by value, so it lives until the last step has run. It is
    // empty until the first step fills it; no step that reads it may be put before that one.
    auto looks = std::make_shared<Looks>();
    build.step([looks] {
        *looks = makeLooks();
        buildCamera();
    });
    build.step([looks] {
        buildSegmentPool(*looks);
        buildTower(*looks);
    });
    build.step([] { buildBall(); });
    build.step([looks] { buildOverlay(*looks); });
    // Comes last, after the steps that make the pools, tower, ball and overlay the rounds are
    // played with.
    build.step([looks] {
        GameObject* rounds = GameObject::create("Helix_GameController");
        auto* controller = rounds->addComponent<Helix_GameController>();
        // Hands over the shared materials themselves, not copies, so a colour set on one shows on
        // every floor segment drawn with it.
        controller->floorMat = looks->floor;
        controller->floorBrokenMat = looks->broken;
        controller->_floorColorList = floorColours();
    });
}
