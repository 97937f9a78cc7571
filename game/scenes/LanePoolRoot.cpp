/*
 * Builds the pool tree for the lane games and the recipes for what goes in it. A recipe is a
 * lambda that copies its settings and, when run with a parent, assembles one finished object.
 * Running the root recipe creates a holder for each manager, attaches a pool to it and registers
 * the recipes there under names equal to those the objects give themselves. Meshes are
 * function-local statics shared by the instances, while flame and burst materials are made per
 * instance. Balls start kinematic and flames switched off, so both wait for game code, whereas
 * bursts and pop-ups animate as soon as they are enabled.
 */
#include "game/scenes/LanePoolRoot.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/LoadingController.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/BallMoveController_GamePro.h"
#include "game/lane/BallPoolManager.h"
#include "game/lane/ExtraBalllPoolManager.h"
#include "game/lane/GuiDaoBallPoolManager.h"
#include "game/lane/ItemMoveController.h"
#include "game/lane/JinqiuEffectPoolManager.h"
#include "game/lane/OnFirePoolManager.h"
#include "game/lane/PerfectBonusPoolManager.h"
#include "game/lane/ScoreBonusPoolManager.h"
#include "game/lane/TicketsPoolManager.h"
#include "game/scenes/LaneArt.h"
#include "game/scenes/LaneLayout.h"

using namespace vt;

namespace {

// The ball's feel: a heavy, polished ball on a lacquered lane. Mass 1 makes a push of 250 to 475 N for
// one 0.02 s step a launch of 5 to 9.5 m/s, the same span the expert drag gives directly.
constexpr float kBallMass = 1.0f;
// This drag and the angular drag below also apply to the rail balls, so tuning them for the lane
// changes the run down the return rail too.
constexpr float kBallDrag = 0.05f;
constexpr float kBallAngularDrag = 0.3f;
constexpr PhysicsMaterial kBallSurface{0.2f, 0.1f};
// The Pro lane's ball: its few fixed pushes launch it up the longer, waxed lane about as far as the
// classic pushes launch the classic ball.
constexpr float kProBallMass = 1.03f;
// A rail ball only runs down the return rail.
constexpr float kRailBallMass = 0.3f;
constexpr float kRailBallSpin = 60.0f;  // free to roll as fast as the rail lets it
constexpr PhysicsMaterial kRailBallSurface{0.3f, 0.0f};

// The pool goes on before its manager, so it is already on the holder when the manager is
// attached. One name serves both the holder object and the pool.
template <class Manager>
GameObject* pool(GameObject* parent, const char* name) {
    GameObject* holder = GameObject::create(name, parent);
    holder->addComponent<SpawnPool>(name);
    holder->addComponent<Manager>();
    return holder;
}

// The holder must come from pool(), because the SpawnPool lookup is dereferenced without a check.
// A preload of 0 asks for no instances ahead of time.
void add(GameObject* holder, std::string name, Prefab prefab, int preload = 0) {
    holder->getComponent<SpawnPool>()->addTemplate(PoolTemplate{std::move(name), std::move(prefab), preload});
}

// Built on the first call and then shared by lane balls and rail balls alike, so an edit to the
// returned mesh would show on all of them.
std::shared_ptr<Mesh> ballMesh() {
    static std::shared_ptr<Mesh> mesh = MeshBuilder::sphere(LaneLayout::kBallRadius, 20, 14);
    return mesh;
}

// The flame around a ball during the fire streak: two additive shells flickering.
GameObject* fire(GameObject* ball) {
    GameObject* flame = GameObject::create("fire", ball);
    // The shell stays outside the ball through the whole flicker: at the smallest key, 0.95, its
    // radius is still 1.5 * 0.95 = 1.425 ball radii.
    static std::shared_ptr<Mesh> shell = MeshBuilder::sphere(LaneLayout::kBallRadius * 1.5f, 14, 10);
    auto mat = std::make_shared<Material>(Color::rgba(1.0f, 0.45f, 0.1f, 0.8f), Shading::Unlit, BlendMode::Additive);
    flame->addComponent<MeshRenderer>(shell, mat);
    auto* flicker = flame->addComponent<Animation>();
    AnimationClip clip("Flicker", AnimationWrap::Loop);
    // The first and last keys both hold scale 1, so the loop restarts after 0.24 s without a jump.
    clip.scaleKey(0.0f, Vec3{1.0f}).scaleKey(0.08f, Vec3{1.25f, 1.1f, 1.25f}).scaleKey(0.16f, Vec3{0.95f}).scaleKey(0.24f, Vec3{1.0f});
    flicker->addClip(std::move(clip));
    flicker->playOnEnable = "Flicker";
    // The flame stays off until game code activates it, and that activation starts the clip named
    // in playOnEnable. The two "Flicker" strings must therefore match.
    flame->setActive(false);
    return flame;
}

// A pop-up's badge: a rounded, outlined plate in the pop-up's colour.
void registerBadge(const std::string& name, Color color) {
    SpriteAtlas& atlas = UI::atlas();
    // The first drawing under a name stays. Running the root recipe again adds nothing, and a new
    // colour under an old name would not show.
    if (atlas.contains(name)) return;
    atlas.add(name, 210, 54, [color](SpriteCanvas& c) {
        // Leaves a margin of 3 on each side for the outline: 3 + 204 + 3 = 210 and 3 + 48 + 3 =
        // 54. The canvas has the same size as the sprite in popup(), so change both together.
        const Rect r{3.0f, 3.0f, 204.0f, 48.0f};
        c.fillRoundedRect(r, 20.0f, Color::rgba(0.05f, 0.02f, 0.1f, 0.85f));
        c.strokeRoundedRect(r, 20.0f, 4.0f, color);
    });
}

}  // namespace

