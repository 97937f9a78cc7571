#pragma once
// The wrap-around list with several views side by side in each row. Laid out horizontally, view i
// sits at x = itemSize × i; otherwise at x = (i mod rowNum) × itemWidth − itemSize and
// y = −(i / rowNum) × itemSize, and a row of views moves as one. The real index handed to the set-up
// callback is rowNum × |round(y / itemSize)| + |round(x / itemWidth) + 2|, so with itemWidth equal to
// itemSize the entries are numbered 1, 2, 3 along the first row of three, 4, 5, 6 along the next.
// The range limits apply to those numbers: a row moves while any of its views stays in range, and the
// set-up callback hides the views past the end.
#include "engine/ui/UIWrapContent.h"

namespace vt {

class UIMultiRowWrapContent final : public UIWrapContent {
public:
    float itemWidth = 100.0f;
    int rowNum = 1;

    int realIndexAt(Vec3 localPosition) const override;

protected:
    void Start() override;
    Vec3 homePosition(std::size_t i) const override;
    std::size_t viewsPerLine() const override;
};

}  // namespace vt
