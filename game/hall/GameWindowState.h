#pragma once
#include <cstdint>

// What the hall is showing. MainSceneUIController::currentScene carries it across scene loads, so a
// mode screen can ask the hall to open on a given window (the main window, or a shop tab).
enum class GameWindowState : std::int32_t {
    Null = 0,
    Hall = 1,
    Rank = 2,
    ShopToBigScene = 3,
    ShopToBigBall = 4,
    ShopBuyBall = 5,
    ShopBuyScene = 6,
    ShopUpgradeLevel = 7,
    Set = 8,
    Dialoge = 9,
    LevelChoose = 10,
    RateDialoge = 11,
    Lottery = 12,
};
