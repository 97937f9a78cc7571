#pragma once
// "GameWindow_LevelChoose": a scrolling grid of one button per crazy level ("Lvl_0" .. "Lvl_254", five
// to a row) with the 82 gift boxes "Reward_1" .. "Reward_82" on the corners of the levels that open
// them, the burst shown when one is taken, a title and Back.
#include "engine/core/Math.h"

namespace vt {
class GameObject;
}

class HallLevelChooser {
public:
    static constexpr int kColumns = 5;
    static constexpr float kCellWidth = 86.0f;
    // Each cell has a strip over its tile where the level's gift boxes stand, clear of the tile.
    static constexpr float kCellHeight = 124.0f;
    static constexpr float kTileSize = 76.0f;
    static constexpr float kFirstRowY = 190.0f;
    // The window through which the grid scrolls, in the chooser panel's space.
    static constexpr vt::Rect kClip{-228.0f, -372.0f, 456.0f, 646.0f};

    // Where the tile of level `index` (0-based) sits in the grid.
    static vt::Vec2 cellPosition(int index);

    // The window with its header; the grid is added by `buildGrid` (a build step of its own).
    static vt::GameObject* build(vt::GameObject* ui);
    static void buildGrid(vt::GameObject* window);
    static void buildGifts(vt::GameObject* window);
};
