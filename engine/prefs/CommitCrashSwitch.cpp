/*
 * Counts store commits in one process-wide state and ends the process when a count reaches the
 * point set in the environment. Each hook loads the points on first use, advances its own counter,
 * then compares, so the two counts part ways when a commit fails between the hooks.
 */
#include "engine/prefs/CommitCrashSwitch.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace vt {
namespace {

struct SwitchState {
    bool loaded = false;
    std::uint64_t before = 0;  // 0: off
    std::uint64_t after = 0;
    std::uint64_t attempts = 0;
    std::uint64_t commits = 0;
};

SwitchState state;

// The whole text must be a decimal number: "12" gives 12, while "12x", "-1", an overflowing number
// or an unset variable gives 0, which leaves that point off.
std::uint64_t point(const char* name) {
    const char* text = std::getenv(name);
    if (!text || !*text) return 0;
    std::uint64_t n = 0;
    const std::string_view v(text);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size()) return 0;
    return n;
}

void load() {
    if (state.loaded) return;
    state.loaded = true;
    state.before = point("VANTREL_CRASH_BEFORE_COMMIT");
    state.after = point("VANTREL_CRASH_AFTER_COMMIT");
}

// As a kill: nothing runs after this, no destructor, no atexit handler, no stream flush.
[[noreturn]] void endNow(const char* when, std::uint64_t n) {
    char line[96];
    char* p = line;
    const auto put = [&p, &line](const char* s) {
        // Text past the buffer is cut, not overrun; one byte of the 96 stays unused.
        const std::size_t room = sizeof line - 1 - static_cast<std::size_t>(p - line);
        const std::size_t len = std::min(std::strlen(s), room);
        std::memcpy(p, s, len);
        p += len;
    };
    char number[24];
    const auto [end, ec] = std::to_chars(number, number + sizeof number - 1, n);
    *(ec == std::errc() ? end : number) = '\0';
    put("vantrel: crash switch: ended ");
    put(when);
    put(" store commit ");
    put(number);
    put("\n");
#if !defined(_WIN32)
    [[maybe_unused]] const auto written = ::write(2, line, static_cast<std::size_t>(p - line));
#if !defined(__EMSCRIPTEN__)
    std::raise(SIGKILL);
#endif
#endif
    // Reached where SIGKILL is not raised, as on Windows and in the browser; it too skips
    // destructors and atexit handlers.
    std::_Exit(137);
}

}  // namespace

void CommitCrashSwitch::beforeCommit() {
    load();
    ++state.attempts;
    if (state.before != 0 && state.attempts == state.before) endNow("just before", state.attempts);
}

void CommitCrashSwitch::afterCommit() {
    load();
    ++state.commits;
    if (state.after != 0 && state.commits == state.after) endNow("right after", state.commits);
}

std::uint64_t CommitCrashSwitch::committed() { return state.commits; }

// Clearing `loaded` makes the next hook read the environment again.
void CommitCrashSwitch::reload() { state = SwitchState{}; }

}  // namespace vt
