#include "game/foundation/SceneLoadProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void SceneLoadProgress::reset() {
    async.reset();
    flag_jindu = 0;
    flag_displayjindu = 0.0f;
}

// 2. Below 0.9 the target is the progress in whole percent; from 0.9 on, the load only waits for
// activation, so the target is 100.
void SceneLoadProgress::readTarget() {
    const float p = async->progress();
    flag_jindu = p < 0.9f ? static_cast<int>(p * 100.0f) : 100;
}

vt::Coroutine SceneLoadProgress::loadScene(std::string sceneName, float holdSeconds) {
    // 1. load in the background, activation held
    async = vt::Engine::current().loadSceneAsync(sceneName);
    if (!async) {
        vt::Log::errorf("---------  Cannot load %s: no such scene  ------", sceneName.c_str());
        co_return;
    }
    async->allowSceneActivation = false;
    std::shared_ptr<vt::AsyncOperation> op = async;
    while (true) {
        readTarget();
        // 3. the display creeps one step per frame
        while (flag_displayjindu < static_cast<float>(flag_jindu)) {
            flag_displayjindu += 1.0f;
            co_await vt::EndOfFrame{};
        }
        if (flag_displayjindu >= 100.0f) break;
        // 4. caught up with a target below 100: look at the load again next frame
        co_await vt::EndOfFrame{};
    }
    // 5. shown at 100: hold, let it activate, wait for it
    if (holdSeconds > 0.0f) co_await vt::WaitForSeconds{holdSeconds};
    op->allowSceneActivation = true;
    // Polled rather than awaited through a condition: GCC 12 destroys a waiting condition twice when
    // the sequence is dropped at that wait, and the old scene's controller is dropped right here.
    while (!op->isDone()) co_await vt::NextFrame{};
}
