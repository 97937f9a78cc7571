/*
 * Turns presses and drags into touch events stamped with a future frame, then feeds them to the
 * input as their frames come. One stroke is queued at a time: press and drag both do nothing while
 * touches remain. The frame count moves only in beforeFrame, so a stroke advances only as that is
 * called.
 */
#include "app/bots/HallFinger.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameUtility.h"

using vt::GameObject;
using vt::InputEvent;

void HallFinger::beforeFrame() {
    ++frame_;
    // Looks only at the front, so strokes must queue their touches in rising frame order.
    while (!touches_.empty() && touches_.front().first <= frame_) {
        vt::Input::feed(touches_.front().second);
        touches_.pop_front();
    }
}

bool HallFinger::press(const GameObject* button) {
    if (busy() || !button || !shown(button) || !vt::UI::isPressable(*button)) return false;
    const vt::Vec2 at = vt::UI::screenPointOf(*button);
    // Asked for at frame 10, the finger goes down at 11 and up at 13.
    touches_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, at.x, at.y));
    touches_.emplace_back(frame_ + 3, InputEvent::touch(InputEvent::Type::TouchUp, 0, at.x, at.y));
    return true;
}

void HallFinger::drag(vt::Vec2 from, vt::Vec2 by, int frames) {
    // A refused drag gives no sign to the caller. The frame check also keeps the division below
    // from dividing by zero.
    if (busy() || frames < 1) return;
    touches_.emplace_back(frame_ + 1, InputEvent::touch(InputEvent::Type::TouchDown, 0, from.x, from.y));
    // With 6 frames the finger goes down at +1, moves from +2 to +7, repeats its end point at +15
    // and lifts at +17.
    for (int i = 1; i <= frames; ++i) {
        const vt::Vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(frames));
        touches_.emplace_back(frame_ + 1 + static_cast<std::uint64_t>(i), InputEvent::touch(InputEvent::Type::TouchMove, 0, at.x, at.y));
    }
    const vt::Vec2 end = from + by;
    // Held still a moment first, so the list stops where the thumb does.
    touches_.emplace_back(frame_ + 1 + static_cast<std::uint64_t>(frames) + 8,
                          InputEvent::touch(InputEvent::Type::TouchMove, 0, end.x, end.y));
    touches_.emplace_back(frame_ + 1 + static_cast<std::uint64_t>(frames) + 10,
                          InputEvent::touch(InputEvent::Type::TouchUp, 0, end.x, end.y));
}

GameObject* HallFinger::window(std::string_view name) {
    GameObject* hall = GameObject::find("Hall");
    return hall ? GameUtility::FindDeepChild(hall, name) : nullptr;
}

GameObject* HallFinger::find(std::string_view windowName, std::string_view child) {
    GameObject* w = window(windowName);
    return w ? GameUtility::FindDeepChild(w, child) : nullptr;
}

bool HallFinger::shown(const GameObject* object) { return object && object->activeInHierarchy(); }
