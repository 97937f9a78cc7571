/*
 * Plays keyframe clips on a game object: each advance moves the clock, folds it into the clip's
 * length by wrap mode, and writes the sampled pose to the transform and the alpha to its receiver.
 * Enabled instances share one process-wide list, in which each remembers its own slot. Starting a
 * clip fixes the base pose and the alpha receivers that later samples use, so nothing is applied
 * before a clip has been played.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/AlphaAnimatable.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/MeshRenderer.h"

namespace vt {
namespace {
std::vector<Animation*>& enabledList() {
    static std::vector<Animation*> list;
    return list;
}
// Has static lifetime because currentClip returns a reference to it.
const std::string kNoClip;
}  // namespace

Animation::~Animation() { unlist(); }

const std::vector<Animation*>& Animation::enabledAnimations() { return enabledList(); }

void Animation::OnEnable() {
    if (listSlot_ < 0) {
        auto& list = enabledList();
        listSlot_ = static_cast<int>(list.size());
        list.push_back(this);
    }
    if (Engine* engine = Engine::currentOrNull()) engine->ensureSystem<AnimationSystem>();
    if (!playOnEnable.empty()) play(playOnEnable);
}

void Animation::OnDisable() { unlist(); }

// Removes in constant time by moving the last entry into the freed slot: with A, B, C listed,
// removing A leaves C, B and gives C slot 0. The order is therefore not stable. A slot of -1 means
// not listed, so disabling and then destroying is harmless.
void Animation::unlist() {
    if (listSlot_ < 0) return;
    auto& list = enabledList();
    Animation* last = list.back();
    list[static_cast<std::size_t>(listSlot_)] = last;
    last->listSlot_ = listSlot_;
    list.pop_back();
    // Must come last: when this is itself the last entry, the swap above has just written the old
    // slot back.
    listSlot_ = -1;
}

void Animation::addClip(AnimationClip clip) { addClip(std::make_shared<const AnimationClip>(std::move(clip))); }

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& existing : clips_) {
        if (existing->name == clip->name) {
            // current_ holds its own reference, so a clip being played carries on with its old
            // keys until the next play.
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return c.get();
    }
    return nullptr;
}

bool Animation::play(std::string_view name) {
    const AnimationClip* c = clip(name);
    return play(name, c ? c->wrap : AnimationWrap::Once);
}

bool Animation::play(std::string_view name, AnimationWrap wrap) {
    std::shared_ptr<const AnimationClip> found;
    for (const auto& c : clips_) {
        if (c->name == name) found = c;
    }
    if (!found) {
        Log::errorf("Animation on \"%s\" has no clip \"%.*s\"", gameObject().name().c_str(), static_cast<int>(name.size()),
                    name.data());
        return false;
    }
    // A relative clip restarted while playing starts from its first pose, not from mid-shake.
    if (playing_ && current_ && current_->relative) apply(0.0f);
    current_ = std::move(found);
    wrap_ = wrap;
    time_ = 0.0f;
    playing_ = true;
    const Transform& t = transform();
    // Read after the rewind above; otherwise a shake caught at offset 0.3 would become part of the
    // new base and add up with every restart.
    basePosition_ = t.localPosition();
    baseRotation_ = t.localEulerAngles();
    baseScale_ = t.localScale();
    alphaRenderers_.clear();
    alphaComponent_.reset();
    if (!current_->alpha.empty() && !alphaTarget) {
        for (const auto& c : gameObject().components()) {
            if (dynamic_cast<AlphaAnimatable*>(c.get())) {
                alphaComponent_ = c.get();
                break;
            }
        }
        if (!alphaComponent_) {
            std::vector<MeshRenderer*> renderers;
            gameObject().getComponentsInChildren(renderers, true);
            // Collected once per play, so renderers added to children later don't fade until the
            // clip is played again.
            for (MeshRenderer* r : renderers) alphaRenderers_.emplace_back(r);
        }
    }
    apply(0.0f);
    return true;
}

// Leaves the pose where it is, and currentClip still names the clip.
void Animation::stop() { playing_ = false; }

bool Animation::isPlaying(std::string_view name) const { return playing_ && current_ && current_->name == name; }

const std::string& Animation::currentClip() const { return current_ ? current_->name : kNoClip; }

void Animation::advance(float scaledDeltaTime, float unscaledDeltaTime) {
    if (!playing_ || !current_) return;
    time_ += (unscaledTime ? unscaledDeltaTime : scaledDeltaTime) * speed;
    const float length = current_->length();
    switch (wrap_) {
        case AnimationWrap::Once:
            if (time_ >= length) {
                time_ = length;
                apply(length);
                // Cleared before the callback, so that a play() made inside it stays in effect.
                playing_ = false;
                // The callback may start another clip, which replaces current_: keep the name.
                const std::string ended = current_->name;
                if (onEnd) onEnd(ended);
                return;
            }
            apply(time_);
            return;
        case AnimationWrap::Loop:
            // Keeps the overshoot: at length 1.5, time 1.6 wraps to about 0.1. A zero length is
            // skipped because fmod by zero gives NaN.
            if (length > 0.0f) time_ = std::fmod(time_, length);
            apply(time_);
            return;
        case AnimationWrap::PingPong:
            if (length > 0.0f) time_ = std::fmod(time_, 2.0f * length);
            // The second half runs backwards: at length 2, time 3 samples at 1.
            apply(time_ <= length ? time_ : 2.0f * length - time_);
            return;
    }
}

void Animation::apply(float t) {
    const AnimationClip& c = *current_;
    Transform& tr = transform();
    if (!c.position.empty()) {
        const Vec3 p = c.samplePosition(t);
        tr.setLocalPosition(c.relative ? basePosition_ + p : p);
    }
    if (!c.rotation.empty()) {
        const Vec3 r = c.sampleRotation(t);
        tr.setLocalEulerAngles(c.relative ? baseRotation_ + r : r);
    }
    if (!c.scale.empty()) {
        const Vec3 s = c.sampleScale(t);
        // Relative scale multiplies while position and rotation add, so its neutral key is 1, not
        // 0.
        tr.setLocalScale(c.relative ? baseScale_ * s : s);
    }
    if (!c.alpha.empty()) {
        const float a = c.sampleAlpha(t);
        // Alpha is written as sampled, even for a relative clip.
        if (alphaTarget) {
            alphaTarget(a);
        } else if (Component* receiver = alphaComponent_.get()) {
            dynamic_cast<AlphaAnimatable*>(receiver)->setAnimatedAlpha(a);
        } else {
            for (const Ref<MeshRenderer>& ref : alphaRenderers_) {
                if (MeshRenderer* r = ref.get()) r->material().color.a = a;
            }
        }
    }
}

}  // namespace vt
