#include "game/foundation/LoadingController.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/SceneFadeIn.h"

namespace {

// An empty template is logged and skipped, so the rest of the boot still runs.
void make(const vt::Prefab& prefab, const char* what) {
    if (!prefab) {
        vt::Log::errorf("LoadingController: no template for the %s", what);
        return;
    }
    vt::instantiate(prefab);
}

}  // namespace

void LoadingController::Awake() {
    // 1.
    instance = this;
    // 2. never dim or sleep
    vt::Application::setKeepScreenOn(true);
    // 3.
    vt::Application::setDebugLogEnabled(false);
    // 4. the long-lived objects, unless a visit before made them
    if (!SceneFadeIn::instance) make(_sceneFadeIn, "fade overlay");
    if (!AudioController::instance) make(_audioController, "audio controller");
    if (!vt::Engine::current().persistentScene().findRoot(kPoolRootName)) make(_allSpawnPoolRoot, "pool root");
    if (!ResourceManagerCenter::instance) make(_dataManager, "data centre");
    // 5. the host's receiver and the iOS purchase manager, every time
    make(_androidManager, "host callback receiver");
    make(_iOSIAPMgr, "iOS purchase manager");
    // 6. platform, first start, the whole profile
    GameDate::init();
    // A run started straight in a mode scene (from the command line) has no hall before it to ask the
    // store for its prices, so the boot asks; the mode's windows then show prices, not "Loading".
    if (sceneToLoad != SceneNames::Hall) GameDate::internalInitBillingManager();
    // 7.
    progress.reset();
    sceneLoadOnce = true;
}

void LoadingController::OnEnable() { ShowLoading(); }

void LoadingController::ShowLoading() {
    if (!sceneLoadOnce) return;
    gameObject().setActive(true);
    StartCoroutine(progress.loadScene(sceneToLoad, kHoldSeconds));
    // Cleared once the load has started, so enabling this object again cannot start a second one.
    sceneLoadOnce = false;
}

void LoadingController::OnDestroy() {
    // If a newer controller has registered itself, destroying this one leaves that registration
    // alone.
    if (instance == this) instance = nullptr;
}