namespace {

// A ball of the lane: the classic one, or the Pro lane's with its own controller and material.
Prefab laneBall(bool secondModel, bool pro) {
    // Both flags are captured by value because the lambda runs after laneBall() has returned.
    return [secondModel, pro](GameObject* parent) {
        const std::string name = std::string(secondModel ? "Ball_Package" : "Ball") + (pro ? "_Pro" : "");
        GameObject* ball = GameObject::create(name, parent);
        ball->setTag("Player");
        auto* mr = ball->addComponent<MeshRenderer>(ballMesh(), pro ? LaneArt::proBallMaterial() : LaneArt::ballMaterial());
        if (secondModel) {
            // The package balls carry a raised band round their middle.
            GameObject* band = GameObject::create("Band", ball);
            // The inner edge sits just under the ball's surface, so no gap shows, and the outer
            // edge stands 8% proud. The band has no collider, so the ball still rolls as a plain
            // sphere.
            static std::shared_ptr<Mesh> ring = MeshBuilder::ringSector(360.0f, LaneLayout::kBallRadius * 0.98f,
                                                                        LaneLayout::kBallRadius * 1.08f, 0.012f, 24);
            band->addComponent<MeshRenderer>(ring, Material::lit(Color::rgba(0.95f, 0.8f, 0.2f)));
            // The ring is 0.012 tall and rises from its own origin, so lowering it by half centres
            // it on the ball, from -0.006 to 0.006.
            band->transform().setLocalPosition(Vec3{0.0f, -0.006f, 0.0f});
        }
        (void)mr;
        auto* body = ball->addComponent<Rigidbody>();
        // Launch speed is push times step divided by mass: 250 N over 0.02 s gives 5 m/s at mass 1
        // but about 4.85 m/s at 1.03. Changing a mass therefore means retuning the pushes.
        body->mass = pro ? kProBallMass : kBallMass;
        body->drag = kBallDrag;
        body->angularDrag = kBallAngularDrag;
        // At 9.5 m/s a ball covers 0.19 m in one 0.02 s step, far more than the thickness of the
        // field's guides (0.016) or side glass (0.004). Checking just the end positions could let
        // it pass straight through them.
        body->collisionDetectionMode = CollisionDetectionMode::Continuous;
        // A kinematic body ignores gravity and forces, so a new ball stays where it is put. The
        // flag has to be cleared before a push can move it.
        body->isKinematic = true;
        auto* collider = ball->addComponent<SphereCollider>();
        collider->radius = LaneLayout::kBallRadius;
        collider->material = kBallSurface;
        auto* trail = ball->addComponent<TrailRenderer>();
        // The trail's length follows the speed: 0.22 s is about 1.1 m at 5 m/s and 2.1 m at 9.5
        // m/s.
        trail->time = 0.22f;
        trail->startWidth = LaneLayout::kBallRadius * 1.2f;
        trail->endWidth = 0.0f;
        trail->minVertexDistance = 0.04f;
        // front() needs at least one trail material in the list. The scene builder hands the same
        // list to GameController.
        trail->setMaterial(LaneArt::trailMaterials().front());
        fire(ball);
        // A ball gets exactly one of the two controllers, added last so that the body, collider,
        // trail and flame already exist when it is attached.
        if (pro) {
            ball->addComponent<BallMoveController_GamePro>();
        } else {
            ball->addComponent<BallMoveController>();
        }
        return ball;
    };
}

}  // namespace

