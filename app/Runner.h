#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"

namespace vt::app {

// Runs the game as the options say and returns the process exit code.
int run(const Options& options);

// The same run, one frame at a time, for a host that owns the loop (the browser calls `frame` once
// per display frame and gets control back in between). `run` is start, frame until false, finish.
class RunLoop {
public:
    explicit RunLoop(const Options& options);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Boots the game; an exit code when the run ends before its first frame (a bad argument, a
    // missing window, --dump-prefs).
    std::optional<int> start();
    // Runs one frame; false once the run is over (that frame then did not run).
    bool frame();
    // Ends the run (last screenshot, recording, report) and returns the exit code.
    int finish();
    // The report as it would be written now, as JSON text.
    std::string reportNow() const;
    // The options in force (a replay takes its seed, screen and scene from the recording).
    const Options& options() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace vt::app
