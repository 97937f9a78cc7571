#pragma once
// The engine's log. Debug lines can be switched off for the whole process; errors always reach stderr
// and are also kept so a run's report can list them.
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);

    // printf-style variants.
    static void debugf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void infof(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warningf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void errorf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The process-wide debug switch (the game turns it off at boot).
    static void setDebugEnabled(bool enabled);
    static bool debugEnabled();

    // Lines below this level are not printed (errors are printed whatever the level).
    static void setLevel(LogLevel level);
    static LogLevel level();
    static bool parseLevel(std::string_view text, LogLevel& out);

    // `text` as it may appear in a log line or a report: bytes that are not UTF-8 become U+FFFD and
    // control characters are escaped ("\n", "\t", "\x1b"), so that no text can forge a line of its
    // own; past `longest` bytes it is cut (at a character boundary) and ends in "...". Every logged
    // line goes through it with a generous limit; callers quote texts from outside (scene names,
    // paths, payloads) with the shorter default.
    static std::string printable(std::string_view text, std::size_t longest = kLongestQuote);
    static constexpr std::size_t kLongestQuote = 160;
    static constexpr std::size_t kLongestLine = 2000;

    // Every error line logged since the last clear, in order.
    static const std::vector<std::string>& errors();
    static void clearErrors();

    // An extra receiver of every printed line (tests use it to see what was logged).
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int addSink(Sink sink);
    static void removeSink(int id);

private:
    static void write(LogLevel level, std::string_view message);
    static void writev(LogLevel level, const char* format, va_list args);
};

}  // namespace vt
