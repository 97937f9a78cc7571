#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace vt {

TEST(Log, ErrorsAreKeptAndDebugCanBeSwitchedOff) {
    Log::clearErrors();
    std::vector<std::string> seen;
    const int sink = Log::addSink([&](LogLevel, std::string_view line) { seen.emplace_back(line); });
    Log::setDebugEnabled(false);
    Log::debug("hidden");
    Log::errorf("bad row %d", 7);
    Log::setDebugEnabled(true);
    Log::removeSink(sink);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "bad row 7");
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_EQ(Log::errors()[0], "bad row 7");
}

}  // namespace vt
