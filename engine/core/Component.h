#pragma once
// A piece of an object: a rigid body, a collider, a renderer, an audio source or a behaviour. The
// object owns its components. Lifecycle hooks run on the main thread:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active in the hierarchy
//   OnDisable  each time it stops being so (also before it is destroyed)
//   OnDestroy  once, when the component dies, if it was ever awake
#include <cstdint>

#include "engine/core/Object.h"

namespace vt {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    // Kind bits a module gives its own components (see setKinds), so that walks run every frame can
    // tell them apart without asking the type system.
    std::uint8_t kinds() const { return kinds_; }
    // True once destroyed (its object may still hold it until the end of the frame).
    bool isDestroyed() const { return destroyed_; }

    // Counts every change that can alter which live components sit above or below an object: a
    // component going live or not (activation, enabling, destroying) and an object changing parent.
    // A module that caches what it found walking up or down the tree keeps it while this stands still.
    static std::uint64_t treeVersion() { return treeVersion_; }
    static void bumpTreeVersion() { ++treeVersion_; }

protected:
    Component() = default;
    void setKinds(std::uint8_t kinds) { kinds_ = kinds; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    // Brings `live_` in line with the object's state, calling Awake/OnEnable/OnDisable as needed.
    void refreshLive();
    void destroyNow();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    std::uint8_t kinds_ = 0;
    static inline std::uint64_t treeVersion_ = 1;
};

}  // namespace vt
