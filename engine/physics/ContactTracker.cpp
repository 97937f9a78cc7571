/*
 * Turns the contacts of one step into enter, stay and exit callbacks. Between begin() and finish()
 * the touching pairs are gathered in current_; finish() compares them with previous_, the pairs of
 * the step before, and records events. dispatch() then delivers each event to both sides. Pairs
 * are keyed by the session numbers of their colliders, smaller first, so a pair has the same key
 * whichever way round Bullet lists it. Contact data is stored as seen from a and turned round for
 * b.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace vt {
namespace {

// Static bodies and missing ones count as still. For a dynamic body the speed before the step is
// the one saved ahead of the solver, since afterwards the impact has already changed it.
Vec3 velocityOf(const BodyState* state, bool beforeStep) {
    if (!state || !state->body || state->kind == BodyKind::Static) return Vec3{0.0f};
    if (state->kind == BodyKind::Dynamic && beforeStep) return state->velocityBeforeStep;
    return toVec3(state->body->getLinearVelocity());
}

// Mixes both parts of each component's id into the stamp, in order, so adding, removing or
// replacing a component gives a different stamp in practice.
void foldComponents(const GameObject& object, std::uint64_t& stamp) {
    for (const auto& component : object.components()) {
        const ObjectId id = component->id();
        stamp = (stamp ^ id.index) * 1099511628211ull;
        stamp = (stamp ^ id.generation) * 1099511628211ull;
    }
}

void collectBehaviours(const GameObject& object, std::vector<Behaviour*>& out) {
    for (const auto& component : object.components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) out.push_back(behaviour);
    }
}

// The objects told about a collider's contacts: its own, and its body's when that is another one.
GameObject* bodyObjectBesides(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    if (!body || &body->gameObject() == &collider.gameObject()) return nullptr;
    return &body->gameObject();
}

}  // namespace

void ContactTracker::begin(std::uint64_t step) {
    step_ = step;
    current_.clear();
}

void ContactTracker::addManifold(const btPersistentManifold& manifold) {
    const int count = manifold.getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, even with no point of contact;
    // such a pair does not touch.
    if (count == 0) return;
    const auto* s0 = static_cast<const BodyState*>(manifold.getBody0()->getUserPointer());
    const auto* s1 = static_cast<const BodyState*>(manifold.getBody1()->getUserPointer());
    if (!s0 || !s1) return;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    Collider* c0 = s0->colliderFor(first.m_index0);
    Collider* c1 = s1->colliderFor(first.m_index1);
    if (!c0 || !c1 || c0->session_ == 0 || c1->session_ == 0) return;
    // The collider that joined first becomes a. Sessions 7 and 3 give a = 3, b = 7 and aIsBody0
    // false, which record() needs to point the normals the right way.
    if (c0->session_ < c1->session_) {
        add(*c0, *c1, &manifold, true);
    } else {
        add(*c1, *c0, &manifold, false);
    }
}

// There is no manifold to read here, and none is needed: trigger events carry no contact points.
void ContactTracker::addCrossing(Collider& trigger, Collider& other) {
    if (trigger.session_ == 0 || other.session_ == 0) return;
    if (trigger.session_ < other.session_) {
        add(trigger, other, nullptr, true);
    } else {
        add(other, trigger, nullptr, true);
    }
}

void ContactTracker::add(Collider& a, Collider& b, const btPersistentManifold* manifold, bool aIsBody0) {
    Pair pair;
    // The smaller session fills the upper 32 bits, so sorting by key groups pairs by their first
    // collider and equal keys mean the same pair.
    pair.key = (static_cast<std::uint64_t>(a.session_) << 32) | b.session_;
    pair.a = &a;
    pair.b = &b;
    pair.sessionA = a.session_;
    pair.sessionB = b.session_;
    pair.trigger = (a.body_ && a.body_->trigger) || (b.body_ && b.body_->trigger);
    pair.aIsBody0 = aIsBody0;
    pair.manifold = manifold;
    current_.push_back(pair);
}

void ContactTracker::finish() {
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // A crossing may repeat a pair that also has a manifold; keep one.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());

    std::size_t i = 0;
    std::size_t j = 0;
    // Both lists are sorted by key and walked together. With previous keys 10, 20 and current keys
    // 20, 30, key 10 exits, 20 stays and 30 enters.
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            record(Phase::Enter, current_[i++]);
        } else if (i == current_.size() || previous_[j].key < current_[i].key) {
            const Pair& gone = previous_[j++];
            // Silent when either collider has left the world since.
            if (stillThere(gone.a, gone.sessionA) && stillThere(gone.b, gone.sessionB)) record(Phase::Exit, gone);
        } else {
            record(Phase::Stay, current_[i++]);
            ++j;
        }
    }
    previous_.swap(current_);
    // Manifolds belong to Bullet, which may reuse or free them in the next step, so the pointers
    // are not carried over.
    for (Pair& p : previous_) p.manifold = nullptr;
    current_.clear();
}

void ContactTracker::record(Phase phase, const Pair& pair) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    // Both lists are brought up to date: the callbacks use them.
    const bool aListens = wantsEvents(*a);
    const bool bListens = wantsEvents(*b);
    // With nobody listening no event is stored, but the pair still stays in the lists, so a
    // behaviour added later gets a stay.
    if (!aListens && !bListens) return;

    Event& e = events_.emplace_back();
    e.phase = phase;
    e.trigger = pair.trigger;
    e.a = pair.a;
    e.b = pair.b;
    e.sessionA = pair.sessionA;
    e.sessionB = pair.sessionB;
    if (e.trigger) return;

    // On exit there is no impact to describe, so the present velocities are used.
    const bool beforeStep = phase != Phase::Exit;
    e.relativeVelocity = velocityOf(b->body_, beforeStep) - velocityOf(a->body_, beforeStep);
    if (!pair.manifold) return;
    const btPersistentManifold& m = *pair.manifold;
    // Bullet's normal points from body 1 toward body 0, so it already points toward a when a is
    // body 0.
    const float towardA = pair.aIsBody0 ? 1.0f : -1.0f;
    e.contactCount = std::min(m.getNumContacts(), static_cast<int>(e.contacts.size()));
    for (int k = 0; k < e.contactCount; ++k) {
        const btManifoldPoint& p = m.getContactPoint(k);
        ContactData& c = e.contacts[static_cast<std::size_t>(k)];
        // Each point has a position on either surface; the callback gets the one halfway between.
        c.point = toVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5));
        c.normal = toVec3(p.m_normalWorldOnB) * towardA;
        c.separation = p.getDistance();
        // Sums the impulses along the normals, as they act on a; deliver() negates the sum for b.
        e.impulse += c.normal * p.getAppliedImpulse();
    }
}

// A collider that left the world and joined again has a new session, so it does not pass for the
// one in the old pair.
bool ContactTracker::stillThere(const Ref<Collider>& ref, std::uint32_t session) {
    const Collider* c = ref.get();
    return c && c->session_ == session;
}

bool ContactTracker::wantsEvents(Collider& collider) const {
    // Components are added at any time but die only at the end of a frame, so the list found here
    // holds for this step's callbacks.
    if (collider.listenerStep_ == step_) return !collider.listeners_.empty();
    collider.listenerStep_ = step_;
    std::uint64_t stamp = 1469598103934665603ull;
    foldComponents(collider.gameObject(), stamp);
    const GameObject* bodyObject = bodyObjectBesides(collider);
    if (bodyObject) foldComponents(*bodyObject, stamp);
    // The lists are rebuilt only when a component of either object changed; otherwise those of an
    // earlier step are still right.
    if (stamp != collider.listenerStamp_) {
        collider.listenerStamp_ = stamp;
        collider.listeners_.clear();
        collectBehaviours(collider.gameObject(), collider.listeners_);
        if (bodyObject) collectBehaviours(*bodyObject, collider.listeners_);
    }
    return !collider.listeners_.empty();
}

void ContactTracker::dispatch() {
    // Callbacks never run a step, so the list stays put while they run.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // The collider that joined first is told first. deliver() checks both again, so the second
        // call does nothing if the first removed one of them.
        deliver(events_[i], true);
        deliver(events_[i], false);
    }
    events_.clear();
}

void ContactTracker::deliver(const Event& e, bool toA) {
    const Ref<Collider>& selfRef = toA ? e.a : e.b;
    const Ref<Collider>& otherRef = toA ? e.b : e.a;
    const std::uint32_t selfSession = toA ? e.sessionA : e.sessionB;
    const std::uint32_t otherSession = toA ? e.sessionB : e.sessionA;
    auto bothThere = [&] { return stillThere(selfRef, selfSession) && stillThere(otherRef, otherSession); };
    if (!bothThere()) return;
    Collider& self = *selfRef.get();
    Collider& other = *otherRef.get();

    Collision collision;
    if (!e.trigger) {
        // Values are stored from a's side. If b falls onto a resting a at (0, -5, 0), a is told
        // (0, -5, 0) and b is told (0, 5, 0).
        const float sign = toA ? 1.0f : -1.0f;
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.thisCollider = &self;
        collision.relativeVelocity = e.relativeVelocity * sign;
        collision.impulse = e.impulse * sign;
        collision.contactCount = e.contactCount;
        for (int k = 0; k < e.contactCount; ++k) {
            const ContactData& c = e.contacts[static_cast<std::size_t>(k)];
            ContactPoint& out = collision.contacts[static_cast<std::size_t>(k)];
            out.point = c.point;
            out.normal = c.normal * sign;
            out.separation = c.separation;
            out.thisCollider = &self;
            out.otherCollider = &other;
        }
    }

    // By index, and checked before each call: a callback may change what follows.
    for (std::size_t k = 0; k < self.listeners_.size(); ++k) {
        Behaviour* behaviour = self.listeners_[k];
        if (!behaviour->isActiveAndEnabled()) continue;
        if (e.trigger) {
            switch (e.phase) {
                case Phase::Enter: behaviour->OnTriggerEnter(other); break;
                case Phase::Stay: behaviour->OnTriggerStay(other); break;
                case Phase::Exit: behaviour->OnTriggerExit(other); break;
            }
        } else {
            switch (e.phase) {
                case Phase::Enter: behaviour->OnCollisionEnter(collision); break;
                case Phase::Stay: behaviour->OnCollisionStay(collision); break;
                case Phase::Exit: behaviour->OnCollisionExit(collision); break;
            }
        }
        // Checked before the loop condition reads self.listeners_ again, as the callback may have
        // destroyed self.
        if (!bothThere()) return;
    }
}

}  // namespace vt
