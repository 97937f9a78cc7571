#pragma once
// A value from 0 to 1 set by dragging the thumb along the bar, or by pressing the bar, which jumps
// the value there. The bar is the rectangle of the widget on the slider's object (else its collider);
// the value runs from its left end to its right end (bottom to top when vertical). The foreground
// widget shows the value: a filled sprite by its fill amount, any other widget by its width (height).
// Every change calls the change list with the new value, whether it came from a finger, the keys (the
// UI focus steps a focused slider along its bar) or from code (setValueWithoutNotify for neither).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPointerHandler.h"

namespace vt {

class GameObject;
class UIWidget;

class UISlider final : public Behaviour, public UIPointerHandler {
public:
    std::vector<std::function<void(float)>> onChange;
    void addOnChange(std::function<void(float)> callback) { onChange.push_back(std::move(callback)); }

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);

    // 0: any value; n ≥ 2: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    bool vertical = false;
    // How far one key press (Left/Right, Down/Up when vertical) moves a slider of any value; a stepped
    // slider moves by one of its steps.
    float keyStep = 0.1f;

    // Moves the value by `steps` key steps (negative toward 0), through the change list as a drag does.
    void stepBy(int steps);

    void setForeground(UIWidget* widget);
    void setThumb(GameObject* thumb);
    GameObject* thumb() const { return thumb_.get(); }
    Rect barRect() const;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const UIPointerEvent& e) override;
    void onPointerDrag(const UIPointerEvent& e) override;

protected:
    void Awake() override;

private:
    float valueAt(Vec3 worldPoint) const;
    float snapped(float value) const;
    void show();

    float value_ = 0.0f;
    float grabOffset_ = 0.0f;  // value under the finger minus the value, when the thumb was grabbed
    Ref<UIWidget> foreground_;
    Ref<GameObject> thumb_;
};

}  // namespace vt
