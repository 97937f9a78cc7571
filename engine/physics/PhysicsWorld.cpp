/*
 * Keeps Bullet's world in line with the engine's colliders and rigidbodies and runs it. Joining
 * only marks things; sync() then settles which body each collider belongs to, picks up changed
 * fields, rebuilds the Bullet objects that need it and moves those whose transforms moved. A step
 * syncs, applies pending forces, steps Bullet, writes poses back and reports contacts; a ray cast
 * syncs first too. BodyState is the link: colliders and rigidbodies point to it, and so does each
 * Bullet object through its user pointer. Callbacks run last in a step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletDynamicsWorld.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeFactory.h"

namespace vt {
namespace {

// Collision groups by role: non-triggers collide when one of them moves by itself; a trigger
// reports non-triggers when one of the two belongs to a body (moving scenery counts as static).
constexpr int kDynamic = 1 << 0;
// Includes meshes below a kinematic Rigidbody, which are bodies of their own. Scenery that turned
// kinematic by being moved stays in kStatic.
constexpr int kKinematic = 1 << 1;
constexpr int kStatic = 1 << 2;
constexpr int kBodyTrigger = 1 << 3;
constexpr int kStaticTrigger = 1 << 4;

// The table is symmetric, as Bullet wants each group to be in the other's mask. kStatic and
// kStaticTrigger leave each other out, and no trigger lists another trigger. Group 0, used for
// placeholders, gets mask 0 and meets nothing.
int maskOf(int group) {
    switch (group) {
        case kDynamic: return kDynamic | kKinematic | kStatic | kBodyTrigger | kStaticTrigger;
        case kKinematic: return kDynamic | kBodyTrigger | kStaticTrigger;
        case kStatic: return kDynamic | kBodyTrigger;
        case kBodyTrigger: return kDynamic | kKinematic | kStatic;
        case kStaticTrigger: return kDynamic | kKinematic;
        default: return 0;
    }
}

// A body this slow for Bullet's deactivation time (2 s) falls asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Continuous collision: a body is swept once it moves further in one step than this share of its
// inner radius, with a sphere of this share of that radius (see the tunnelling tests).
constexpr float kCcdMotionShare = 1.0f;
constexpr float kCcdSweptShare = 1.0f;
// A kinematic move faster than this is a teleport (a reset, a pooled object placed anew), not a
// push: the body arrives without speed.
constexpr float kTeleportSpeed = 25.0f;         // m/s
constexpr float kTeleportAngularSpeed = 30.0f;  // rad/s
// Bullet takes a mass of 0 as immovable, so a dynamic body gets at least this much.
constexpr float kMinimumMass = 1e-7f;
// Ray casts are cut to this length, which gives even an infinite maxDistance a finite end point.
constexpr float kFarthestRay = 1e5f;
// A compound child whose place relative to its body moved less than this was only rounded.
constexpr float kChildTolerance = 1e-5f;

// Stands in for Bullet's own rule, which multiplies the two: 0.6 against 0.2 gives 0.4 here, not
// 0.12.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool nearlySame(const btTransform& a, const btTransform& b) {
    // Compares squared lengths for the origin and then for each row of the rotation, so a turn
    // counts as well as a shift.
    if ((a.getOrigin() - b.getOrigin()).length2() > kChildTolerance * kChildTolerance) return false;
    for (int r = 0; r < 3; ++r) {
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kChildTolerance * kChildTolerance) return false;
    }
    return true;
}

// About the body's origin, which is its centre of mass. Bullet would take a compound's bounding box
// for a box and forget how far its parts sit from the origin; here each part weighs by its volume
// and adds its distance (parallel axes).
btVector3 inertiaOf(btCollisionShape& shape, bool compound, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (!compound) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    auto& parts = static_cast<btCompoundShape&>(shape);
    std::vector<btScalar> volumes(static_cast<std::size_t>(parts.getNumChildShapes()));
    btScalar total = 0;
    // The weights are the volumes of the parts' bounding boxes, each in its own axes. Volumes 1
    // and 3 under a mass of 8 give parts of 2 and 6.
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        btVector3 lo;
        btVector3 hi;
        parts.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The floor keeps total above zero for parts without extent, as the mass is divided by it
        // below.
        volumes[static_cast<std::size_t>(i)] = btMax(size.x() * size.y() * size.z(), btScalar(1e-12));
        total += volumes[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        const btScalar m = mass * volumes[static_cast<std::size_t>(i)] / total;
        btVector3 own(0, 0, 0);
        parts.getChildShape(i)->calculateLocalInertia(m, own);
        const btVector3 d = parts.getChildTransform(i).getOrigin();
        // A part of mass 2 at (2, 0, 0) adds 2 × 4 = 8 about y and about z, and nothing about x.
        inertia += own + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
}

bool belongsTo(const Collider& collider, const GameObject& object) {
    return &collider.gameObject() == &object || collider.gameObject().isChildOf(&object);
}

// Every trigger a swept sphere passes through.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    explicit TriggerSweep(const BodyState& mover) : mover_(mover) {}
    // Takes the place of Bullet's group test. A trigger owned by the mover's own Rigidbody is left
    // out, since it travels with the mover.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* state = static_cast<const BodyState*>(object->getUserPointer());
        return state && state->trigger && state->inWorld && (maskOf(state->group) & kDynamic) &&
               (!state->ownerBody || state->ownerBody != mover_.rigidbody);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const auto* state = static_cast<const BodyState*>(result.m_hitCollisionObject->getUserPointer());
        // One object can report more than one hit, and the trigger should count once.
        if (std::find(hits.begin(), hits.end(), state) == hits.end()) hits.push_back(state);
        return m_closestHitFraction;  // keep going: every trigger on the way counts
    }
    const BodyState& mover_;
    std::vector<const BodyState*> hits;
};

// Keeps the nearest collider that passes the layer mask and the choice about triggers. Bullet asks
// needsCollision() once per object before the exact test, and calls addSingleResult() for the
// hits.
struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, std::uint32_t layers, bool withTriggers)
        : ClosestRayResultCallback(from, to), layerMask(layers), triggers(withTriggers) {}

    // Bit n of the mask stands for layer n, so layer 3 passes when the bit of value 8 is set. A
    // null collider is refused.
    bool accepts(const Collider* c) const { return c && ((layerMask >> c->gameObject().layer()) & 1u); }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* state = static_cast<const BodyState*>(object->getUserPointer());
        if (!state || state->placeholder || (state->trigger && !triggers)) return false;
        // The children of a compound can be on different layers, so it is let through here and
        // judged by the child that was hit.
        return state->compound || accepts(state->colliderFor(0));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* state = static_cast<const BodyState*>(result.m_collisionObject->getUserPointer());
        // For a compound, Bullet puts the index of the child into m_triangleIndex.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = state->colliderFor(child);
        // Returning the fraction unchanged ignores this hit, so a collider behind it can still be
        // found.
        if (!accepts(c)) return m_closestHitFraction;
        // Bullet passes on only hits that are no farther than the closest so far, so the last
        // collider kept is the nearest.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    bool triggers;
    Collider* collider = nullptr;
};

}  // namespace

// A body takes one of two forms. One belongs to a Rigidbody and holds its convex, solid colliders;
// the other is standalone and holds a single collider, with ownerBody set if that lies under a
// Rigidbody. The unique_ptrs let a BodyState keep its address while the list changes, which
// Collider::body_, Rigidbody::state_ and Bullet's user pointers rely on.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : self(owner) {
        world.setGravity(toBt(gravity));
        world.setForceUpdateAllAabbs(false);
        // The combine callbacks are globals of Bullet, not settings of one world, so the previous
        // ones are kept for the destructor to put back.
        previousFriction = gCalculateCombinedFrictionCallback;
        previousRestitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &averageFriction;
        gCalculateCombinedRestitutionCallback = &averageRestitution;
    }
    ~Impl() {
        // Colliders may outlive the world. With world_ null, their destructor and OnDisable() no
        // longer call into it.
        for (Collider* c : colliders) {
            c->world_ = nullptr;
            c->body_ = nullptr;
            c->session_ = 0;
        }
        for (Rigidbody* rb : rigidbodies) {
            rb->world_ = nullptr;
            rb->state_ = nullptr;
        }
        for (auto& s : bodies) {
            // Bullet's world holds plain pointers, so the bodies are taken out of it before they
            // are freed.
            if (s->inWorld) world.removeRigidBody(s->body.get());
        }
        bodies.clear();
        gCalculateCombinedFrictionCallback = previousFriction;
        gCalculateCombinedRestitutionCallback = previousRestitution;
    }

    // ---------------------------------------------------------------- bodies

    BodyState& newBody() {
        // Makes the record only. The Bullet object follows in rebuildDirty(), once the colliders
        // have found their bodies, so a body with five colliders is built once and not five times.
        auto owned = std::make_unique<BodyState>();
        owned->index = bodies.size();
        BodyState& s = *owned;
        bodies.push_back(std::move(owned));
        markDirty(s);
        return s;
    }

    void leaveWorld(BodyState& s) {
        if (!s.inWorld) return;
        world.removeRigidBody(s.body.get());
        s.inWorld = false;
        // Counts only triggers that are in the world; rebuild() and makeKinematic() count the body
        // again when they put it back.
        if (s.trigger) --triggerBodies;
    }

    void destroyBody(BodyState& s) {
        leaveWorld(s);
        // The dirty list holds plain pointers, so the body has to leave it before it is freed.
        if (s.listedDirty) dirty.erase(std::find(dirty.begin(), dirty.end(), &s));
        const std::size_t i = s.index;
        // The last body takes the freed slot and gets its index: removing 1 out of 0 to 4 moves
        // body 4 to slot 1. If the body is the last one itself, the swap changes nothing. The
        // reference s is dead after pop_back().
        bodies[i].swap(bodies.back());
        bodies[i]->index = i;
        bodies.pop_back();
    }

    void markDirty(BodyState& s) {
        s.dirty = true;
        // A body is listed once at most, since destroyBody() erases a single entry.
        if (!s.listedDirty) {
            s.listedDirty = true;
            dirty.push_back(&s);
        }
    }

    btTransform poseOf(const BodyState& s) const {
        const Transform& t = *s.transform;
        const Quat q = t.rotation();
        Vec3 p = t.position();
        // A standalone body has its origin at the collider's centre: a center of (0, 1, 0) at
        // scale 2 puts it two units along the object's own y axis.
        if (s.standalone) p += q * s.offset;
        return toBt(p, q);
    }

    // The centre is scaled before it is turned, because the scale applies along the object's own
    // axes.
    static btTransform colliderPose(const Collider& c, const ColliderShape& desc, Vec3 scale) {
        const Transform& t = c.transform();
        const Quat q = t.rotation();
        return toBt(t.position() + q * (desc.center * scale), q);
    }

    int groupOf(const BodyState& s) const {
        // Asked first, because a placeholder belongs to a Rigidbody and would otherwise be given a
        // group that touches things. The last line goes by ownerBody and not by kind, so moved
        // scenery keeps its group when it is rebuilt.
        if (s.placeholder) return 0;
        if (s.trigger) return s.ownerBody ? kBodyTrigger : kStaticTrigger;
        if (s.rigidbody) return s.kind == BodyKind::Dynamic ? kDynamic : kKinematic;
        return s.ownerBody ? kKinematic : kStatic;
    }

    void applyContinuous(BodyState& s) {
        // With an inner radius of 0.25 the body is swept once it moves more than 0.25 m in a step,
        // which is 12.5 m/s at a step of 0.02 s. A threshold of 0 turns the sweep off.
        const bool on = s.rigidbody && s.rigidbody->collisionDetectionMode == CollisionDetectionMode::Continuous &&
                        s.kind == BodyKind::Dynamic && s.innerRadius > 0.0f;
        // Records what was asked for, not the outcome. A body without colliders has no inner
        // radius, so `on` is false; comparing with that would make pollRigidbody() apply the
        // setting again each step.
        s.appliedContinuous = s.rigidbody && s.rigidbody->collisionDetectionMode == CollisionDetectionMode::Continuous;
        s.ccdThreshold = on ? s.innerRadius * kCcdMotionShare : 0.0f;
        s.body->setCcdMotionThreshold(s.ccdThreshold);
        s.body->setCcdSweptSphereRadius(on ? s.innerRadius * kCcdSweptShare : 0.0f);
    }

    // Builds (or builds again) the Bullet object from its colliders and settings.
    void rebuild(BodyState& s) {
        s.dirty = false;
        // Out of the world first and added again at the end: Bullet sorts a body by its flags and
        // group when it is added, and drops its old contacts when it is removed.
        leaveWorld(s);
        Rigidbody* rb = s.rigidbody;
        const Transform& t = *s.transform;
        const Vec3 scale = t.lossyScale();
        const BodyKind previousKind = s.kind;
        const bool fresh = !s.body;
        if (rb) s.kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;

        // 1. the shape
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::vector<BodyState::Child> children;
        std::shared_ptr<const CollisionMesh> mesh;
        s.compound = false;
        s.placeholder = false;
        s.innerRadius = 0.0f;
        s.offset = Vec3{0.0f};
        if (s.standalone) {
            Collider& c = *s.standalone;
            const ColliderShape desc = c.describeShape();
            // Recorded before the early return, so pollCollider() sees no change and the same bad
            // mesh is not tried again each step.
            c.appliedShape_ = desc;
            BuiltShape built = ShapeFactory::build(desc, scale);
            if (!built.shape) return;  // a bad mesh, logged where it was made: it stays out of the world
            if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&c)) mesh = meshCollider->mesh;
            shape = std::move(built.shape);
            s.innerRadius = built.innerRadius;
            s.offset = desc.center * scale;
        } else if (s.colliders.empty()) {
            // Moves under gravity and forces like any body, touching nothing.
            shape = std::make_unique<btSphereShape>(btScalar(0.5));
            s.placeholder = true;
        } else {
            const ColliderShape first = s.colliders.front()->describeShape();
            // A lone collider centred on the body's own object shares its origin and rotation, so
            // it needs no compound.
            const bool single = s.colliders.size() == 1 && &s.colliders.front()->gameObject() == &rb->gameObject() &&
                                first.center == Vec3{0.0f};
            if (single) {
                s.colliders.front()->appliedShape_ = first;
                BuiltShape built = ShapeFactory::build(first, scale);
                shape = std::move(built.shape);
                s.innerRadius = built.innerRadius;
            } else {
                auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.colliders.size()));
                // The body's pose without its scale; each child brings its own world scale into
                // its shape.
                const btTransform toBody = toBt(t.position(), t.rotation()).inverse();
                // Starts above any real radius, so the smallest child decides how soon the body is
                // swept.
                s.innerRadius = 1e30f;
                for (Collider* c : s.colliders) {
                    const ColliderShape desc = c->describeShape();
                    c->appliedShape_ = desc;
                    const Vec3 childScale = c->transform().lossyScale();
                    BuiltShape built = ShapeFactory::build(desc, childScale);
                    const btTransform local = toBody * colliderPose(*c, desc, childScale);
                    compound->addChildShape(local, built.shape.get());
                    // Same order as s.colliders: followChildren() pairs the two lists by index.
                    children.push_back({c->transform().worldVersion(), childScale, local});
                    s.innerRadius = std::min(s.innerRadius, built.innerRadius);
                    childShapes.push_back(std::move(built.shape));
                }
                shape = std::move(compound);
                s.compound = true;
            }
        }

        // 2. mass and the Bullet object
        const bool dynamic = s.kind == BodyKind::Dynamic;
        const float mass = dynamic ? std::max(rb->mass, kMinimumMass) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) inertia = inertiaOf(*shape, s.compound, mass);
        if (fresh) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
            s.body = std::make_unique<btRigidBody>(info);
            s.body->setUserPointer(&s);
        } else {
            // Bullet gets the new shape before the moves below free the old one.
            s.body->setCollisionShape(shape.get());
            s.body->setMassProps(mass, inertia);
        }
        s.shape = std::move(shape);
        s.childShapes = std::move(childShapes);
        s.children = std::move(children);
        // Keeps alive the triangles that Bullet's shape points into, even after the collider was
        // given another mesh. While it is held, a new mesh cannot have the same address and pass
        // for unchanged in pollCollider().
        s.mesh = std::move(mesh);
        s.scale = scale;
        btRigidBody& body = *s.body;

        // Bullet marks a body without mass as static, which does not fit a kinematic one, so the
        // marks are cleared and set again from the kind.
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (s.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (s.kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        // Gravity is set per body (the gravity switch); no gyroscopic term, like the engines the game knows.
        body.setFlags(BT_DISABLE_WORLD_GRAVITY);
        body.setDamping(0, 0);
        body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);

        // 3. the Rigidbody's settings
        if (rb) {
            s.appliedMass = mass;
            s.appliedKinematic = rb->isKinematic;
            s.appliedGravity = rb->useGravity;
            s.appliedConstraints = static_cast<std::uint8_t>(rb->constraints);
            body.setLinearFactor(toBt(rb->linearFactor()));
            body.setAngularFactor(toBt(rb->angularFactor()));
        }
        // Comes after the mass, because Bullet stores gravity as a force, mass times acceleration.
        body.setGravity(toBt(dynamic && rb->useGravity ? gravity : Vec3{0.0f}));
        body.updateInertiaTensor();
        applyContinuous(s);
        // Bullet has one friction and one restitution per object, so the first collider speaks for
        // a body with several.
        const PhysicsMaterial material = s.colliders.empty() ? PhysicsMaterial{} : s.colliders.front()->material;
        if (!s.colliders.empty()) s.colliders.front()->appliedMaterial_ = material;
        body.setFriction(material.friction);
        body.setRestitution(material.bounciness);

        // 4. where it is and how it moves
        const btTransform pose = poseOf(s);
        body.setWorldTransform(pose);
        // With both poses equal, Bullet derives no speed for a kinematic body from its being built
        // here.
        body.setInterpolationWorldTransform(pose);
        // Otherwise the follow() later in the same sync would take this pose for a new move.
        s.seenVersion = t.worldVersion();
        if (!dynamic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else if (fresh || previousKind != BodyKind::Dynamic) {
            // Velocities held by the Rigidbody go to Bullet when it takes over the motion: at the
            // first build, or when a kinematic body turns dynamic. They are then cleared, so they
            // are not applied twice. A body that was dynamic before the rebuild skips this and
            // keeps the velocity Bullet has for it.
            body.setLinearVelocity(toBt(rb->velocity_));
            body.setAngularVelocity(toBt(rb->angularVelocity_));
            body.applyTorqueImpulse(toBt(rb->pendingTorqueImpulse_));
            rb->velocity_ = rb->angularVelocity_ = rb->pendingTorqueImpulse_ = Vec3{0.0f};
        }
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());

        // 5. into the world
        s.group = groupOf(s);
        s.mask = maskOf(s.group);
        world.addRigidBody(&body, s.group, s.mask);
        s.inWorld = true;
        if (s.trigger) ++triggerBodies;
        if (s.moves()) body.activate(true);
        // A trigger or mesh below a Rigidbody has a Bullet object of its own and must not meet the
        // body it belongs to.
        if (s.standalone && s.ownerBody && s.ownerBody->state_ && s.ownerBody->state_->body) {
            body.setIgnoreCollisionCheck(s.ownerBody->state_->body.get(), true);
        }
    }

    void rebuildDirty() {
        // A rebuild never lists more.
        for (BodyState* s : dirty) {
            s->listedDirty = false;
            if (s->dirty) rebuild(*s);
        }
        dirty.clear();
    }

    // Static scenery that game code moves is kinematic from then on, so it pushes what it meets.
    void makeKinematic(BodyState& s) {
        // Taken out and added again because Bullet enters a body in its non-static list only on
        // adding. Group and mask stay as they were, so the scenery still meets the same kinds of
        // body.
        leaveWorld(s);
        btRigidBody& body = *s.body;
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        s.kind = BodyKind::Kinematic;
        world.addRigidBody(&body, s.group, s.mask);
        s.inWorld = true;
        if (s.trigger) ++triggerBodies;
    }

    // Game code moved the transform: the body goes with it.
    void follow(BodyState& s) {
        // A bad mesh may have no Bullet object at all, so s.body must not be used before this
        // test.
        if (!s.inWorld) return;
        // Looked at before the body's own version, as a child can move while the body's object
        // stays still.
        if (s.compound && followChildren(s)) return;
        const std::uint64_t version = s.transform->worldVersion();
        if (version == s.seenVersion) return;
        s.seenVersion = version;
        // A compound is left out here because followChildren() compares the scale of each child.
        if (!s.compound && s.transform->lossyScale() != s.scale) {
            rebuild(s);
            return;
        }
        btRigidBody& body = *s.body;
        const btTransform pose = poseOf(s);
        if (s.kind == BodyKind::Static) makeKinematic(s);
        if (s.kind == BodyKind::Kinematic) {
            // Bullet gives the body the speed from its last stepped place to this one.
            const btTransform& from = body.getInterpolationWorldTransform();
            // At a step of 0.02 s the limits are 0.5 m and 0.6 rad. A platform moved by 0.4 m
            // pushes at 20 m/s; one moved by 3 m just appears in its new place.
            const btScalar distance = (pose.getOrigin() - from.getOrigin()).length();
            const btScalar angle = pose.getRotation().angleShortestPath(from.getRotation());
            if (distance > kTeleportSpeed * stepSeconds || angle > kTeleportAngularSpeed * stepSeconds) {
                body.setInterpolationWorldTransform(pose);
            }
            body.setWorldTransform(pose);
        } else {
            // A dynamic body jumps to the new place and keeps its velocity.
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        // Forced, since Bullet otherwise ignores the call for a kinematic body. The bounding box
        // is then refreshed at once, so a ray cast finds the body in its new place.
        body.activate(true);
        world.updateSingleAabb(&body);
    }

    // Colliders of a compound body moved relative to it. True when the body was rebuilt.
    bool followChildren(BodyState& s) {
        bool moved = false;
        for (std::size_t i = 0; i < s.colliders.size(); ++i) {
            const Collider& c = *s.colliders[i];
            BodyState::Child& child = s.children[i];
            // A moving body carries its children along, so their versions change although they
            // have not moved relative to it. Only rounding is then left between the two poses, and
            // nearlySame() spares the compound an update.
            const std::uint64_t version = c.transform().worldVersion();
            if (version == child.seenVersion) continue;
            child.seenVersion = version;
            const Vec3 childScale = c.transform().lossyScale();
            if (childScale != child.scale) {
                // A new scale changes the child's shape, not just its place. The rebuild reads all
                // children again, so the rest of the loop can be dropped.
                rebuild(s);
                return true;
            }
            const btTransform local = poseOfBody(s).inverse() * colliderPose(c, c.appliedShape_, childScale);
            if (nearlySame(local, child.local)) continue;
            child.local = local;
            static_cast<btCompoundShape*>(s.shape.get())->updateChildTransform(static_cast<int>(i), local, true);
            moved = true;
        }
        if (moved) world.updateSingleAabb(s.body.get());
        return false;
    }

    btTransform poseOfBody(const BodyState& s) const {
        const Transform& t = *s.transform;
        return toBt(t.position(), t.rotation());
    }

    // ---------------------------------------------------------------- placement of colliders

    Rigidbody* bodyAbove(const Collider& c) const {
        // The nearest Rigidbody wins, from the collider's own object upward. One that is not in
        // this world is passed over, so the collider goes to the next one above or becomes
        // scenery.
        for (GameObject* o = &c.gameObject(); o; o = o->parent()) {
            Rigidbody* rb = o->getComponent<Rigidbody>();
            if (rb && rb->world_ == &self) return rb;
        }
        return nullptr;
    }

    void detach(Collider& c) {
        BodyState* s = c.body_;
        if (!s) return;
        c.body_ = nullptr;
        // A standalone body exists for this collider alone and goes with it. A shared body stays
        // and is rebuilt without the collider.
        if (s->standalone == &c) {
            destroyBody(*s);
            return;
        }
        s->colliders.erase(std::find(s->colliders.begin(), s->colliders.end(), &c));
        markDirty(*s);
    }

    // Chooses one of three outcomes: attached to the Rigidbody's body (convex and solid), alone
    // with a body of its own (triggers, scenery, meshes below a kinematic Rigidbody), or nothing
    // (a solid mesh below a dynamic one). A collider that already has what it needs is left as it
    // is, so asking again costs little and keeps its contacts.
    void place(Collider& c) {
        c.needsPlacement_ = false;
        Rigidbody* rb = bodyAbove(c);
        const bool trigger = c.isTrigger;
        const bool convex = ShapeFactory::convex(c.describeShape());
        c.appliedTrigger_ = trigger;
        c.rigidbody_ = rb;

        enum class Want { Nothing, Attached, Alone };
        Want want = Want::Alone;
        BodyKind kind = BodyKind::Static;
        if (trigger) {
            kind = rb ? BodyKind::Kinematic : BodyKind::Static;
        } else if (rb && convex) {
            want = Want::Attached;
        } else if (rb && rb->isKinematic) {
            kind = BodyKind::Kinematic;
        } else if (rb) {
            want = Want::Nothing;
            if (!c.excluded_) {
                Log::errorf("MeshCollider on \"%s\" is part of a moving Rigidbody; a mesh only collides as "
                            "static or kinematic scenery, so it is left out",
                            c.gameObject().name().c_str());
            }
        }
        // Stays set while the collider is left out, so the message above is not repeated.
        c.excluded_ = want == Want::Nothing;

        const BodyState* at = c.body_;
        bool same = false;
        switch (want) {
            case Want::Nothing: same = !at; break;
            case Want::Attached: same = at && at->rigidbody == rb; break;
            case Want::Alone:
                // Scenery that makeKinematic() changed still counts as static here. Otherwise a
                // new placement would replace its body and it would start over as static.
                same = at && at->standalone == &c && at->ownerBody == rb && at->trigger == trigger &&
                       (at->kind == kind || (kind == BodyKind::Static && at->kind == BodyKind::Kinematic));
                break;
        }
        if (same) return;
        detach(c);
        if (want == Want::Attached) {
            BodyState& s = *rb->state_;
            s.colliders.push_back(&c);
            c.body_ = &s;
            markDirty(s);
        } else if (want == Want::Alone) {
            BodyState& s = newBody();
            s.standalone = &c;
            s.ownerBody = rb;
            s.kind = kind;
            s.trigger = trigger;
            s.transform = &c.transform();
            s.colliders.push_back(&c);
            c.body_ = &s;
        }
    }

    void resolvePlacements() {
        placementDirty = false;
        // States for the rigidbodies come first: place() attaches colliders to them, and in the
        // dirty list a new owner then stands before the standalone bodies that have to ignore it.
        for (Rigidbody* rb : rigidbodies) {
            if (rb->state_) continue;
            BodyState& s = newBody();
            s.rigidbody = rb;
            s.transform = &rb->transform();
            s.kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
            rb->state_ = &s;
        }
        for (Collider* c : colliders) {
            if (c->needsPlacement_) place(*c);
        }
    }

    void replaceCollidersOf(const Rigidbody& rb) {
        for (Collider* c : colliders) {
            // Takes the colliders the Rigidbody has and those it may gain. Marking too many does
            // no harm, as place() leaves alone what is already right.
            if (c->rigidbody_ == &rb || belongsTo(*c, rb.gameObject())) {
                c->needsPlacement_ = true;
                placementDirty = true;
            }
        }
    }

    // ---------------------------------------------------------------- each step

    void pollRigidbody(Rigidbody& rb) {
        BodyState* s = rb.state_;
        // Before the first build nothing has been applied that could be compared; rebuild() reads
        // the settings itself.
        if (!s || !s->inWorld) return;
        if (rb.isKinematic != s->appliedKinematic) {
            s->appliedKinematic = rb.isKinematic;
            markDirty(*s);
            replaceCollidersOf(rb);  // its triggers and meshes change kind with it
            return;
        }
        if (s->kind != BodyKind::Dynamic) return;
        btRigidBody& body = *s->body;
        // Clamped before it is compared, so a mass of 0 does not look like a change on each step.
        const float mass = std::max(rb.mass, kMinimumMass);
        if (mass != s->appliedMass) {
            const btVector3 inertia = inertiaOf(*s->shape, s->compound, mass);
            body.setMassProps(mass, inertia);
            body.updateInertiaTensor();
            s->appliedMass = mass;
        }
        if (rb.useGravity != s->appliedGravity) {
            s->appliedGravity = rb.useGravity;
            body.setGravity(toBt(rb.useGravity ? gravity : Vec3{0.0f}));
            // A sleeping body has to wake, or it would hang where it is after gravity is switched
            // on.
            body.activate(true);
        }
        if (static_cast<std::uint8_t>(rb.constraints) != s->appliedConstraints) {
            s->appliedConstraints = static_cast<std::uint8_t>(rb.constraints);
            const btVector3 linear = toBt(rb.linearFactor());
            const btVector3 angular = toBt(rb.angularFactor());
            body.setLinearFactor(linear);
            body.setAngularFactor(angular);
            // The factors only filter later changes of velocity, so the present one is cut as
            // well: freezing x turns (3, 1, 0) into (0, 1, 0).
            body.setLinearVelocity(body.getLinearVelocity() * linear);
            body.setAngularVelocity(body.getAngularVelocity() * angular);
        }
        const bool continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous;
        if (continuous != s->appliedContinuous) applyContinuous(*s);
    }

    void pollCollider(Collider& c) {
        if (c.isTrigger != c.appliedTrigger_) {
            c.needsPlacement_ = true;
            placementDirty = true;
        }
        BodyState* s = c.body_;
        if (!s) return;
        // Comparing whole descriptions catches a change to any field of the shape, which is why
        // those fields need no setters.
        if (!(c.describeShape() == c.appliedShape_)) markDirty(*s);
        if (!(c.material == c.appliedMaterial_)) {
            c.appliedMaterial_ = c.material;
            // Only the first collider's material is in use, as in rebuild(); for the others the
            // change is just noted.
            if (s->body && s->colliders.front() == &c) {
                s->body->setFriction(c.material.friction);
                s->body->setRestitution(c.material.bounciness);
            }
        }
    }

    // The order counts. Placement comes first so that polling finds the new bodies. Polling may
    // find a changed trigger or kinematic flag, hence the second placement. Then each changed body
    // is rebuilt once. The moves come last, as they need finished Bullet objects and child lists
    // that match the colliders.
    void sync() {
        if (placementDirty) resolvePlacements();
        for (Rigidbody* rb : rigidbodies) pollRigidbody(*rb);
        for (Collider* c : colliders) pollCollider(*c);
        if (placementDirty) resolvePlacements();
        rebuildDirty();
        for (auto& s : bodies) follow(*s);
    }

    void applyPending(Rigidbody& rb) {
        BodyState* s = rb.state_;
        if (s && s->inWorld && s->kind == BodyKind::Dynamic) {
            btRigidBody& body = *s->body;
            // A drag of 5 at a step of 0.02 s keeps 1 / 1.1 of the velocity, about 0.91, and
            // however large the drag, it cannot reverse the motion. predictUnconstraintMotion()
            // applies these factors and the cap on spin within the step.
            s->linearKeep = 1.0f / (1.0f + std::max(0.0f, rb.drag) * stepSeconds);
            s->angularKeep = 1.0f / (1.0f + std::max(0.0f, rb.angularDrag) * stepSeconds);
            s->maxAngularVelocity = std::max(0.0f, rb.maxAngularVelocity);
            const Vec3 zero{0.0f};
            bool pushed = false;
            if (rb.pendingForce_ != zero) {
                body.applyCentralForce(toBt(rb.pendingForce_));
                pushed = true;
            }
            // Torques turn into spin here, before the step, so the cap on spin applies to them.
            if (rb.pendingTorque_ != zero || rb.pendingAngularAcceleration_ != zero) {
                // Torque passes through the inverse inertia; angular acceleration does not, so it
                // turns light and heavy bodies alike. The angular factor keeps frozen axes still.
                const btVector3 spin = body.getInvInertiaTensorWorld() * toBt(rb.pendingTorque_ * stepSeconds) +
                                       toBt(rb.pendingAngularAcceleration_ * stepSeconds);
                body.setAngularVelocity(body.getAngularVelocity() + spin * body.getAngularFactor());
                pushed = true;
            }
            if (pushed) body.activate(true);
            // Comes after the push, so a request to sleep wins over a force given in the same
            // step.
            if (rb.sleepRequested_) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.forceActivationState(ISLAND_SLEEPING);
            }
        }
        // Cleared for kinematic bodies too, so that pushes do not pile up and go off together once
        // the body turns dynamic.
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3{0.0f};
        rb.sleepRequested_ = false;
    }

    void writeBack() {
        btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i) {
            const btRigidBody* body = moving[i];
            // A sleeping body has not moved, and a kinematic one takes its pose from the
            // transform, not the other way round.
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            auto* s = static_cast<BodyState*>(body->getUserPointer());
            const btTransform& x = body->getWorldTransform();
            Transform& t = *s->transform;
            t.setPositionAndRotation(toVec3(x.getOrigin()), toQuat(x.getRotation()));
            // Without this, follow() would take our own write for a move by game code and wake the
            // body each time, so it could not fall asleep.
            s->seenVersion = t.worldVersion();
        }
    }

    void noteStepStarts() {
        btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i) {
            auto* s = static_cast<BodyState*>(moving[i]->getUserPointer());
            // Only bodies that may be swept need their starting point, from which findCrossings()
            // sweeps.
            if (s->ccdThreshold > 0.0f) s->stepStart = moving[i]->getWorldTransform().getOrigin();
        }
    }

    // A fast ball can cross a thin trigger between two steps without overlapping it at either: sweep
    // the balls that moved far enough to be swept for walls.
    void findCrossings() {
        btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
        for (int i = 0; i < moving.size(); ++i) {
            const btRigidBody* body = moving[i];
            const auto* s = static_cast<const BodyState*>(body->getUserPointer());
            if (s->ccdThreshold <= 0.0f || s->kind != BodyKind::Dynamic || !body->isActive()) continue;
            const btVector3 end = body->getWorldTransform().getOrigin();
            // With a threshold of 0.25 a move of 0.2 is skipped (0.04 against 0.0625) and a move
            // of 0.5 is swept.
            if ((end - s->stepStart).length2() <= s->ccdThreshold * s->ccdThreshold) continue;
            btSphereShape probe(s->innerRadius);
            TriggerSweep sweep(*s);
            world.convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), s->stepStart),
                                  btTransform(btQuaternion::getIdentity(), end), sweep);
            Collider* mover = s->colliderFor(0);
            if (!mover) continue;
            // Triggers are given standalone bodies by place(), so each hit has a collider to name.
            for (const BodyState* trigger : sweep.hits) contacts.addCrossing(*trigger->standalone, *mover);
        }
    }

    void step(float dt) {
        // Set before sync(), whose teleport limits are speeds times this length.
        stepSeconds = dt;
        sync();
        for (Rigidbody* rb : rigidbodies) applyPending(*rb);
        // Without a trigger in the world there is nothing to cross, which saves both passes over
        // the moving bodies.
        const bool crossings = triggerBodies > 0;
        if (crossings) noteStepStarts();
        // With 0 substeps Bullet takes a single step of exactly dt and does no interpolation.
        world.stepSimulation(dt, 0, dt);
        // Bullet works out the bounding boxes before it moves the bodies, so after a step they lag
        // behind until a ray cast refreshes them.
        aabbsStale = true;
        writeBack();

        // The first step is number 1, because 0 is what listenerStep_ holds in a collider whose
        // listeners were not looked up yet.
        contacts.begin(++stepCount);
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // A predictive manifold holds a body back before it touches, so reporting it would
            // announce a contact that has not happened.
            if (!world.isPredictive(m)) contacts.addManifold(*m);
        }
        if (crossings) findCrossings();
        contacts.finish();
        // Last, because callbacks may move or remove what the passes above walk through. The
        // events hold references to colliders and copied numbers, and no Bullet pointers.
        contacts.dispatch();
    }

    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask, QueryTriggers triggers) {
        // Picks up what game code changed since the last step, so the ray meets objects where they
        // are now.
        sync();
        if (aabbsStale) {
            world.updateAabbs();
            aabbsStale = false;
        }
        const float distance = std::min(maxDistance, kFarthestRay);
        // The negated test refuses NaN as well as zero and negative lengths. In that case hit is
        // left untouched.
        if (!(distance > 0.0f)) return false;
        const btVector3 from = toBt(ray.origin);
        const btVector3 to = toBt(ray.origin + ray.direction * distance);
        RayFilter filter(from, to, layerMask, triggers == QueryTriggers::Collide);
        world.rayTest(from, to, filter);
        if (!filter.hasHit() || !filter.collider) return false;
        hit.point = toVec3(filter.m_hitPointWorld);
        const btVector3 n = filter.m_hitNormalWorld;
        // A zero normal cannot be made a unit vector, so the hit is then said to face the ray.
        hit.normal = n.length2() > 0 ? toVec3(n.normalized()) : -ray.direction;
        // The fraction is of the shortened ray: 0.2 of 50 gives 10. It is a true distance only for
        // a unit direction, which Physics::Raycast() provides.
        hit.distance = filter.m_closestHitFraction * distance;
        hit.collider = filter.collider;
        hit.layer = filter.collider->gameObject().layer();
        return true;
    }

    // Bullet sets aside room for 4096 contact manifolds and 4096 collision algorithms up front (4.4 MB,
    // written through at once); a scene of ours has a few dozen, and past the pool Bullet allocates.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return info;
    }

    PhysicsWorld& self;
    // The order of these five members matters: the world is built from pointers to the ones above
    // it and is destroyed before them.
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    CalculateCombinedCallback previousFriction = nullptr;
    CalculateCombinedCallback previousRestitution = nullptr;

    Vec3 gravity{0.0f, -9.81f, 0.0f};
    // Length of the latest step. A ray cast before the first step syncs with this default.
    float stepSeconds = 0.02f;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<BodyState*> dirty;
    bool placementDirty = false;
    // 0 is kept for colliders that are out. The number rises with each join, and ContactTracker
    // orders its pairs by it.
    std::uint32_t nextSession = 1;
    int triggerBodies = 0;
    bool aabbsStale = false;
    std::uint64_t stepCount = 0;
    ContactTracker contacts;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here, where Impl is complete, as the unique_ptr has to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::current() { return Engine::current().ensureSystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bodies do not take the world's gravity by themselves, so each one that uses gravity is told,
    // and woken in case it sleeps. One that is not built yet reads the new value in rebuild().
    for (auto& s : impl_->bodies) {
        if (s->body && s->kind == BodyKind::Dynamic && s->rigidbody && s->rigidbody->useGravity) {
            s->body->setGravity(toBt(gravity));
            s->body->activate(true);
        }
    }
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                           QueryTriggers triggers) {
    return impl_->raycast(ray, maxDistance, hit, layerMask, triggers);
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::fixedStep(float deltaTime) { impl_->step(deltaTime); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::touchingPairCount() const { return impl_->contacts.touchingCount(); }

void PhysicsWorld::addCollider(Collider& c) {
    // A second call without a removal in between is ignored, which keeps it to one list entry and
    // one session per collider.
    if (c.session_ != 0) return;
    c.worldIndex_ = impl_->colliders.size();
    impl_->colliders.push_back(&c);
    c.session_ = impl_->nextSession++;
    c.needsPlacement_ = true;
    c.excluded_ = false;
    impl_->placementDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.session_ == 0) return;
    impl_->detach(c);
    auto& list = impl_->colliders;
    // The last entry fills the gap. The order of the list carries no meaning, and worldIndex_
    // saves a search.
    list[c.worldIndex_] = list.back();
    list[c.worldIndex_]->worldIndex_ = c.worldIndex_;
    list.pop_back();
    // ContactTracker compares session numbers, so pairs and waiting events of this collider fall
    // away, even if it joins again at once under a new number.
    c.session_ = 0;
    c.rigidbody_ = nullptr;
    c.needsPlacement_ = false;
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
    rb.worldIndex_ = impl_->rigidbodies.size();
    impl_->rigidbodies.push_back(&rb);
    impl_->placementDirty = true;
    // Colliders already in the world, as scenery or as part of a body further up, may now belong
    // to this one.
    impl_->replaceCollidersOf(rb);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
    auto& list = impl_->rigidbodies;
    // The index alone does not prove membership, as it keeps its value after a removal; the entry
    // has to be this very Rigidbody.
    if (rb.worldIndex_ >= list.size() || list[rb.worldIndex_] != &rb) return;
    for (Collider* c : impl_->colliders) {
        // The colliders stay in the world. At the next sync they are placed again, under a body
        // further up or as scenery.
        if (c->rigidbody_ == &rb) {
            c->rigidbody_ = nullptr;
            c->needsPlacement_ = true;
            impl_->placementDirty = true;
        }
    }
    if (BodyState* s = rb.state_) {
        // Pointers to the state are cut before it is destroyed. With body_ null, place() treats
        // these colliders as having no body yet.
        for (Collider* c : s->colliders) c->body_ = nullptr;
        s->colliders.clear();
        impl_->destroyBody(*s);
        rb.state_ = nullptr;
    }
    list[rb.worldIndex_] = list.back();
    list[rb.worldIndex_]->worldIndex_ = rb.worldIndex_;
    list.pop_back();
}

}  // namespace vt
