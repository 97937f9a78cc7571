/*
 * Hands the program's frame function to Emscripten's main loop, and passes saved files and events
 * on to the page. runFrames returns before the frames have run, so its functions live on in a
 * static slot that the browser's later callbacks use. persistBeforeNextFrame pauses that same loop
 * until the storage has been written.
 */
#include "engine/platform/BrowserLoop.h"

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

namespace vt::browser {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};

std::unique_ptr<Loop>& current() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

void oneFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    // Kept until the page goes: `done` may still be reading what the frames left.
    if (loop->done) std::exchange(loop->done, nullptr)();
}

}  // namespace

void runFrames(std::function<bool()> frame, std::function<void()> done, bool asFastAsPossible) {
    // Stored before the loop is set, because oneFrame receives a raw pointer to it.
    current() = std::make_unique<Loop>(Loop{std::move(frame), std::move(done)});
    emscripten_set_main_loop_arg(oneFrame, current().get(), 0, EM_FALSE);
    // Timing can only be set on an existing main loop, so this comes second. It stops the frames
    // waiting for the display's refresh.
    if (asFastAsPossible) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

// Does nothing unless the folder lies on an IDBFS mount. A loop that was not running is neither
// paused nor resumed.
void persistBeforeNextFrame(const std::string& folder) {
    // The frames wait while the page's IndexedDB mount is written out.
    EM_ASM({
        if (typeof IDBFS === "undefined" || !Module.vantrelProfileMounted) return;
        let kept = false;
        try {
            kept = FS.lookupPath(UTF8ToString($0), { follow: true }).node.mount.type === IDBFS;
        } catch (e) {
            kept = false;  // not made yet: nothing to write
        }
        if (!kept) return;
        const loop = Browser.mainLoop;
        const paused = !!loop.func;
        if (paused) loop.pause();
        Module.vantrelPersisting = (Module.vantrelPersisting || 0) + 1;
        FS.syncfs(false, function(error) {
            // Runs whether the write succeeded or not: a failure is logged, yet still counts as
            // finished and resumes the loop, so the game does not stay frozen.
            Module.vantrelPersisting -= 1;
            if (error) err("Prefs: the profile could not be written to the browser's storage: " + error);
            Module.vantrelPersisted = (Module.vantrelPersisted || 0) + 1;
            if (paused) loop.resume();
        });
    }, folder.c_str());
}

// A page without a vantrelEvent handler ignores the call. Both strings are copied into JavaScript
// during it, so they need not outlive it.
void notifyPage(const char* kind, const std::string& json) {
    EM_ASM({
        if (Module.vantrelEvent) Module.vantrelEvent(UTF8ToString($0), UTF8ToString($1));
    }, kind, json.c_str());
}

}  // namespace vt::browser
