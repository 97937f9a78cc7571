#pragma once
// How a label places its lines: each line left, centred or right within the label's width, and the
// block of lines at the top, middle or bottom of its height.
#include <cstdint>

namespace vt {

enum class UIAlign : std::uint8_t { Left, Center, Right };
enum class UIVerticalAlign : std::uint8_t { Top, Middle, Bottom };

}  // namespace vt
