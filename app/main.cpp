#include "app/Options.h"
#include "app/Runner.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UI.h"

namespace {

// The page's one run; it stays after its end so the page can still read its report.
vt::app::RunLoop* browserRun = nullptr;

// A stamp of what the profile folder holds: it changes when a file there is written, replaced or
// removed (the settings store is counted by its commits, which the file times may not tell apart).
std::uint64_t profileStamp(const std::string& folder) {
    std::uint64_t h = 1469598103934665603ull ^ vt::PrefsStore::commitsSoFar();
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            struct stat st {};
            const std::string path = folder + "/" + entry->d_name;
            if (stat(path.c_str(), &st) != 0) continue;
            mix(static_cast<std::uint64_t>(st.st_ino));
            mix(static_cast<std::uint64_t>(st.st_size));
            mix(static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(st.st_mtim.tv_nsec));
        }
        closedir(dir);
    }
    return h;
}

void tellFinished(int exitCode) { vt::browser::notifyPage("finished", nlohmann::json{{"exitCode", exitCode}}.dump()); }

// Pages open in a new tab of the browser (as far as its pop-up rules let a game open one).
bool openInNewTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
}

int runInBrowser(const vt::app::Options& options) {
    vt::Application::setUrlOpener(openInNewTab);
    browserRun = new vt::app::RunLoop(options);
    if (const std::optional<int> early = browserRun->start()) {
        tellFinished(*early);
        return *early;
    }
    vt::browser::notifyPage("started", "{}");
    const std::string folder = browserRun->options().dataDir;
    auto frame = [folder, persisted = profileStamp(folder)]() mutable {
        const bool more = browserRun->frame();
        // What the frame stored reaches lasting storage before the next frame runs.
        if (const std::uint64_t now = profileStamp(folder); now != persisted) {
            persisted = now;
            vt::browser::persistBeforeNextFrame(folder);
        }
        return more;
    };
    auto done = [folder] {
        const int code = browserRun->finish();
        vt::browser::persistBeforeNextFrame(folder);
        tellFinished(code);
    };
    vt::browser::runFrames(frame, done, options.headless);
    vt::browser::persistBeforeNextFrame(folder);  // what the boot wrote
    return 0;
}

}  // namespace

// What the page (and the browser test) can ask the running game.
extern "C" {

// The run's report as it stands, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* vantrel_report() {
    static std::string text;
    text = browserRun ? browserRun->reportNow() : "{}";
    return text.c_str();
}

// Where the UI object of that name is drawn (pixels of the canvas, origin at the bottom left) and
// whether a press there would reach it, as the UI kit's hit test sees it.
EMSCRIPTEN_KEEPALIVE const char* vantrel_ui_point(const char* name) {
    static std::string text;
    const vt::GameObject* object = browserRun && name ? vt::GameObject::find(name) : nullptr;
    nlohmann::json answer{{"found", object != nullptr}};
    if (object) {
        const vt::Vec2 at = vt::UI::screenPointOf(*object);
        answer["x"] = at.x;
        answer["y"] = at.y;
        answer["pressable"] = object->activeInHierarchy() && vt::UI::isPressable(*object);
    }
    text = answer.dump();
    return text.c_str();
}

// The page was hidden (0: the phone locked, another tab or app in front) or shown again (1). Hidden,
// the game pauses a running round and what the profile folder holds is written to IndexedDB at once:
// a hidden page may be killed without another frame.
EMSCRIPTEN_KEEPALIVE void vantrel_page_visibility(int visible) {
    if (!browserRun) return;
    vt::Engine* engine = vt::Engine::currentOrNull();
    if (engine) engine->setApplicationPaused(visible == 0);
    if (visible == 0) vt::browser::persistBeforeNextFrame(browserRun->options().dataDir);
}

// The screen's safe area as the page reads it (a notch, rounded corners, a home bar): insets of the
// canvas in its pixels, which the bars' buttons keep clear of.
EMSCRIPTEN_KEEPALIVE void vantrel_set_safe_area(int left, int top, int right, int bottom) {
    if (vt::Engine* engine = vt::Engine::currentOrNull()) engine->setSafeInsets(vt::Engine::Insets{left, top, right, bottom});
}

// The game's time scale (0 while a pause window holds a round).
EMSCRIPTEN_KEEPALIVE float vantrel_time_scale() {
    const vt::Engine* engine = vt::Engine::currentOrNull();
    return engine ? engine->timeScale() : 1.0f;
}

// The stored profile as --dump-prefs prints it.
EMSCRIPTEN_KEEPALIVE const char* vantrel_prefs() {
    static std::string text;
    text = vt::Prefs::dumpText();
    return text.c_str();
}

}  // extern "C"
#endif

int main(int argc, char** argv) {
    const vt::app::ParseResult parsed = vt::app::parseOptions(argc, argv);
    if (parsed.exitCode >= 0) {
#if defined(__EMSCRIPTEN__)
        tellFinished(parsed.exitCode);  // the page shows what the command line was refused for
#endif
        return parsed.exitCode;
    }
#if defined(__EMSCRIPTEN__)
    return runInBrowser(parsed.options);
#else
    return vt::app::run(parsed.options);
#endif
}
