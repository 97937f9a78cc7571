/*
 * Sets up the bridge scene as a list of steps handed to the load: first the paintings to work
 * through while it waits, then the camera with sky, clouds and light, then the balls and the box
 * pool, then the overlay, and last the object that holds the rules. The `box` and `scoreGetItem`
 * prefabs return functions that the two pools call to make each instance. Instances share static
 * meshes, the atlas picture and RollerArt's materials, so a change to one of those shows on all of
 * them.
 */
#include "game/scenes/RollerModeSceneBuilder.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/bridge/BoxItem.h"
#include "game/bridge/BoxItemPoolManager.h"
#include "game/bridge/CloudSeaScroll.h"
#include "game/bridge/GameRollerModeManager.h"
#include "game/bridge/ScoreGetItem.h"
#include "game/bridge/ScoreGetPoolManager.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/RollerArt.h"
#include "game/scenes/RollerModeScreenBuilder.h"
#include "game/scenes/SceneParts.h"
#include "game/bridge/UIRollerModeManager.h"
#include "engine/ui/UIPanel.h"

using namespace vt;

namespace {

constexpr int kBoxPreload = 6;
constexpr int kPopupPreload = 3;
constexpr int kPopupPanelDepth = 12;
// In world units, like the cap's thickness; `box` converts it, because the pillar hangs under an
// object that is itself scaled.
constexpr float kPillarHeight = 7.0f;
constexpr float kCapThickness = 0.1f;
constexpr const char* kPopupSprite = "RollerMode_ScoreGet";

using SceneParts::make;
using SceneParts::draw;

// One cube of side 1 serves the cap, the trim, the pillar and the mark. It is built on the first
// call, and each object gives it a size through its own local scale.
const std::shared_ptr<Mesh>& unitBox() {
    static std::shared_ptr<Mesh> mesh = MeshBuilder::box(Vec3{1.0f});
    return mesh;
}

// ---- camera, sky, light ----

void buildCamera() {
    GameObject* camera = make("Main Camera", nullptr, GameRollerModeManager::kCameraStart,
                              Vec3{GameRollerModeManager::kCameraPitch, 0.0f, 0.0f});
    camera->setTag("MainCamera");
    auto* c = camera->addComponent<Camera>();
    c->fieldOfView = 68.0f;
    c->nearClipPlane = 0.1f;
    c->farClipPlane = 120.0f;
    c->backgroundColor = Color::rgba(0.1f, 0.05f, 0.2f);
    // Takes the overlay's layer out of this camera's view, since UIRoot has a camera of its own.
    // It relies on the overlay's objects being on that layer, which `build` and `scoreGetItem` see
    // to.
    c->cullingMask &= ~(1u << UIRoot::kLayer);

    // The sky fills the view behind everything, wide enough for a landscape window.
    GameObject* sky = make("Sky", camera, Vec3{0.0f, 0.0f, 90.0f});
    auto skyMat = Material::unlit(Color::white(), RollerArt::sky(RollerArt::Painting::DuringLoad));
    // Drawn early and without writing depth, so the sky can't hide anything drawn after it. The
    // clouds sit 10 later in the queue because they are see-through and have to blend over the
    // finished sky.
    skyMat->renderQueue = render_queue::kBackground;
    skyMat->depthWrite = false;
    draw(sky, MeshBuilder::quad(260.0f, 110.0f), skyMat);

    // The sea of clouds far below the path, kept under the camera.
    GameObject* clouds = make("CloudSea", nullptr, Vec3{0.0f, -9.0f, 0.0f});
    clouds->transform().setLocalScale(Vec3{90.0f, 1.0f, 70.0f});
    auto cloudMat = Material::transparent(Color::white(), RollerArt::clouds(RollerArt::Painting::DuringLoad));
    cloudMat->cull = CullMode::Off;
    cloudMat->renderQueue = render_queue::kBackground + 10;
    draw(clouds, MeshBuilder::plane(1.0f, 1.0f), cloudMat);
    clouds->addComponent<CloudSeaScroll>();

    GameObject* sun = make("Directional Light", nullptr, Vec3{0.0f, 6.0f, -6.0f}, Vec3{48.0f, 28.0f, 0.0f});
    auto* light = sun->addComponent<Light>();
    light->color = Color::rgba(1.0f, 0.9f, 0.82f);
    light->intensity = 0.95f;
}

// ---- balls ----

GameObject* buildBall(const char* name, bool secondModel) {
    // Both balls are made at the same spot, the first box, but only the plain one gets the
    // "Player" tag, so a search by that tag can't return the banded one.
    GameObject* ball = make(name, nullptr, GameRollerModeManager::kFirstBox);
    if (!secondModel) ball->setTag("Player");
    static std::shared_ptr<Mesh> sphere = MeshBuilder::sphere(RollerModeSceneBuilder::kBallRadius, 22, 16);
    draw(ball, sphere, LaneArt::ballMaterial());
    if (secondModel) {
        // The package balls carry a raised band round their middle.
        GameObject* band = make("Band", ball, Vec3{0.0f, -0.015f, 0.0f});
        // With a ball radius of 0.12 the ring runs from 0.1176 to 0.1296: its inner edge is sunk
        // in the sphere so no gap shows, and its outer edge stands out by about 0.01.
        static std::shared_ptr<Mesh> ring = MeshBuilder::ringSector(360.0f, RollerModeSceneBuilder::kBallRadius * 0.98f,
                                                                    RollerModeSceneBuilder::kBallRadius * 1.08f, 0.03f, 24);
        draw(band, ring, Material::lit(Color::rgba(0.95f, 0.8f, 0.2f)));
    }
    auto* body = ball->addComponent<Rigidbody>();
    body->mass = 1.0f;
    body->drag = 0.1f;
    body->angularDrag = 0.5f;
    // The body doesn't fall by itself after creation; the ball stays where it is put until other
    // code moves it or turns gravity on.
    body->useGravity = false;
    auto* collider = ball->addComponent<SphereCollider>();
    // The same constant sizes the drawn sphere and places the cap in `box`, so the three have to
    // change together.
    collider->radius = RollerModeSceneBuilder::kBallRadius;
    return ball;
}

// ---- the pop-up's picture ----

void registerPopupSprite() {
    SpriteAtlas& atlas = UI::atlas();
    // The prefab calls this for every pop-up it makes, so this check keeps the picture from being
    // added again.
    if (atlas.contains(kPopupSprite)) return;
    atlas.add(kPopupSprite, 96, 56, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{4.0f, 4.0f, 88.0f, 48.0f}, 22.0f, Color::rgba(0.16f, 0.05f, 0.26f, 0.82f));
        c.strokeRoundedRect(Rect{4.0f, 4.0f, 88.0f, 48.0f}, 22.0f, 3.0f, RollerArt::kGold);
    });
}

}  // namespace

