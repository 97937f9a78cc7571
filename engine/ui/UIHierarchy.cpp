/*
 * Answers where an object sits in the tree by walking parent links: which panel or root is above
 * it, and which of two objects is walked first. The kind bits stand in for a checked cast, so a
 * component may carry a bit only if it really is of that type.
 */
#include "engine/ui/UIHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace vt::ui_hierarchy {
namespace {

int depthOf(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

}  // namespace

UIWidget* widgetIn(Component& c) { return (c.kinds() & kWidgetKind) ? static_cast<UIWidget*>(&c) : nullptr; }
UIPanel* panelIn(Component& c) { return (c.kinds() & kPanelKind) ? static_cast<UIPanel*>(&c) : nullptr; }
UIRoot* rootIn(Component& c) { return (c.kinds() & kRootKind) ? static_cast<UIRoot*>(&c) : nullptr; }

UIPanel* panelOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (UIPanel* p = panelIn(*c); p && p->isActiveAndEnabled()) return p;
        }
    }
    return nullptr;
}

// Unlike panelOf, this accepts a root that is inactive or disabled; only a destroyed one is passed
// over.
UIRoot* rootOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (UIRoot* r = rootIn(*c); r && !c->isDestroyed()) return r;
        }
    }
    return nullptr;
}

bool walksBefore(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = depthOf(x);
    int dy = depthOf(y);
    // An ancestor comes before its descendants.
    while (dx > dy) {
        x = x->parent();
        --dx;
        if (x == y) return false;
    }
    // At most one of the two climbing loops runs, bringing both to the same depth. Meeting the
    // other object on the way means it is an ancestor.
    while (dy > dx) {
        y = y->parent();
        --dy;
        if (y == x) return true;
    }
    // Stops at two siblings under the shared parent, or at two top objects, whose parents are both
    // null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (!x->parent() && x->scene() != y->scene()) {
        // The long-lived scene's objects come first, as the engine walks them.
        return x->scene() && x->scene()->name() == "DontDestroyOnLoad";
    }
    return x->siblingIndex() < y->siblingIndex();
}

}  // namespace vt::ui_hierarchy
