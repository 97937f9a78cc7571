#pragma once
// Where UI objects sit relative to each other: the panel and root above an object, and which of two
// objects comes first in a depth-first walk (parents before children, siblings in order), the order
// the UI draws equal depths in.
//
// The UI's components carry kind bits (Component::kinds), so the walks the UI makes every frame tell
// a widget, a panel or a root from other components with one test instead of a cast:
//   for (const auto& c : object.components())
//       if (UIWidget* w = ui_hierarchy::widgetIn(*c); w && w->isActiveAndEnabled()) ...
// What a component found above itself (its panel, its root) it keeps while Component::treeVersion()
// stands still: reparenting, activating or destroying anything moves it on.
#include <cstdint>

#include "engine/core/Component.h"

namespace vt {

class GameObject;
class UIPanel;
class UIRoot;
class UIWidget;

namespace ui_hierarchy {

inline constexpr std::uint8_t kWidgetKind = 1u << 0;
inline constexpr std::uint8_t kPanelKind = 1u << 1;
inline constexpr std::uint8_t kRootKind = 1u << 2;

// The component as a widget, panel or root, or nullptr when it is none.
UIWidget* widgetIn(Component& c);
UIPanel* panelIn(Component& c);
UIRoot* rootIn(Component& c);

// The nearest live panel at or above `object`.
UIPanel* panelOf(const GameObject& object);
// The UI root at or above `object`.
UIRoot* rootOf(const GameObject& object);
// True when `a` comes before `b` in a depth-first walk. Objects of different trees compare by their
// roots' places in their scene.
bool walksBefore(const GameObject& a, const GameObject& b);

}  // namespace ui_hierarchy
}  // namespace vt
