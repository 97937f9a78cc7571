#pragma once
// A stable sort in place for the short lists sorted every frame (cameras, UI panels, overlays):
// std::stable_sort may take a temporary buffer from the heap, and a frame of play allocates nothing.
#include <utility>

namespace vt {

template <class It, class Less>
void insertionSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = first + 1; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

}  // namespace vt
