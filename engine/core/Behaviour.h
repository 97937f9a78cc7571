#pragma once
// A component with per-frame logic. Each frame, in this order: FixedUpdate (once per fixed step),
// Update, timed sequences, LateUpdate. Start runs once before the first of those. Physics and host
// messages reach a behaviour through the hooks below.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace vt {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    bool isCoroutineRunning(CoroutineId id) const;
    int runningCoroutineCount() const { return coroutineCount_; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // The application was put in the background (`paused`: the phone locked, another app in front,
    // the browser's tab hidden) or came back to the front (Engine::setApplicationPaused).
    virtual void OnApplicationPause(bool paused) { (void)paused; }

    // A message sent by name (Application::sendMessage). Returns true when this behaviour knows it.
    virtual bool OnMessage(std::string_view method, std::string_view text) {
        (void)method;
        (void)text;
        return false;
    }

    bool hasStarted() const { return started_; }

protected:
    Behaviour() = default;

private:
    friend class Engine;
    friend class Component;
    bool started_ = false;
    int updateSlot_ = -1;  // place in the engine's list of live behaviours
    int coroutineCount_ = 0;
};

}  // namespace vt
