#pragma once
// The hall, "Scene_Hall": its camera, the root object "Hall" with the window controller and every
// window under its UI root, and the 3D ball-package display. Each window is one build step, so the
// loading display shows real progress.
namespace vt {
class SceneBuild;
}

class HallScene {
public:
    static void build(vt::SceneBuild& build);
};
