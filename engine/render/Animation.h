#pragma once
// Plays named clips on its object: once, looping or back and forth; stop, is-playing, and an end
// callback when a clip that plays once reaches its last key. Clips advance in game time (scaled) by
// default, after Update and the timed sequences. Alpha keys go to `alphaTarget` when one is set, else
// to a component of the object that is AlphaAnimatable (a UI panel), else to the materials of the
// MeshRenderers on the object and below it (each gets its own material instance).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace vt {

class AlphaAnimatable;
class MeshRenderer;

class Animation final : public Component {
public:
    ~Animation() override;

    // Adds a clip, replacing one of the same name. Clips may be shared between objects.
    void addClip(AnimationClip clip);
    void addClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* clip(std::string_view name) const;
    std::size_t clipCount() const { return clips_.size(); }

    // Starts a clip from its beginning, with its own wrap mode or the one given (restarting it if it
    // was playing). False (logged) when the object has no clip of that name.
    bool play(std::string_view name);
    bool play(std::string_view name, AnimationWrap wrap);
    // Stops where it is; no end is reported.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view name) const;
    // The clip playing or last played; empty before any.
    const std::string& currentClip() const;
    // Seconds into the current clip.
    float clipTime() const { return time_; }

    float speed = 1.0f;
    bool unscaledTime = false;
    // A clip to play each time the component is enabled (empty: none).
    std::string playOnEnable;
    // Told the clip's name when a clip that plays once finishes by itself.
    std::function<void(const std::string&)> onEnd;
    // Where alpha keys go instead of the renderers' materials.
    std::function<void(float)> alphaTarget;

    // Moves the current clip on (the animation system calls this once a frame).
    void advance(float scaledDeltaTime, float unscaledDeltaTime);

    static const std::vector<Animation*>& enabledAnimations();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void apply(float t);
    void unlist();

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> current_;
    AnimationWrap wrap_ = AnimationWrap::Once;
    float time_ = 0.0f;
    bool playing_ = false;
    Vec3 basePosition_{0.0f};
    Vec3 baseRotation_{0.0f};
    Vec3 baseScale_{1.0f};
    std::vector<Ref<MeshRenderer>> alphaRenderers_;
    Ref<Component> alphaComponent_;
    int listSlot_ = -1;
};

}  // namespace vt
