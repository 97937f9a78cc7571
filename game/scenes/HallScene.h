#pragma once
// The hall, "Scene_Hall": its camera and the root object "Hall" with the start menu (HallMenu).
namespace vt {
class SceneBuild;
}

class HallScene {
public:
    static void build(vt::SceneBuild& build);
};
