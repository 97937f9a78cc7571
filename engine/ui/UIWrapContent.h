#pragma once
// A wrap-around list: a few views (the children of this object, in order) recycled over a longer
// list inside a scroll view. Views are laid out one item size apart, downwards (vertical scroll view)
// or rightwards (horizontal); when a view falls more than half the views' span away from the centre
// of the panel's clip window it jumps to the other end, and the item set-up callback is told the view,
// its index among the views and its real index: its place in the list, taken from its position, so
// 0, -1, -2, ... going down and 0, 1, 2, ... going right. With minIndex < maxIndex a view never jumps
// to a real index outside that range, and at the ends the scroll view springs back.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {

class GameObject;
class Transform;
class UIPanel;
class UIScrollView;

class UIWrapContent : public Behaviour {
public:
    using ItemSetup = std::function<void(GameObject* view, int index, int realIndex)>;

    ItemSetup onInitializeItem;
    float itemSize = 100.0f;
    int minIndex = 0;
    int maxIndex = 0;
    // Hides the views that lie outside the clip window.
    bool cullContent = false;

    // Lays the views out again from the first entry and sets every one up.
    void resetChildPositions();
    // Moves the views that fell too far behind to the front; the UI calls this whenever the panel moves.
    void wrapContent();
    bool horizontal() const;
    std::size_t viewCount() const { return views_.size(); }
    // The real index a view stands for where it is now, and at a position of this object's space.
    int realIndexOf(const Transform& view) const;
    virtual int realIndexAt(Vec3 localPosition) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // Where view `i` goes when the list is laid out from the start.
    virtual Vec3 homePosition(std::size_t i) const;
    // How many consecutive views move together (one line of the list).
    virtual std::size_t viewsPerLine() const { return 1; }

    UIScrollView* scrollView() const;
    UIPanel* panel() const;

private:
    void gather();
    void setUp(std::size_t i);

    std::vector<Ref<GameObject>> views_;
    bool gathered_ = false;
    bool firstTime_ = true;
    Vec2 seenClipOffset_{0.0f};
    std::uint64_t seenVersion_ = 0;
};

}  // namespace vt
