#pragma once
// The burst over a flashing hole that was hit. Its templates come in pairs per hole: 2 x (hole - 1)
// for "Scene_Game", 2 x (hole - 1) + 1 for "Scene_Game_Pro"; each burst lives 0.7 s.
#include <string>

#include "game/lane/LanePoolManager.h"

class JinqiuEffectPoolManager final : public LanePoolManager {
public:
    static JinqiuEffectPoolManager* instance;
    static constexpr float DELAY = 0.7f;

    // The template a burst over hole `index` + 1 uses in the scene named `sceneName`.
    static int TemplateFor(int index, const std::string& sceneName);

    // `index` is the hole number - 1 (0 to 4); the burst shows at the round's marker place of that hole.
    vt::GameObject* InitEffect(int index);
    void retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};
