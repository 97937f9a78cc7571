/*
 * Answers application-wide requests from one shared record and passes the rest to the engine, the
 * log or the operating system. A page address is checked, remembered, then handed to the opener
 * set with setUrlOpener or, with none set, to a program started as a separate process; it reaches
 * the run report only if that succeeded. Quitting and messages do nothing without a current
 * engine.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"

extern char** environ;

namespace vt {
namespace {

struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    std::function<bool(const std::string&)> opener;
    std::string lastUrl;
    bool keepScreenOn = false;
};

// Built on first use, so these services also work before an engine exists.
AppState& state() {
    static AppState s;
    return s;
}

// The program that opens pages: the one the environment names, else the desktop's own. It is started
// with the address as its one argument, never through a shell.
std::string opener() {
    const char* named = std::getenv(Application::kPageOpenerVariable);
    return named && *named ? std::string(named) : std::string("xdg-open");
}

bool systemOpen(const std::string& url) {
    std::string program = opener();
    // posix_spawnp needs the list to end in a null pointer; the const_cast only satisfies its
    // signature, since the call does not write to the strings.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::errorf("Could not start %s for %s", program.c_str(), url.c_str());
        return false;
    }
    // The opener returns at once; reap it without blocking the frame for long.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

// An upper-case scheme is refused, while bytes of 0x80 and above pass; the cast keeps those from
// comparing as negative where char is signed.
bool isWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme) return false;
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control bytes
    }
    return true;
}

}  // namespace

RuntimePlatform Application::platform() { return state().platform; }
void Application::setPlatform(RuntimePlatform platform) { state().platform = platform; }

void Application::quit() {
    if (Engine* engine = Engine::currentOrNull()) engine->requestQuit();
}

bool Application::openURL(std::string_view url) {
    AppState& s = state();
    if (!isWebAddress(url)) {
        Log::errorf("Refusing to open \"%.*s\": not a web address", static_cast<int>(url.size()), url.data());
        return false;
    }
    // Set before the opener runs, so it names the last accepted address even when opening fails; a
    // refused one leaves it unchanged.
    s.lastUrl = std::string(url);
    const bool opened = s.opener ? s.opener(s.lastUrl) : systemOpen(s.lastUrl);
    if (opened) RunReport::append("pages_opened", s.lastUrl);
    return opened;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return state().lastUrl; }

void Application::setKeepScreenOn(bool on) { state().keepScreenOn = on; }
bool Application::keepScreenOn() { return state().keepScreenOn; }

void Application::setDebugLogEnabled(bool enabled) { Log::setDebugEnabled(enabled); }

void Application::sendMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    // The views are copied into strings because the caller's text may be gone by the time of
    // delivery.
    engine->queueMessage(QueuedMessage{std::string(objectName), std::string(method), std::string(text)});
}

}  // namespace vt
