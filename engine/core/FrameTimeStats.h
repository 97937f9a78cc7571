#pragma once
// The spread of a run's frame times in a fixed amount of memory, however long the run: the smallest
// and largest exactly, and quantiles (the median, the 99th percentile) to within 1 %.
#include <array>
#include <cstdint>

namespace vt {

class FrameTimeStats {
public:
    // A time (any unit, usually microseconds); negative or NaN times count as 0.
    void add(double value);

    std::uint64_t size() const { return count_; }
    double min() const { return count_ ? min_ : 0.0; }
    double max() const { return count_ ? max_ : 0.0; }
    // The value below which a share `q` (0..1) of the times lie, within 1 % of the true one and never
    // outside min..max; 0 when nothing was added.
    double quantile(double q) const;

private:
    // Bin 0 holds times below 1; bin i above it times in [1.01^(i-1), 1.01^i); the last bin also holds
    // everything larger (about 10^8: a frame of 100 s in microseconds).
    static constexpr int kBins = 1854;

    static int binOf(double value);
    static double middleOf(int bin);

    std::array<std::uint64_t, kBins> bins_{};
    std::uint64_t count_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
};

}  // namespace vt
