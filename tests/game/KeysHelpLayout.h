/*
 * Compares the printed text of each label under "KeysHelp" with the "Frame" widget's rectangle and
 * with the window's active buttons. All rectangles pass through rectIn first, so they are compared
 * in the window's own space whatever their parents' offsets and scales. The fatal assertions end
 * only the helper, not the test that calls it.
 */
#pragma once
// The keys' help of a pause window ("KeysHelp"), judged as a player sees it: each line lies inside
// the window's card, and none covers a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "game/foundation/GameUtility.h"

namespace vt::testing {

// `r`, in `o`'s own space, in `window`'s space.
inline Rect rectIn(const GameObject& window, const GameObject& o, Rect r) {
    // Only two opposite corners are mapped, which is enough while the object is not tilted against
    // the window. Taking the minimum and the absolute difference keeps the size positive under a
    // mirrored scale: corners landing at x = 50 and -50 give x = -50, width 100.
    const Vec3 a = window.transform().inverseTransformPoint(o.transform().transformPoint(Vec3{r.x, r.y, 0.0f}));
    const Vec3 b = window.transform().inverseTransformPoint(o.transform().transformPoint(Vec3{r.x + r.width, r.y + r.height, 0.0f}));
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

inline bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline void expectKeysHelpFits(GameObject& window) {
    GameObject* help = GameUtility::FindDeepChild(&window, "KeysHelp");
    GameObject* frame = GameUtility::FindDeepChild(&window, "Frame");
    ASSERT_NE(help, nullptr);
    ASSERT_NE(frame, nullptr);
    Rect card = rectIn(window, *frame, frame->getComponent<UIWidget>()->localRect());
    // The frame's rim is not room for text.
    constexpr float kRim = 14.0f;
    card = Rect{card.x + kRim, card.y + kRim, card.width - 2 * kRim, card.height - 2 * kRim};
    std::vector<UILabel*> lines;
    help->getComponentsInChildren(lines, true);
    ASSERT_FALSE(lines.empty());
    std::vector<UIBoxCollider*> colliders;
    window.getComponentsInChildren(colliders);
    for (UILabel* line : lines) {
        SCOPED_TRACE(line->text());
        const Vec2 size = line->printedSize();
        // An empty line would pass the bounds checks without proving anything.
        ASSERT_GT(size.x, 0.0f);
        const Vec2 pivot = line->pivot();
        // The pivot is the label's local origin, so a 100 × 20 text with pivot (0.5, 0.5) spans
        // -50 to 50 and -10 to 10.
        const Rect r = rectIn(window, line->gameObject(), Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y});
        EXPECT_GE(r.x, card.x);
        EXPECT_LE(r.x + r.width, card.x + card.width);
        EXPECT_GE(r.y, card.y);
        EXPECT_LE(r.y + r.height, card.y + card.height);
        for (UIBoxCollider* c : colliders) {
            // Colliders without a button may lie under the text.
            if (!c->gameObject().activeInHierarchy() || !c->gameObject().getComponent<UIButton>()) continue;
            EXPECT_FALSE(overlap(r, rectIn(window, c->gameObject(), c->localRect()))) << "covers " << c->gameObject().name();
        }
    }
}

}  // namespace vt::testing