Prefab LanePoolRoot::classicBall(bool secondModel) { return laneBall(secondModel, false); }

Prefab LanePoolRoot::proBall(bool secondModel) { return laneBall(secondModel, true); }

// Here secondModel changes just the object's name; mesh, material and physics are the same for
// both.
Prefab LanePoolRoot::railBall(bool secondModel) {
    return [secondModel](GameObject* parent) {
        GameObject* ball = GameObject::create(secondModel ? "RailBall_Package" : "RailBall", parent);
        ball->addComponent<MeshRenderer>(ballMesh(), LaneArt::proBallMaterial());
        // It rolls down the Pro lane's return rail to the stop, where it waits in view.
        auto* body = ball->addComponent<Rigidbody>();
        body->mass = kRailBallMass;
        body->drag = kBallDrag;
        body->angularDrag = kBallAngularDrag;
        body->maxAngularVelocity = kRailBallSpin;
        auto* collider = ball->addComponent<SphereCollider>();
        collider->radius = LaneLayout::kBallRadius;
        collider->material = kRailBallSurface;
        return ball;
    };
}

Prefab LanePoolRoot::holeBurst(int hole, bool pro) {
    return [hole, pro](GameObject* parent) {
        GameObject* burst = GameObject::create("JinqiuEffect_" + std::to_string(hole) + (pro ? "_Pro" : ""), parent);
        // Holes are numbered from 1, so hole 1 reads kHoles[0]. Passing 0 would read before the
        // start of the array.
        const float r = LaneLayout::kHoles[hole - 1].radius;
        static std::shared_ptr<Mesh> ring = MeshBuilder::ringSector(360.0f, 0.8f, 1.0f, 0.0f, 40);
        auto mat = std::make_shared<Material>(LaneArt::accent(0), Shading::Unlit, BlendMode::Additive);
        mat->cull = CullMode::Off;
        GameObject* wave = GameObject::create("Wave", burst);
        wave->addComponent<MeshRenderer>(ring, mat);
        auto* anim = wave->addComponent<Animation>();
        AnimationClip clip("Burst");
        // The ring's outer radius is 1, so the scale is the radius itself: the wave starts on the
        // hole's edge and spreads to 3.2 times that. A hole of radius 0.05 would give 0.05 growing
        // to 0.16.
        clip.scaleKey(0.0f, Vec3{r}).scaleKey(0.7f, Vec3{r * 3.2f});
        clip.alphaKey(0.0f, 1.0f).alphaKey(0.7f, 0.0f);
        anim->addClip(std::move(clip));
        anim->playOnEnable = "Burst";
        GameObject* flash = GameObject::create("Flash", burst);
        auto glow = Material::transparent(Color::rgba(1.0f, 0.95f, 0.7f, 1.0f), LaneArt::glowDisc());
        glow->blend = BlendMode::Additive;
        glow->cull = CullMode::Off;
        static std::shared_ptr<Mesh> disc = MeshBuilder::plane(1.0f, 1.0f);
        flash->addComponent<MeshRenderer>(disc, glow);
        auto* flashAnim = flash->addComponent<Animation>();
        AnimationClip pop("Pop");
        // This disc is 1 wide, so here the scale is a full width, not a radius. It starts at the
        // hole's diameter, jumps to 4.5 r within 0.15 s and then creeps to 5 r while fading,
        // ending together with the wave.
        pop.scaleKey(0.0f, Vec3{r * 2.0f}).scaleKey(0.15f, Vec3{r * 4.5f}).scaleKey(0.7f, Vec3{r * 5.0f});
        pop.alphaKey(0.0f, 1.0f).alphaKey(0.7f, 0.0f);
        flashAnim->addClip(std::move(pop));
        flashAnim->playOnEnable = "Pop";
        return burst;
    };
}

