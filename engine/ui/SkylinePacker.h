#pragma once
// Places rectangles on a square page as they arrive, keeping the lowest skyline: each rectangle goes
// where its top ends lowest, leftmost on ties. Nothing is ever moved once placed.
#include <optional>
#include <vector>

namespace vt {

class SkylinePacker {
public:
    struct Placement {
        int x = 0;
        int y = 0;
    };

    explicit SkylinePacker(int size);
    int size() const { return size_; }
    std::optional<Placement> place(int width, int height);

private:
    struct Segment {
        int x = 0;
        int width = 0;
        int y = 0;  // height of the skyline over this segment
    };
    // The height a rectangle of `width` would rest at when its left edge is at segment `index`.
    std::optional<int> restingHeight(std::size_t index, int width) const;

    int size_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace vt
