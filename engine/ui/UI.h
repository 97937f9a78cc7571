#pragma once
// The UI kit's face for game code: the current engine's UI system, its sprite atlas and font, and
// what the fingers are doing to the UI. Game code that reads touches itself (the bridge mode) asks
// `pressStartedOnUI` to leave alone the presses that landed on a UI collider (or a mask).
#include "engine/core/Math.h"

namespace vt {

class Font;
class GameObject;
class SpriteAtlas;
class UISystem;

class UI {
public:
    static constexpr int kLayer = 5;

    // The current engine's UI system, made on first use.
    static UISystem& system();
    static SpriteAtlas& atlas();
    static Font& font();

    // True while the finger's press (from the frame it began until the frame it ended) started on a
    // UI collider.
    static bool pressStartedOnUI(int fingerId);
    // True when a press at this screen point would land on a UI collider.
    static bool isPointerOverUI(Vec2 screenPosition);
    // The object of the top-most collider under a screen point, or nullptr.
    static GameObject* objectUnder(Vec2 screenPosition);

    // Where an object is drawn on screen: the centre of its collider (else of its widget, else its
    // origin), in pixels. Bots press buttons there.
    static Vec2 screenPointOf(const GameObject& object);
    // True when a press at that point would reach the object (its collider is enabled and nothing
    // pressable lies over it).
    static bool isPressable(const GameObject& object);
};

}  // namespace vt