Prefab LanePoolRoot::popup(const char* name, const char* text, Color color, bool withCount) {
    // The texts are copied into strings because the lambda outlives this call and the caller's
    // pointers might not.
    const std::string templateName = name;
    const std::string caption = text;
    return [templateName, caption, color, withCount](GameObject* parent) {
        GameObject* item = GameObject::create(templateName, parent);
        // The lane's main camera masks this layer out, so each object of the pop-up is put on it
        // explicitly; a child left off it would appear in the 3D view.
        item->setLayer(UIRoot::kLayer);
        auto* sprite = item->addComponent<UISprite>();
        sprite->setSize(Vec2{210.0f, 54.0f});
        sprite->setDepth(50);
        GameObject* title = GameObject::create("Title", item);
        title->setLayer(UIRoot::kLayer);
        auto* label = title->addComponent<UILabel>(caption, 26);
        label->setColor(color);
        // One above the plate's depth of 50, so the text is drawn over the plate.
        label->setDepth(51);
        if (withCount) {
            // Moves the caption left to make room for the number at +70; the plate reaches from
            // -105 to 105.
            title->transform().setLocalPosition(Vec3{-30.0f, 0.0f, 0.0f});
            GameObject* count = GameObject::create("count", item);
            count->setLayer(UIRoot::kLayer);
            count->transform().setLocalPosition(Vec3{70.0f, 0.0f, 0.0f});
            auto* number = count->addComponent<UILabel>("0", 30);
            number->setColor(Color::white());
            number->setDepth(51);
        }
        item->addComponent<ItemMoveController>();
        // Rises and fades over its life; the manager takes it back when the delay is over.
        auto* anim = item->addComponent<Animation>();
        AnimationClip clip("Show");
        // Keys are absolute local positions, so a reused pop-up starts again at its holder's
        // origin instead of where its last rise ended. The height on screen comes from the holder,
        // not from the item.
        clip.relative = false;
        clip.positionKey(0.0f, Vec3{0.0f}).positionKey(1.0f, Vec3{0.0f, 40.0f, 0.0f});
        clip.scaleKey(0.0f, Vec3{0.6f}).scaleKey(0.12f, Vec3{1.15f}).scaleKey(0.25f, Vec3{1.0f});
        clip.alphaKey(0.0f, 1.0f).alphaKey(0.7f, 1.0f).alphaKey(1.0f, 0.0f);
        anim->addClip(std::move(clip));
        anim->playOnEnable = "Show";
        // Passes the clip's alpha to plate and caption so they fade together. Both captured
        // pointers belong to this same item.
        anim->alphaTarget = [sprite, label](float a) {
            sprite->setAlpha(a);
            label->setAlpha(a);
        };
        return item;
    };
}

