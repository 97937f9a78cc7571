/*
 * Looks an object up by name through recursion; the starting object's own name is never compared.
 */
#include "game/foundation/GameUtility.h"

vt::GameObject* GameUtility::FindDeepChild(const vt::GameObject* target, std::string_view _childName) {
    if (!target) return nullptr;
    // A direct child of that name wins over anything deeper.
    for (std::size_t i = 0; i < target->childCount(); ++i) {
        if (vt::GameObject* c = target->child(i); c->name() == _childName) return c;
    }
    // A match deep under the first child is returned before a direct child of the second.
    for (std::size_t i = 0; i < target->childCount(); ++i) {
        if (vt::GameObject* found = FindDeepChild(target->child(i), _childName)) return found;
    }
    return nullptr;
}
