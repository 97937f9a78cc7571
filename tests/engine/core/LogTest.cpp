/*
 * Checks what the static Log keeps and passes on: errors go to a stored list and to sinks, and
 * text is made printable on the way. Log state is shared by all tests in the process, so each test
 * that logs clears the errors first.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace vt {

TEST(Log, ErrorsAreKeptAndDebugCanBeSwitchedOff) {
    Log::clearErrors();
    std::vector<std::string> seen;
    // The line arrives as a view, so the sink copies it into a string to keep it.
    const int sink = Log::addSink([&](LogLevel, std::string_view line) { seen.emplace_back(line); });
    Log::setDebugEnabled(false);
    Log::debug("hidden");
    Log::errorf("bad row %d", 7);
    Log::setDebugEnabled(true);
    // The sink refers to the local list, so it must be removed before the test returns.
    Log::removeSink(sink);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "bad row 7");
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_EQ(Log::errors()[0], "bad row 7");
}

}  // namespace vt

namespace vt {

struct PrintableCase {
    std::string_view text;
    // Counted in bytes, with the dots added on top. Three two-byte characters cut at 5 keep two
    // whole ones, 4 bytes, followed by "...".
    std::size_t longest;
    std::string_view shown;
};

// What a log line may hold: valid UTF-8 on one line, however the text came.
TEST(Log, TextsAreMadeValidUtf8OnOneLineAndCut) {
    const PrintableCase cases[] = {
        {"Scene_Hall", 160, "Scene_Hall"},
        {"caf\xc3\xa9 \xe6\xbc\xa2", 160, "caf\xc3\xa9 \xe6\xbc\xa2"},
        {"\xff", 160, "\xef\xbf\xbd"},
        {"a\xc3", 160, "a\xef\xbf\xbd"},                      // cut inside a character
        {"\xc0\xaf", 160, "\xef\xbf\xbd\xef\xbf\xbd"},        // an overlong '/'
        {"\xed\xa0\x80", 160, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"\xf4\x90\x80\x80", 160, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
        {"one\n[error] forged", 160, "one\\n[error] forged"},
        {"tab\there\r\x1b[31m\x7f", 160, "tab\\there\\r\\x1b[31m\\x7f"},
        {"abcdefghij", 4, "abcd..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9..."},  // never cut inside a character
    };
    for (const PrintableCase& c : cases) EXPECT_EQ(Log::printable(c.text, c.longest), c.shown) << c.text;
}

TEST(Log, EveryLoggedLineIsPrintable) {
    Log::clearErrors();
    // The bad byte becomes the replacement character and the line break a visible backslash and n,
    // so one call stays one line.
    Log::errorf("no scene %s", "\xff\nNext");
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_EQ(Log::errors()[0], "no scene \xef\xbf\xbd\\nNext");
    Log::error(std::string(5000, 'x'));
    // The 3 leaves room for the dots that mark a cut.
    EXPECT_LE(Log::errors()[1].size(), Log::kLongestLine + 3);
    Log::clearErrors();
}

}  // namespace vt
