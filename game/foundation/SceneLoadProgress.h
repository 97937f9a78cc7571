#pragma once
// The one rule by which every scene change shows its progress. The next scene loads in the
// background with its activation held back while the shown percentage climbs by one per frame
// toward the load's progress; when it shows 100 (and after `holdSeconds`: the boot waits 1.5 s, the
// screens not at all) the scene may activate. The boot controller and every screen that leaves its
// scene carry one of these; a loading window fills its bar with `fillAmount()` each frame.
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Coroutine.h"

class SceneLoadProgress {
public:
    std::shared_ptr<vt::AsyncOperation> async;  // the scene load, once begun
    int flag_jindu = 0;                          // target, percent
    float flag_displayjindu = 0.0f;              // shown, percent

    // A timed sequence for the owning behaviour: StartCoroutine(progress.loadScene("Scene_Hall", 0)).
    vt::Coroutine loadScene(std::string sceneName, float holdSeconds);

    float fillAmount() const { return flag_displayjindu / 100.0f; }
    void reset();

private:
    void readTarget();
};
