#include "engine/core/Log.h"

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

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (level == LogLevel::Debug && !s.debugEnabled) return;
    if (level == LogLevel::Error) {
        if (s.errors.size() < 10000) s.errors.emplace_back(message);
    } else if (level < s.level) {
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Log::writev(LogLevel level, const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (needed < 0) return;
    if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        write(level, std::string_view(stackBuffer, static_cast<size_t>(needed)));
        return;
    }
    std::string big(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(needed));
    write(level, big);
}

void Log::debug(std::string_view m) { write(LogLevel::Debug, m); }
void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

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
    const int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace vt
