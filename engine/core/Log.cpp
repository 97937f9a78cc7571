/*
 * Turns messages into single lines of printable text and passes them to stderr, the kept error
 * list and the sinks. The formatted variants build their text first and then join the plain ones
 * in write, which filters by level, cleans the text and delivers it. Settings, errors and sinks
 * share one process-wide state without a lock, so calls from several threads need outside
 * synchronisation.
 */
#include "engine/core/Log.h"

#include "engine/core/Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vt {
namespace {

struct LogState {
    bool debugEnabled = true;
    LogLevel level = LogLevel::Info;
    std::vector<std::string> errors;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextSinkId = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Off: break;
    }
    return "";
}

// True for printable ASCII alone. It lets ordinary text skip the piecewise pass; valid UTF-8
// beyond ASCII answers false and is then copied character by character.
bool plain(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7f) return false;
    }
    return true;
}

}  // namespace

std::string Log::printable(std::string_view text, std::size_t longest) {
    static constexpr char hex[] = "0123456789abcdef";
    static constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD
    static constexpr std::string_view kCut = "...";
    std::string out;
    if (text.size() <= longest && plain(text)) return std::string(text);
    out.reserve(std::min(text.size(), longest) + kCut.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::string_view piece;
        char escaped[4] = {'\\', 0, 0, 0};
        std::size_t consumed = 1;
        if (b == '\n' || b == '\t' || b == '\r') {
            escaped[1] = b == '\n' ? 'n' : (b == '\t' ? 't' : 'r');
            piece = std::string_view(escaped, 2);
        } else if (b < 0x20 || b == 0x7f) {
            escaped[1] = 'x';
            // The two hex digits come from the high and low half of the byte: 0x1b gives '1' and
            // 'b', so the text becomes \x1b.
            escaped[2] = hex[b >> 4];
            escaped[3] = hex[b & 0xf];
            piece = std::string_view(escaped, 4);
        } else if (const std::size_t length = utf8text::sequenceLength(text.substr(i)); length > 0) {
            consumed = length;
            piece = text.substr(i, length);
        } else {
            // Just one byte is consumed, so a valid character right after a broken one is still
            // recognised.
            piece = kReplacement;
        }
        // A piece goes in whole or not at all, so neither an escape nor a character is split. The
        // dots come on top of the limit: "abcde" with a limit of 4 becomes "abcd...", 7 bytes.
        if (out.size() + piece.size() > longest) {
            out += kCut;
            return out;
        }
        out += piece;
        i += consumed;
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    LogState& s = state();
    if (level == LogLevel::Debug && !s.debugEnabled) return;
    // Debug lines must pass both tests: with the default level of Info they are dropped even while
    // the debug switch is on. Errors pass even at Off.
    if (level != LogLevel::Error && level < s.level) return;
    // Logged texts reach a terminal, a report's JSON and tests: keep every line one line of valid UTF-8.
    const std::string line = printable(raw, kLongestLine);
    const std::string_view message = line;
    // The cap bounds memory in a run that keeps failing. The earliest errors are kept; later ones
    // are still printed and sent to the sinks.
    if (level == LogLevel::Error && s.errors.size() < 10000) s.errors.emplace_back(message);
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
    // Sinks run in the order they were added. A sink must not add or remove sinks, since that
    // would change the vector during this walk.
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Log::writev(LogLevel level, const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    // Formatting consumes a va_list, and a long message needs a second pass, so the first works on
    // a copy.
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (needed < 0) return;
    // The needed length leaves out the terminating zero: 511 characters fit the stack buffer, 512
    // take the heap path.
    if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        write(level, std::string_view(stackBuffer, static_cast<size_t>(needed)));
        return;
    }
    std::string big(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    // Drops the extra byte that was there for the terminator.
    big.resize(static_cast<size_t>(needed));
    write(level, big);
}

void Log::debug(std::string_view m) { write(LogLevel::Debug, m); }
void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

// va_start has to run in the variadic function itself, so each variant needs its own body around
// the shared writev.
#define VT_LOG_FORMATTED(name, lvl)            \
    void Log::name(const char* format, ...) {  \
        va_list args;                          \
        va_start(args, format);                \
        writev(lvl, format, args);             \
        va_end(args);                          \
    }
VT_LOG_FORMATTED(debugf, LogLevel::Debug)
VT_LOG_FORMATTED(infof, LogLevel::Info)
VT_LOG_FORMATTED(warningf, LogLevel::Warning)
VT_LOG_FORMATTED(errorf, LogLevel::Error)
#undef VT_LOG_FORMATTED

void Log::setDebugEnabled(bool enabled) { state().debugEnabled = enabled; }
bool Log::debugEnabled() { return state().debugEnabled; }
void Log::setLevel(LogLevel level) { state().level = level; }
LogLevel Log::level() { return state().level; }

// Names match exactly, in lower case. On failure the output keeps its old value, so a caller can
// preset a default.
bool Log::parseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& Log::errors() { return state().errors; }
void Log::clearErrors() { state().errors.clear(); }

int Log::addSink(Sink sink) {
    LogState& s = state();
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // sink.
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace vt
