#pragma once
// A piece of an object: a rigid body, a collider, a renderer, an audio source or a behaviour. The
// object owns its components. Lifecycle hooks run on the main thread:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active in the hierarchy
//   OnDisable  each time it stops being so (also before it is destroyed)
//   OnDestroy  once, when the component dies, if it was ever awake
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

protected:
    Component() = default;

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
};

}  // namespace vt
