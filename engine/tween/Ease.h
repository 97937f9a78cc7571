#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change
// applied. Every curve gives exactly 0 at 0 and exactly 1 at 1; the Back curves overshoot in between.
#include <cstdint>

namespace vt {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace ease {

// The eased value of progress `t`; `t` is clamped to [0, 1].
float evaluate(Ease curve, float t);

}  // namespace ease
}  // namespace vt
