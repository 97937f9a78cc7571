#pragma once
// The boot scene, "Scene_Boot": a camera and the boot controller with the templates of the
// long-lived objects, each made here with its layout and names.
#include <string>

#include "engine/core/Prefab.h"

class BootScene {
public:
    // The screen overlay order of the fade: over every other overlay.
    static constexpr int kFadeOverlayOrder = 1000;

    static void build(vt::SceneBuild& build, const std::string& startScene);
    static void buildTitle();

    // The templates.
    static vt::Prefab fadeOverlay();
    static vt::Prefab audioController();
    static vt::Prefab poolRoot();
    static vt::Prefab dataCentre();
    static vt::Prefab androidManager();
    static vt::Prefab iosPurchaseManager();
};
