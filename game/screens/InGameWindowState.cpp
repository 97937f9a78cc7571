/*
 * Gives each window state its name, with an empty string for Null.
 */
#include "game/screens/InGameWindowState.h"

const char* InGameWindowName(InGameWindowState state) {
    switch (state) {
        case InGameWindowState::Null: return "";
        case InGameWindowState::GameOver: return "GameWindow_GameOver";
        case InGameWindowState::PassLevel: return "GameWindow_PassLevel";
        case InGameWindowState::Tutorial: return "GameWindow_Tutorial";
        case InGameWindowState::Pause: return "GameWindow_Pause";
        case InGameWindowState::Dialoge: return "GameWindow_Dialoge";
        case InGameWindowState::RateDialoge: return "GameWindow_RateDialoge";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "";
}
