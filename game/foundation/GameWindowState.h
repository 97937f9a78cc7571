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

// The window the hall opens on at its next load: a mode screen sets it as it leaves and the hall
// reads it as MainSceneUIController::currentScene. It lives here, below the hall and the modes, so
// a mode's screen need not know the hall.
inline GameWindowState hallStartWindow = GameWindowState::Null;
