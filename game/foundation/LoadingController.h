#pragma once
// The boot: makes the objects that live for the whole process, reads the player's profile and then
// loads the hall (or the scene asked for on the command line) with the loading display.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "game/foundation/SceneLoadProgress.h"
#include "game/foundation/SceneNames.h"

class LoadingController final : public vt::Behaviour {
public:
    static inline LoadingController* instance = nullptr;

    // After the display reaches 100 the boot lets the player see it for this long.
    static constexpr float kHoldSeconds = 1.5f;
    // The long-lived pool root's object, found by this name until its own controller exists.
    static constexpr std::string_view kPoolRootName = "AllSpawnPoolRoot";

    SceneLoadProgress progress;  // async, flag_jindu, flag_displayjindu
    bool sceneLoadOnce = true;
    std::string sceneToLoad{SceneNames::Hall};

    // The templates of the long-lived objects, set by the boot scene's builder.
    vt::Prefab _sceneFadeIn;
    vt::Prefab _audioController;
    vt::Prefab _allSpawnPoolRoot;
    vt::Prefab _dataManager;
    vt::Prefab _androidManager;
    vt::Prefab _iOSIAPMgr;

    // Starts the load once; later calls do nothing.
    void ShowLoading();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};
