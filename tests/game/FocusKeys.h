#pragma once
// The focus of keys and pads driven through real key events, as a player without a pointer moves it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/GameUtility.h"

namespace vt::testing {

inline std::string focusedName() {
    const UIBoxCollider* c = UI::system().focus().focused();
    return c ? c->gameObject().name() : std::string();
}

// A key pressed and let go, a frame each.
inline void tapKey(HeadlessDriver& driver, Key k) {
    driver.key(k, true);
    driver.step();
    driver.key(k, false);
    driver.step();
}

// Moves the focus with the arrows onto the object `name` (down as far as it goes, then up, right and
// left); false when it never lands there.
inline bool focusOnto(HeadlessDriver& driver, const std::string& name) {
    for (const Key k : {Key::Down, Key::Up, Key::Right, Key::Left}) {
        for (int i = 0; i < 14; ++i) {
            if (focusedName() == name) return true;
            tapKey(driver, k);
        }
    }
    return focusedName() == name;
}

// However the arrows are pressed, the focus stays on `window`'s own buttons and sliders: what lies
// beneath a window cannot be reached through it.
inline void expectFocusStaysIn(HeadlessDriver& driver, const GameObject& window) {
    for (const Key k : {Key::Up, Key::Left, Key::Down, Key::Right}) {
        for (int i = 0; i < 6; ++i) {
            tapKey(driver, k);
            const UIBoxCollider* c = UI::system().focus().focused();
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(c->gameObject().isChildOf(&window)) << c->gameObject().name() << " lies outside " << window.name();
        }
    }
}

// A slider of a settings window and the stored setting it writes: `key` holds value * scale + offset.
struct SliderSetting {
    const char* slider;
    const char* key;
    float scale = 1.0f;
    float offset = 0.0f;
};

// Each slider of `window`, reached with the arrows, is stepped down and back up with Left and Right;
// every step shows on the slider and is stored, as a drag's change is.
inline void expectArrowsStepSliders(HeadlessDriver& driver, const GameObject& window, std::initializer_list<SliderSetting> sliders) {
    for (const SliderSetting& c : sliders) {
        SCOPED_TRACE(c.slider);
        const GameObject* o = GameUtility::FindDeepChild(&window, c.slider);
        ASSERT_NE(o, nullptr);
        const auto* s = o->getComponent<UISlider>();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(focusOnto(driver, c.slider)) << "the focus stops at " << focusedName();
        const float start = s->value();
        ASSERT_GT(start, 0.15f);
        for (const auto& [k, expected] : {std::pair{Key::Left, start - s->keyStep}, std::pair{Key::Left, start - 2 * s->keyStep},
                                          std::pair{Key::Right, start - s->keyStep}}) {
            tapKey(driver, k);
            EXPECT_NEAR(s->value(), expected, 1e-4f);
            EXPECT_NEAR(Prefs::GetFloat(c.key, -1.0f), expected * c.scale + c.offset, 1e-4f) << c.key;
            EXPECT_EQ(focusedName(), c.slider) << "a step along the bar keeps the focus";
        }
    }
}

}  // namespace vt::testing
