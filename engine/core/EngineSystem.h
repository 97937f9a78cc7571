#pragma once
// A module that takes part in the frame loop (physics, tweens, animation, drawing, audio). The core
// knows systems only through these hooks, so it depends on none of them.
namespace vt {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input and messages, before the fixed steps.
    virtual void beginFrame() {}
    // Once per fixed step, after every FixedUpdate: step the world and report contacts.
    virtual void fixedStep(float) {}
    // After Update and the timed sequences, before LateUpdate: tweens and animation clips.
    virtual void animate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // After LateUpdate.
    virtual void render() {}
    // At the very end of the frame, after destroys and scene changes.
    virtual void endFrame() {}
    // Lower runs first within each hook.
    virtual int order() const { return 0; }
};

}  // namespace vt
