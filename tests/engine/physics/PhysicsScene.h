/*
 * Runs contact and motion tests on an engine that the scene owns. A test creates objects through
 * the helpers, adds a ContactLog to those it wants to watch, then calls steps to run frames.
 * Contact callbacks arriving in those frames append entries, which the test reads back through
 * count, first and changes. Clearing entries starts a new phase without touching the scene.
 */
#pragma once
// A small physics scene for tests: an engine stepped in fixed steps of 0.02 s, one per frame, and
// helpers that make balls, boxes and a behaviour that writes down every contact callback.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace vt::test {

constexpr float kStep = 0.02f;

// One line per callback: "CollisionEnter Plane", "TriggerExit Hole", ...
class ContactLog : public Behaviour {
public:
    struct Entry {
        std::string what;
        std::string other;
        std::string tag;
        int layer = 0;
        Collision collision{};  // copied for collision callbacks; pointers valid only in the step
    };

    void OnCollisionEnter(const Collision& c) override { note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { note("TriggerExit", other); }

    int count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // Gives the earliest match, or null when there is none. The pointer leads into entries, so a
    // later callback that grows the vector, or a clear, can leave it dangling.
    const Entry* first(const std::string& what) const {
        for (const Entry& e : entries) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }
    // The callbacks without the stays, in order.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            // Only the callback's name is tested, so enter, stay, stay, exit against Ball gives
            // two strings, "CollisionEnter Ball" and "CollisionExit Ball".
            if (e.what.find("Stay") == std::string::npos) out.push_back(e.what + " " + e.other);
        }
        return out;
    }

    std::vector<Entry> entries;

private:
    void note(const char* what, const Collision& c) {
        // Name and tag are copied into the entry's own strings, so they stay readable after the
        // other object is destroyed.
        entries.push_back({what, c.gameObject().name(), c.gameObject().tag(), c.gameObject().layer(), c});
    }
    void note(const char* what, Collider& other) {
        entries.push_back({what, other.gameObject().name(), other.gameObject().tag(), other.gameObject().layer(), {}});
    }
};

class PhysicsScene {
public:
    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kStep);
    }

    GameObject* ball(const std::string& name, Vec3 position, float radius = 0.045f, float mass = 0.2f) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(position);
        auto* body = o->addComponent<Rigidbody>();
        body->mass = mass;
        o->addComponent<SphereCollider>()->radius = radius;
        return o;
    }

    GameObject* box(const std::string& name, Vec3 position, Vec3 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        // Set once the parent is in place: a wheel given y 0.2 under a cart at y 0.3 is expected
        // to hang below it, so this is a world position.
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }

    GameObject* trigger(const std::string& name, Vec3 position, Vec3 size) {
        GameObject* o = box(name, position, size);
        o->getComponent<BoxCollider>()->isTrigger = true;
        return o;
    }

    // The object must already have a Rigidbody, as those from ball do; box and trigger add none.
    static Rigidbody& body(GameObject* o) { return *o->getComponent<Rigidbody>(); }

    Engine engine;
};

}  // namespace vt::test
