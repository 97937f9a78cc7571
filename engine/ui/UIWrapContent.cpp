/*
 * Recycles a fixed set of child views along one axis by adding or subtracting a whole span to
 * their local positions. Start lays them out through resetChildPositions, and LateUpdate calls
 * wrapContent once the clip offset or this object's world version differs from the values stored
 * by the last full pass. A view's position is the sole record of its list entry, so each move
 * comes before the set-up callback that reads the index from it. The view list is a snapshot of
 * the children; resetChildPositions takes a new one.
 */
#include "engine/ui/UIWrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"

namespace vt {

void UIWrapContent::Awake() { gameObject().setLayer(UIRoot::kLayer); }

void UIWrapContent::Start() {
    // An earlier reset or full wrap clears the flag, so a layout already in use is not sent back
    // to the first entry.
    if (firstTime_) resetChildPositions();
}

UIScrollView* UIWrapContent::scrollView() const { return gameObject().getComponentInParent<UIScrollView>(); }

UIPanel* UIWrapContent::panel() const { return ui_hierarchy::panelOf(gameObject()); }

bool UIWrapContent::horizontal() const {
    const UIScrollView* view = scrollView();
    return view && view->movement == UIScrollMovement::Horizontal;
}

void UIWrapContent::gather() {
    views_.clear();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) views_.emplace_back(gameObject().child(i));
    gathered_ = true;
}

// Must agree with realIndexAt: view 3 with item size 100 goes to y = -300, which reads back as -3,
// or to x = 300 and 3 when horizontal.
Vec3 UIWrapContent::homePosition(std::size_t i) const {
    const float at = static_cast<float>(i) * itemSize;
    return horizontal() ? Vec3{at, 0.0f, 0.0f} : Vec3{0.0f, -at, 0.0f};
}

int UIWrapContent::realIndexAt(Vec3 p) const {
    if (itemSize <= 0.0f) return 0;
    // Rounds to the nearest slot, so a small drift does not change the entry: y = -240 with item
    // size 100 gives -2.
    return static_cast<int>(std::lround((horizontal() ? p.x : p.y) / itemSize));
}

int UIWrapContent::realIndexOf(const Transform& view) const { return realIndexAt(view.localPosition()); }

void UIWrapContent::setUp(std::size_t i) {
    GameObject* view = views_[i].get();
    if (!view || !onInitializeItem) return;
    onInitializeItem(view, static_cast<int>(i), realIndexOf(view->transform()));
}

void UIWrapContent::resetChildPositions() {
    gather();
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (GameObject* v = views_[i].get()) {
            const float z = v->transform().localPosition().z;
            Vec3 home = homePosition(i);
            home.z = z;
            v->transform().setLocalPosition(home);
        }
    }
    for (std::size_t i = 0; i < views_.size(); ++i) setUp(i);
    // Cleared before wrapping, so that wrapContent sets up again only the lines it moves.
    firstTime_ = false;
    wrapContent();
}

void UIWrapContent::wrapContent() {
    if (!gathered_) gather();
    const UIPanel* p = panel();
    if (!p || views_.empty() || itemSize <= 0.0f) return;
    const bool across = horizontal();
    const int axis = across ? 0 : 1;

    // The centre and half size of the clip window, in this object's space.
    const Rect clip = p->clipRect();
    const Vec3 worldCentre = p->transform().transformPoint(Vec3{clip.x + clip.width * 0.5f, clip.y + clip.height * 0.5f, 0.0f});
    const Vec3 centre = transform().inverseTransformPoint(worldCentre);
    const float halfWindow = (across ? clip.width : clip.height) * 0.5f;

    const std::size_t perLine = std::max<std::size_t>(1, viewsPerLine());
    // Rounds up so that a part-filled last line counts: 7 views at 3 per line make 3 lines.
    const std::size_t lines = (views_.size() + perLine - 1) / perLine;
    // Five lines of 100 give extents of 250 and a span of 500, so a view 260 past the centre lands
    // 240 before it. A view at exactly 250 stays put, which keeps it from flipping between the
    // ends.
    const float extents = itemSize * static_cast<float>(lines) * 0.5f;
    const float span = extents * 2.0f;
    const bool limited = minIndex < maxIndex;
    bool allWithinRange = true;

    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t first = line * perLine;
        const std::size_t last = std::min(views_.size(), first + perLine);
        GameObject* lead = views_[first].get();
        if (!lead) continue;
        bool moved = false;
        // A far jump (after a reset or a fast fling) may take several spans.
        for (std::size_t guard = 0; guard <= lines + 1; ++guard) {
            const float distance = lead->transform().localPosition()[axis] - centre[axis];
            float shift = 0.0f;
            if (distance < -extents) shift = span;
            else if (distance > extents) shift = -span;
            if (shift == 0.0f) break;
            // With limits, one view of the line landing in range is enough, so a part-filled end
            // line can still come in. For the range -9 to 0, a move from y = -500 to -1000 gives
            // -10 and is refused.
            bool allowed = !limited;
            for (std::size_t i = first; i < last && !allowed; ++i) {
                if (const GameObject* v = views_[i].get()) {
                    Vec3 to = v->transform().localPosition();
                    to[axis] += shift;
                    const int real = realIndexAt(to);
                    allowed = real >= minIndex && real <= maxIndex;
                }
            }
            if (!allowed) {
                allWithinRange = false;
                break;
            }
            for (std::size_t i = first; i < last; ++i) {
                if (GameObject* v = views_[i].get()) {
                    Vec3 to = v->transform().localPosition();
                    to[axis] += shift;
                    v->transform().setLocalPosition(to);
                }
            }
            moved = true;
        }
        if (moved || firstTime_) {
            for (std::size_t i = first; i < last; ++i) setUp(i);
        }
        if (cullContent) {
            for (std::size_t i = first; i < last; ++i) {
                if (GameObject* v = views_[i].get()) {
                    const float d = v->transform().localPosition()[axis] - centre[axis];
                    // The extra half item keeps a centred view active while part of it still
                    // overlaps the window's edge.
                    v->setActive(std::abs(d) <= halfWindow + itemSize * 0.5f);
                }
            }
        }
    }
    firstTime_ = false;
    // A refused move means the list has reached an end, so the view is restricted there and left
    // free elsewhere. Without limits its setting is not touched.
    if (UIScrollView* view = scrollView(); view && limited) view->restrictWithinPanel = !allWithinRange;
    seenClipOffset_ = p->clipOffset();
    seenVersion_ = transform().worldVersion();
}

void UIWrapContent::LateUpdate() {
    const UIPanel* p = panel();
    if (!p) return;
    if (p->clipOffset() != seenClipOffset_ || transform().worldVersion() != seenVersion_) wrapContent();
}

}  // namespace vt