Prefab RollerModeSceneBuilder::box() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::create("Box", parent);
        // The container stands so the bar's height above it is the top of the cap, which lies just
        // under the ball; its z runs along (+1, 0, +1) and its -x along (-1, 0, +1).
        GameObject* container = make("Container", root, Vec3{0.0f, -BoxItem::kBridgeHeight - kBallRadius, 0.0f},
                                     Vec3{0.0f, 45.0f, 0.0f});
        // The centre lies half a thickness, 0.05, under the bridge's height, which puts the upper
        // face exactly at that height. The container is lowered by that height plus 0.12, so the
        // face ends up 0.12 below the root and touches a ball centred on it.
        GameObject* top = make("Top", container, Vec3{0.0f, BoxItem::kBridgeHeight - kCapThickness * 0.5f, 0.0f});
        top->transform().setLocalScale(Vec3{GameRollerModeManager::kDefaultBoxScale, kCapThickness,
                                            GameRollerModeManager::kDefaultBoxScale});
        draw(top, unitBox(), RollerArt::capMaterial());
        // Under the cap, and scaled with it: a gold band and the stone pillar down into the clouds.
        const float pillarUnits = kPillarHeight / kCapThickness;
        // Heights under `top` count in cap thicknesses, so the pillar's 7 units become 7 / 0.1 =
        // 70. The trim is 1.2 tall and centred at -1.1, so it spans -0.5, the cap's underside, to
        // -1.7.
        GameObject* trim = make("Trim", top, Vec3{0.0f, -0.5f - 0.6f, 0.0f});
        trim->transform().setLocalScale(Vec3{0.97f, 1.2f, 0.97f});
        draw(trim, unitBox(), RollerArt::trimMaterial());
        // Starts where the trim ends: the centre is -0.5 - 1.2 - 35 = -36.7, so it runs from -1.7
        // down to -71.7, with no gap between the two.
        GameObject* pillar = make("Pillar", top, Vec3{0.0f, -0.5f - 1.2f - pillarUnits * 0.5f, 0.0f});
        pillar->transform().setLocalScale(Vec3{0.9f, pillarUnits, 0.9f});
        draw(pillar, unitBox(), RollerArt::pillarMaterial());

        // A child of the container and not of the cap, so rescaling the cap leaves the mark's
        // length alone. Raising it by 0.004, half its 0.008 thickness, rests its underside on the
        // cap.
        GameObject* mark = make("TopCenterFlag", container, Vec3{0.0f, BoxItem::kBridgeHeight + 0.004f, 0.0f});
        mark->transform().setLocalScale(Vec3{0.16f, 0.008f, kCentreMarkLength});
        draw(mark, unitBox(), RollerArt::markMaterial());

        // Each mesh is made once for all boxes. A bar is one unit long from its own origin, so
        // scaling z sets its reach while the near end stays at the container's middle.
        static std::shared_ptr<Mesh> barMesh = RollerArt::bar(0.125f, 0.0f);
        static std::shared_ptr<Mesh> hintMesh = RollerArt::bar(0.12f, 0.2f);
        GameObject* bridge = make("Bridge", container, Vec3{0.0f, BoxItem::kBridgeHeight, 0.0f});
        draw(bridge, barMesh, RollerArt::bridgeMaterial());
        GameObject* hint = make("HintBridge", container, Vec3{0.0f, BoxItem::kBridgeHeight, 0.0f});
        draw(hint, hintMesh, RollerArt::hintMaterial());
        // Added last, when every named child is already in place under the root.
        root->addComponent<BoxItem>();
        return root;
    };
}

