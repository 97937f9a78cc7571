#pragma once
// The hall, "Scene_Hall": for now its camera and the hall's root object "Hall"; the hall's windows
// and controller grow from here.
namespace vt {
class SceneBuild;
}

class HallScene {
public:
    static void build(vt::SceneBuild& build);
};
