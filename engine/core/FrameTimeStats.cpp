/*
 * Sorts frame times into bins whose widths grow by 1 %, so memory stays fixed while counts
 * accumulate. Adding a time updates the exact extremes and one bin; a quantile walks the bins
 * until it reaches the wanted rank.
 */
#include "engine/core/FrameTimeStats.h"

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

const double kLogRatio = std::log(1.01);

}  // namespace

int FrameTimeStats::binOf(double value) {
    if (!(value >= 1.0)) return 0;
    // A time of 1.0 has logarithm 0 and lands in bin 1; 2.0 gives floor(69.66) + 1 = bin 70.
    const double bin = 1.0 + std::floor(std::log(value) / kLogRatio);
    return bin >= kBins - 1 ? kBins - 1 : static_cast<int>(bin);
}

double FrameTimeStats::middleOf(int bin) {
    if (bin == 0) return 0.5;
    // The geometric middle of [1.01^(bin-1), 1.01^bin).
    return std::exp((static_cast<double>(bin) - 0.5) * kLogRatio);
}

void FrameTimeStats::add(double value) {
    if (!(value > 0.0)) value = 0.0;
    if (count_ == 0) {
        min_ = max_ = value;
    } else {
        min_ = std::min(min_, value);
        max_ = std::max(max_, value);
    }
    ++count_;
    ++bins_[static_cast<std::size_t>(binOf(value))];
}

double FrameTimeStats::quantile(double q) const {
    if (count_ == 0) return 0.0;
    q = std::clamp(q, 0.0, 1.0);
    // The same rank a sorted list of every time would be read at.
    const auto rank = static_cast<std::uint64_t>(q * static_cast<double>(count_ - 1) + 0.5);
    // The end ranks use the exact extremes instead of a bin's middle.
    if (rank == 0) return min_;
    if (rank == count_ - 1) return max_;
    std::uint64_t seen = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        seen += bins_[static_cast<std::size_t>(bin)];
        if (seen > rank) return std::clamp(middleOf(bin), min_, max_);
    }
    return max_;
}

}  // namespace vt
