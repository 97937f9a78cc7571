/*
 * Switches list entries on and off according to their height relative to the panel's clip window.
 * LateUpdate repeats the pass each frame, and refresh can also be called directly. The panel and
 * containers are held through Ref and checked before use.
 */
#include "game/hall/ChooserCulling.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "game/hall/RewardItem.h"

void ChooserCulling::setPanel(vt::UIPanel* panel) { panel_ = vt::Ref<vt::UIPanel>(panel); }

void ChooserCulling::addContainer(vt::GameObject* container, bool keepEnds) {
    if (container) containers_.push_back(Container{vt::Ref<vt::GameObject>(container), keepEnds});
}

void ChooserCulling::LateUpdate() { refresh(); }

void ChooserCulling::refresh() {
    const vt::UIPanel* panel = panel_.get();
    if (!panel) return;
    const vt::Rect clip = panel->clipRect();
    // With a clip from -300 to 300 and a margin of 120, entries from -420 to 420 stay on.
    const float lo = clip.y - margin;
    const float hi = clip.y + clip.height + margin;
    for (const Container& c : containers_) {
        const vt::GameObject* container = c.object.get();
        if (!container) continue;
        const float base = container->transform().localPosition().y;
        const std::size_t n = container->childCount();
        for (std::size_t i = 0; i < n; ++i) {
            vt::GameObject* entry = container->child(i);
            if (c.keepEnds && (i == 0 || i + 1 == n)) continue;
            // Only the list's entries: effects and the like are shown and hidden by their owners.
            if (!c.keepEnds && !entry->getComponent<RewardItem>()) continue;
            // Adds only the two local offsets, so a container's scale or rotation is not counted.
            const float y = base + entry->transform().localPosition().y;
            const bool on = y >= lo && y <= hi;
            if (entry->activeSelf() != on) entry->setActive(on);
        }
    }
}
