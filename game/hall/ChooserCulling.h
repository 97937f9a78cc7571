#pragma once
// Keeps only the rows of a long scrolling list that lie in or near its window switched on, so a
// scroll rebuilds a screenful of tiles rather than all of them. The first and the last entry of each
// culled container stay on, so the list's bounds (and its spring at the ends) are those of the
// whole list.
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
    // Applies the window now (the list was just shown or moved by code).
    void refresh();

protected:
    void LateUpdate() override;

private:
    struct Container {
        vt::Ref<vt::GameObject> object;
        bool keepEnds = true;
    };
    vt::Ref<vt::UIPanel> panel_;
    std::vector<Container> containers_;
};
