#pragma once
// The hall's window controller. Its static start window outlives the hall scene: a mode screen sets
// it before it loads "Scene_Hall", and the hall reads it when it is created.
#include "game/hall/GameWindowState.h"

class MainSceneUIController {
public:
    static inline MainSceneUIController* instance = nullptr;
    // What is showing; values ShopBuyBall, ShopBuyScene and ShopUpgradeLevel open the shop at once.
    static inline GameWindowState currentScene = GameWindowState::Null;
    // The window to return to, or the kind of item in the buy dialog.
    static inline GameWindowState preScene = GameWindowState::Null;
};
