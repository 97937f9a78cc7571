#include "game/hall/ChooserCulling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "game/hall/RewardItem.h"

void ChooserCulling::setPanel(vt::UIPanel* panel) { panel_ = vt::Ref<vt::UIPanel>(panel); }

void ChooserCulling::addContainer(vt::GameObject* container, bool keepEnds) {
    if (!container) return;
    Container c;
    c.object = vt::Ref<vt::GameObject>(container);
    c.keepEnds = keepEnds;
    containers_.push_back(std::move(c));
}

void ChooserCulling::LateUpdate() { cull(false); }

void ChooserCulling::refresh() { cull(true); }

void ChooserCulling::sortEntries(Container& c, const vt::GameObject& container) {
    c.entries.clear();
    c.children = container.childCount();
    for (std::size_t i = 0; i < c.children; ++i) {
        vt::GameObject* entry = container.child(i);
        if (c.keepEnds && (i == 0 || i + 1 == c.children)) continue;
        // Only the list's entries: effects and the like are shown and hidden by their owners.
        if (!c.keepEnds && !entry->getComponent<RewardItem>()) continue;
        c.entries.push_back(Entry{entry->transform().localPosition().y, entry, i});
    }
    std::stable_sort(c.entries.begin(), c.entries.end(), [](const Entry& a, const Entry& b) { return a.y < b.y; });
    c.sorted = true;
}

void ChooserCulling::cull(bool everyEntry) {
    const vt::UIPanel* panel = panel_.get();
    if (!panel) return;
    const vt::Rect clip = panel->clipRect();
    const float lo = clip.y - margin;
    const float hi = clip.y + clip.height + margin;
    for (Container& c : containers_) {
        const vt::GameObject* container = c.object.get();
        if (!container) continue;
        bool all = everyEntry;
        if (!c.sorted || c.children != container->childCount()) {
            sortEntries(c, *container);
            all = true;
        }
        const float base = container->transform().localPosition().y;
        // Entry heights rise along the list, and so do base + y: the entries on are one run of it.
        const auto begin = c.entries.begin();
        const auto first = std::lower_bound(begin, c.entries.end(), lo,
                                            [base](const Entry& e, float edge) { return base + e.y < edge; });
        const auto last = std::upper_bound(first, c.entries.end(), hi,
                                           [base](float edge, const Entry& e) { return edge < base + e.y; });
        const auto onFirst = static_cast<std::size_t>(first - begin);
        const auto onLast = static_cast<std::size_t>(last - begin);
        // The entries to look at: all, or those between the old and the new edges of the run.
        changed_.clear();
        auto look = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to && i < c.entries.size(); ++i) changed_.push_back(&c.entries[i]);
        };
        if (all) {
            look(0, c.entries.size());
        } else {
            look(std::min(c.onFirst, onFirst), std::max(c.onFirst, onFirst));
            look(std::min(c.onLast, onLast), std::max(c.onLast, onLast));
        }
        c.onFirst = onFirst;
        c.onLast = onLast;
        // Switched in the list's own order, as entries wake in the order they are switched on.
        std::sort(changed_.begin(), changed_.end(), [](const Entry* a, const Entry* b) { return a->child < b->child; });
        for (const Entry* e : changed_) {
            const auto rank = static_cast<std::size_t>(e - &c.entries[0]);
            const bool on = rank >= onFirst && rank < onLast;
            vt::GameObject* entry = e->object;
            if (entry->activeSelf() == on) continue;
            if (container->child(e->child) != entry) {
                // The children were reordered: sort again, and look at every entry, next time.
                c.sorted = false;
                break;
            }
            entry->setActive(on);
        }
    }
}
