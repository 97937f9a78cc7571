/*
 * Runs a table of raw captions through CaptionText::Resolve and compares each result with the
 * expected text.
 */
#include "game/data/CaptionText.h"

#include <gtest/gtest.h>

TEST(CaptionText, ResolvesTheFourEscapesAndKeepsEveryOtherSequence) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(CLASSIC\nMODE)", "CLASSIC\nMODE"},
        {R"(a\tb)", "a\tb"},
        {R"(back\\slash)", "back\\slash"},
        {R"(say \"hi\")", "say \"hi\""},
        {R"(\q stays)", R"(\q stays)"},
        {R"(\u0041)", R"(\u0041)"},
        {R"(ends with \)", R"(ends with \)"},
        {R"(\\n)", R"(\n)"},  // an escaped backslash, then a plain n
        {"", ""},
        {"经典模式", "经典模式"},
    };
    // The input is streamed so that a failure names its row, as one loop runs them all.
    for (const auto& [in, out] : cases) EXPECT_EQ(CaptionText::Resolve(in), out) << in;
}
