#pragma once
// Where UI objects sit relative to each other: the panel and root above an object, and which of two
// objects comes first in a depth-first walk (parents before children, siblings in order), the order
// the UI draws equal depths in.
namespace vt {

class GameObject;
class UIPanel;
class UIRoot;

namespace ui_hierarchy {

// The nearest live panel at or above `object`.
UIPanel* panelOf(const GameObject& object);
// The UI root at or above `object`.
UIRoot* rootOf(const GameObject& object);
// True when `a` comes before `b` in a depth-first walk. Objects of different trees compare by their
// roots' places in their scene.
bool walksBefore(const GameObject& a, const GameObject& b);

}  // namespace ui_hierarchy
}  // namespace vt
