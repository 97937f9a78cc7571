#pragma once
// A pressable button: its box collider (on the same object) must be enabled for it to be pressed.
// While held it shows its pressed look: the pressed sprite on its target sprite (the sprite on the
// same object unless set) and the pressed tint. A click fires on release over the same button, calling
// every callback of the click list in order; a finger that a scroll view takes away does not click.
// Buttons work whatever the time scale.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPointerHandler.h"

namespace vt {

class UIBoxCollider;
class UISprite;

class UIButton final : public Behaviour, public UIPointerHandler {
public:
    std::vector<std::function<void()>> onClick;
    void addOnClick(std::function<void()> callback) { onClick.push_back(std::move(callback)); }

    // The sprite shown at rest; empty keeps whatever the target sprite shows.
    const std::string& normalSprite() const { return normalSprite_; }
    void setNormalSprite(std::string name);
    // The sprite shown while held; empty shows the normal one.
    const std::string& pressedSprite() const { return pressedSprite_; }
    void setPressedSprite(std::string name);
    // Multiplies the target's colour while held.
    Color pressedTint = Color::rgba(0.82f, 0.82f, 0.82f, 1.0f);

    void setTarget(UISprite* sprite);
    UISprite* target() const;
    UIBoxCollider* collider() const;

    // Whether the button can be pressed: its collider's enabled flag.
    bool interactable() const;
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    // The focus of keys and pads starts on this button in its window (UIFocus).
    bool focusFirst = false;

    // Calls the click list as a press would (bots and keyboard shortcuts).
    void click();

    void onPointerDown(const UIPointerEvent& e) override;
    void onPointerUp(const UIPointerEvent& e, bool over) override;
    void onPointerClick(const UIPointerEvent& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void showPressed(bool pressed);

    std::string normalSprite_;
    std::string pressedSprite_;
    Ref<UISprite> target_;
    bool pressed_ = false;
    bool tinted_ = false;
    Color restColor_ = Color::white();
};

}  // namespace vt
