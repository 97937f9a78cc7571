/*
 * Places list views in a grid and turns a position back into an entry number.
 */
#include "engine/ui/UIMultiRowWrapContent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vt {

void UIMultiRowWrapContent::Start() {
    // The numbering folds columns together once the first column sits more than two widths left.
    if (!horizontal() && itemWidth > 0.0f && std::lround(itemSize / itemWidth) > 2) {
        Log::errorf("%s: item size %.0f is more than twice the item width %.0f; columns share numbers",
                    gameObject().name().c_str(), itemSize, itemWidth);
    }
    UIWrapContent::Start();
}

Vec3 UIMultiRowWrapContent::homePosition(std::size_t i) const {
    if (horizontal()) return Vec3{itemSize * static_cast<float>(i), 0.0f, 0.0f};
    const auto rows = static_cast<std::size_t>(std::max(1, rowNum));
    // With rowNum 3 and both sizes 100, view 4 lands at x = 1 × 100 − 100 = 0 and y = −1 × 100 =
    // −100.
    return Vec3{static_cast<float>(i % rows) * itemWidth - itemSize, -static_cast<float>(i / rows) * itemSize, 0.0f};
}

std::size_t UIMultiRowWrapContent::viewsPerLine() const {
    return horizontal() ? 1u : static_cast<std::size_t>(std::max(1, rowNum));
}

int UIMultiRowWrapContent::realIndexAt(Vec3 p) const {
    // A size of zero or less counts as row or column 0 instead of being divided by.
    const long row = itemSize > 0.0f ? std::lround(p.y / itemSize) : 0;
    const long column = itemWidth > 0.0f ? std::lround(p.x / itemWidth) : 0;
    // At (0, −100) in a grid of three with both sizes 100, row is −1 and column 0, giving 3 × 1 +
    // 2 = 5.
    return static_cast<int>(std::max(1, rowNum) * std::labs(row) + std::labs(column + 2));
}

}  // namespace vt
