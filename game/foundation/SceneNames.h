#pragma once
// The scenes of the game, loaded by name.
#include <string_view>

namespace SceneNames {
inline constexpr std::string_view Boot = "Scene_Boot";  // the first scene; the game never loads it by name
inline constexpr std::string_view Hall = "Scene_Hall";
inline constexpr std::string_view Game = "Scene_Game";
inline constexpr std::string_view GamePro = "Scene_Game_Pro";
inline constexpr std::string_view RollerMode = "Scene_RollerMode";
inline constexpr std::string_view Helix = "Scene_Helix";
}  // namespace SceneNames
