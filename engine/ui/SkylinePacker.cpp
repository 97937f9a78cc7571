/*
 * Keeps the outline of the used area as segments running left to right across the page, and
 * answers each request by trying the left edge of every segment. place() asks restingHeight() how
 * high each start would lie, takes the lowest that fits and rewrites the outline. Space shut in
 * below a raised segment is not used again.
 */
#include "engine/ui/SkylinePacker.h"

#include <algorithm>

namespace vt {

SkylinePacker::SkylinePacker(int size) : size_(size), skyline_{Segment{0, size, 0}} {}

// Walks right until `width` is covered and returns the tallest height met: over segments 4 wide at
// 10 and 6 wide at 3, a width of 6 rests at 10.
std::optional<int> SkylinePacker::restingHeight(std::size_t index, int width) const {
    if (skyline_[index].x + width > size_) return std::nullopt;
    int y = 0;
    int left = width;
    for (std::size_t i = index; left > 0; ++i) {
        if (i >= skyline_.size()) return std::nullopt;
        y = std::max(y, skyline_[i].y);
        left -= skyline_[i].width;
    }
    return y;
}

std::optional<SkylinePacker::Placement> SkylinePacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size_ || height > size_) return std::nullopt;
    std::size_t bestIndex = skyline_.size();
    int bestY = size_ + 1;
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const auto y = restingHeight(i, width);
        if (y && *y + height <= size_ && *y < bestY) {
            bestY = *y;
            bestIndex = i;
        }
    }
    if (bestIndex == skyline_.size()) return std::nullopt;

    // Raise the skyline under the new rectangle; cut away what it covers of the segments after it.
    const int x = skyline_[bestIndex].x;
    Segment raised{x, width, bestY + height};
    std::size_t i = bestIndex;
    const int right = x + width;
    while (i < skyline_.size() && skyline_[i].x < right) {
        Segment& s = skyline_[i];
        const int end = s.x + s.width;
        if (end <= right) {
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // Only the part beyond the rectangle stays: start 10, width 20 with `right` at 16
            // becomes start 16, width 14.
            s.width = end - right;
            s.x = right;
            break;
        }
    }
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(bestIndex), raised);
    // Neighbours at the same height become one segment.
    for (std::size_t k = 0; k + 1 < skyline_.size();) {
        if (skyline_[k].y == skyline_[k + 1].y) {
            skyline_[k].width += skyline_[k + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        } else {
            // Steps on only when nothing merged, so three equal heights also become one.
            ++k;
        }
    }
    return Placement{x, bestY};
}

}  // namespace vt
