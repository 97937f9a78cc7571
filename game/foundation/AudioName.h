#pragma once
// Every sound of the game by name, and the child object of the audio controller that plays it.
#include <array>
#include <cstdint>
#include <string_view>

enum class AudioName : std::int32_t {
    Score10 = 0,
    Score20 = 1,
    Score30 = 2,
    Score40 = 3,
    Score50 = 4,
    Score100 = 5,
    begin = 6,
    bg = 7,  // the music (never played through playClip)
    gameover = 8,
    inbox = 9,
    inshininghole = 10,
    newhighscore = 11,
    roll = 12,
    shoot = 13,
    win = 14,
    slowTime = 15,
    slowTimeReset = 16,
    modelHit = 17,
    ballHit = 18,
    Error = 19,
    Equip = 20,
    OnFire = 21,
    TicketGift = 22,
    StayOnLineGift = 23,
    TicketCountChange = 24,
    RollerExcellent = 25,
    RollerFallDown = 26,
    RollerGreat = 27,
    RollerLose = 28,
    RollerWood = 29,
    reward = 30,
    lotteryBg = 31,
    chipBurst = 32,
    taskFinish = 33,
    helixSplash = 34,
    helixBrokeFloor = 35,
    helixDie = 36,
};

inline constexpr int kAudioNameCount = 37;

// The child object (and clip file) of each AudioName, by value.
inline constexpr std::array<std::string_view, kAudioNameCount> kAudioChildNames = {
    "Score10",          "Score20",         "Score30",         "Score40",       "Score50",
    "Score100",         "begin",           "bg",              "gameover",      "inbox",
    "inshininghole",    "newhighscore",    "roll",            "shoot",         "win",
    "slowTime",         "slowTimeReset",   "modelHit",        "ballHit",       "Error",
    "Equip",            "OnFire",          "TicketGift",      "StayOnLineGift", "TicketCountChange",
    "roller_Excellent", "roller_FallDown", "roller_Great",    "roller_Lose",   "roller_Wood",
    "reward",           "lotteryBg",       "chipburst",       "taskFinish",    "helixSplash",
    "helixBrokeFloor",  "helixDie"};

constexpr std::string_view audioChildName(AudioName name) { return kAudioChildNames[static_cast<std::size_t>(name)]; }