Prefab LanePoolRoot::poolRoot() {
    return [](GameObject* parent) {
        GameObject* root = GameObject::create(std::string(LoadingController::kPoolRootName), parent);
        root->addComponent<AllSpawnPoolRoot>();

        GameObject* balls = pool<BallPoolManager>(root, "BallPool");
        // Just the classic ball is preloaded in this pool; the other three are registered with a
        // preload of 0.
        add(balls, "Ball", classicBall(false), kBallPreload);
        add(balls, "Ball_Package", classicBall(true));
        add(balls, "Ball_Pro", proBall(false));
        add(balls, "Ball_Package_Pro", proBall(true));

        GameObject* rail = pool<GuiDaoBallPoolManager>(root, "GuiDaoBallPool");
        add(rail, "RailBall", railBall(false));
        add(rail, "RailBall_Package", railBall(true));

        GameObject* bursts = pool<JinqiuEffectPoolManager>(root, "JinqiuEffectPool");
        for (int hole = 1; hole <= 5; ++hole) {
            add(bursts, "JinqiuEffect_" + std::to_string(hole), holeBurst(hole, false));
            add(bursts, "JinqiuEffect_" + std::to_string(hole) + "_Pro", holeBurst(hole, true));
        }

        // The pop-ups show over the middle of the lane, below the field and the scoreboard, each kind
        // at its own height so two at once do not cover each other.
        UIRoot* ui = UIRoot::create("PopupUIRoot", root);
        ui->setCameraDepth(20.0f);
        struct PopupKind {
            const char* pool;
            const char* name;
            const char* sprite;
            const char* text;
            Color color;
            bool count;
        };
        const PopupKind kinds[] = {
            {"ExtraBallPool", "ExtraBall", "InGame_Show_ExtraBall_E", "EXTRA BALL!", Color::rgba(0.4f, 1.0f, 0.5f), false},
            {"OnFirePool", "OnFire", "InGame_Show_OnFire_E", "ON FIRE!", Color::rgba(1.0f, 0.55f, 0.15f), false},
            {"ScoreBonusPool", "ScoreBonus", "InGame_Show_ScoreBonus_E", "SCORE BONUS!", Color::rgba(1.0f, 0.85f, 0.2f), false},
            {"TicketsPool", "Tickets", "InGame_Show_Ticket_E", "TICKETS +", Color::rgba(1.0f, 0.5f, 0.8f), true},
            {"PerfectBonusPool", "PerfectBonus", "InGame_Show_PerfectBonus_E", "PERFECT!", Color::rgba(0.5f, 0.9f, 1.0f), false},
        };
        // The rows land at -30, -86, -142, -198 and -254. A step of 56 leaves a gap of 2 between
        // plates 54 tall.
        float y = -30.0f;
        for (const PopupKind& kind : kinds) {
            registerBadge(kind.sprite, kind.color);
            GameObject* holder = nullptr;
            const std::string kindName = kind.name;
            // The manager is a template argument fixed at compile time, so the row's name has to
            // pick it here. A new kind needs its own branch, as any unmatched name gets the
            // PerfectBonus manager.
            if (kindName == "ExtraBall") holder = pool<ExtraBalllPoolManager>(&ui->gameObject(), kind.pool);
            else if (kindName == "OnFire") holder = pool<OnFirePoolManager>(&ui->gameObject(), kind.pool);
            else if (kindName == "ScoreBonus") holder = pool<ScoreBonusPoolManager>(&ui->gameObject(), kind.pool);
            else if (kindName == "Tickets") holder = pool<TicketsPoolManager>(&ui->gameObject(), kind.pool);
            else holder = pool<PerfectBonusPoolManager>(&ui->gameObject(), kind.pool);
            holder->setLayer(UIRoot::kLayer);
            holder->transform().setLocalPosition(Vec3{0.0f, y, 0.0f});
            add(holder, kind.name, popup(kind.name, kind.text, kind.color, kind.count), 1);
            y -= 56.0f;
        }
        // Marking the root keeps the whole tree under it through scene loads. Running this recipe
        // twice would therefore leave two full sets of pools alive.
        GameObject::dontDestroyOnLoad(root);
        return root;
    };
}
