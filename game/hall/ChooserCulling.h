#pragma once
// Keeps only the rows of a long scrolling list that lie in or near its window switched on, so a
// scroll rebuilds a screenful of tiles rather than all of them. The first and the last entry of each
// culled container stay on, so the list's bounds (and its spring at the ends) are those of the
// whole list.
//
// The entries stay where the builder put them, so each container's entries are sorted by height once
// (again when its children change); each frame the window's edges give, by binary search, the range
// of entries that are on, and only the entries that entered or left that range since the last frame
// are looked at (all of them when the list was just shown).
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class UIPanel;
}  // namespace vt

class ChooserCulling final : public vt::Behaviour {
public:
    // How far beyond the window entries stay on, in the panel's units.
    float margin = 120.0f;

    void setPanel(vt::UIPanel* panel);
    // Children of `container` are switched on and off by where they sit; those for which
    // `culled(child)` is false are left alone.
    void addContainer(vt::GameObject* container, bool keepEnds);
    // Applies the window now to every entry (the list was just shown or moved by code).
    void refresh();

protected:
    void LateUpdate() override;

private:
    struct Entry {
        float y = 0.0f;  // its height in the container
        vt::GameObject* object = nullptr;
        std::size_t child = 0;
    };
    struct Container {
        vt::Ref<vt::GameObject> object;
        bool keepEnds = true;
        // The culled entries, lowest first, as of `children` children.
        std::vector<Entry> entries;
        std::size_t children = 0;
        bool sorted = false;
        // The entries on after the last pass: [on.first, on.second) of `entries`.
        std::size_t onFirst = 0;
        std::size_t onLast = 0;
    };
    static void sortEntries(Container& c, const vt::GameObject& container);
    void cull(bool everyEntry);

    std::vector<const Entry*> changed_;
    vt::Ref<vt::UIPanel> panel_;
    std::vector<Container> containers_;
};