Prefab RollerModeSceneBuilder::scoreGetItem() {
    return [](GameObject* parent) {
        // Has to come before the sprite below, which refers to the picture by name.
        registerPopupSprite();
        GameObject* item = GameObject::create("ScoreGetItem", parent);
        // The layer is set here on both objects because a pop-up made after the overlay was built
        // misses the recursive call in `build`.
        item->setLayer(UIRoot::kLayer);
        auto* sprite = item->addComponent<UISprite>(kPopupSprite);
        sprite->setSize(Vec2{96.0f, 56.0f});
        sprite->setDepth(40);
        GameObject* score = GameObject::create("score", item);
        score->setLayer(UIRoot::kLayer);
        auto* label = score->addComponent<UILabel>("0", 30);
        label->setColor(RollerArt::kGold);
        label->setEffect(UILabelEffect::Outline, Color::rgba(0.2f, 0.05f, 0.2f, 0.9f), Vec2{1.5f, 1.5f});
        label->setDepth(41);
        item->addComponent<ScoreGetItem>();
        return item;
    };
}

void RollerModeSceneBuilder::build(SceneBuild& build) {
    // The sky, clouds and mist are painted a piece a frame while the load waits for its bar.
    for (auto& paint : RollerArt::paintingSteps()) build.whileWaiting(std::move(paint));
    build.step([] { buildCamera(); });
    build.step([] {
        buildBall("Ball", false);
        buildBall("BallPro", true);
        // The path: boxes stand at y = 0 of the pool, which stays at the world's origin.
        GameObject* pool = make("BoxPool", nullptr, Vec3{0.0f});
        // The template is in the pool before the manager is added to the same object.
        pool->addComponent<SpawnPool>("BoxPool")->addTemplate(PoolTemplate{"Box", box(), kBoxPreload});
        pool->addComponent<BoxItemPoolManager>();
    });
    build.step([] {
        UIRoot* root = UIRoot::create("UIRollerMode");
        // The whole window is the screen's: on a taller or wider one the mist covers it and the bars
        // keep to its edges.
        root->letterbox = false;
        root->camera()->gameObject().setName("Camera");
        RollerModeScreenBuilder::build(&root->gameObject());
        GameObject* popups = GameObject::create("ScoreGetPool", &root->gameObject());
        // Over the in-game bar and its mist, under every window.
        popups->addComponent<UIPanel>()->setDepth(kPopupPanelDepth);
        popups->addComponent<SpawnPool>("ScoreGetPool")
            ->addTemplate(PoolTemplate{ScoreGetPoolManager::kTemplateName, scoreGetItem(), kPopupPreload});
        popups->addComponent<ScoreGetPoolManager>();
        // Placed after the screen and the pop-up pool are built, so one call reaches them both;
        // anything added to the tree later must set its own layer.
        root->gameObject().setLayerRecursively(UIRoot::kLayer);
        root->gameObject().addComponent<UIRollerModeManager>();
    });
    build.step([] { GameObject::create("GameRollerModeManager")->addComponent<GameRollerModeManager>(); });
}
