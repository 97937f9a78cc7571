#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/FrameTimeStats.h"

namespace vt {

// A large store of frame times costs no more memory than a small one.
static_assert(sizeof(FrameTimeStats) < 16 * 1024);

// However many frames, the figures stay within 1 % of what a sorted list of every frame gives.
TEST(FrameTimeStats, QuantilesMatchASortedListWithinOnePercent) {
    std::mt19937 random(3);
    std::lognormal_distribution<double> times(5.0, 1.0);
    FrameTimeStats stats;
    std::vector<double> all;
    for (int i = 0; i < 100000; ++i) {
        const double t = times(random);
        stats.add(t);
        all.push_back(t);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(stats.size(), all.size());
    EXPECT_EQ(stats.min(), all.front());
    EXPECT_EQ(stats.max(), all.back());
    for (const double q : {0.0, 0.5, 0.9, 0.99, 1.0}) {
        const double exact = all[static_cast<std::size_t>(q * static_cast<double>(all.size() - 1) + 0.5)];
        EXPECT_NEAR(stats.quantile(q), exact, exact * 0.01) << q;
    }
}

TEST(FrameTimeStats, OddTimesStayInsideMinAndMax) {
    FrameTimeStats stats;
    EXPECT_EQ(stats.quantile(0.5), 0.0);
    stats.add(-4.0);
    stats.add(0.25);
    stats.add(1e12);
    EXPECT_EQ(stats.min(), 0.0);
    EXPECT_EQ(stats.max(), 1e12);
    EXPECT_GE(stats.quantile(0.5), 0.0);  // times below a microsecond share one bin
    EXPECT_LE(stats.quantile(0.5), 1.0);
    EXPECT_EQ(stats.quantile(1.0), 1e12);
}

}  // namespace vt
