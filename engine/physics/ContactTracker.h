#pragma once
// Internal to the physics module: which colliders touch, step after step, and the enter, stay and
// exit callbacks that follow. Everything is collected first and delivered afterwards, each callback
// checked against the colliders still being in the world, so a callback may deactivate or destroy
// either object. A collider that leaves the world (deactivated, returned to its pool, destroyed)
// drops its pairs without an exit.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btPersistentManifold;

namespace vt {

class Collider;
struct BodyState;

class ContactTracker {
public:
    void begin(std::uint64_t step);
    void addManifold(const btPersistentManifold& manifold);
    // A trigger that a fast body crossed within one step, without ever overlapping it at a step.
    void addCrossing(Collider& trigger, Collider& other);
    // Compares with the last step and records the callbacks to make.
    void finish();
    void dispatch();

    std::size_t touchingCount() const { return previous_.size(); }

private:
    enum class Phase : unsigned char { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t key = 0;
        Ref<Collider> a;  // the collider that joined the world first
        Ref<Collider> b;
        std::uint32_t sessionA = 0;
        std::uint32_t sessionB = 0;
        bool trigger = false;
        bool aIsBody0 = true;
        const btPersistentManifold* manifold = nullptr;  // this step's only
    };
    struct ContactData {
        Vec3 point{0.0f};
        Vec3 normal{0.0f};  // toward a
        float separation = 0.0f;
    };
    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t sessionA = 0;
        std::uint32_t sessionB = 0;
        Vec3 relativeVelocity{0.0f};  // b's velocity minus a's
        Vec3 impulse{0.0f};           // on a
        int contactCount = 0;
        std::array<ContactData, 4> contacts{};
    };

    void add(Collider& a, Collider& b, const btPersistentManifold* manifold, bool aIsBody0);
    void record(Phase phase, const Pair& pair);
    void deliver(const Event& event, bool toA);
    static bool stillThere(const Ref<Collider>& ref, std::uint32_t session);
    bool wantsEvents(Collider& collider) const;

    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    std::uint64_t step_ = 0;
};

}  // namespace vt
