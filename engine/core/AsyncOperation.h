#pragma once
// The progress of a scene being loaded in the background. Progress climbs from 0 to 0.9 while the
// scene is built, step by step over several frames; it stays at 0.9 until activation is allowed; the
// scene then replaces the old one at the end of a frame and progress becomes 1.
#include <string>

namespace vt {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace vt
