// Feeds arbitrary bytes to the recording reader, as a replay of a file would: the line reader, the
// JSON of each line and the checks of every header and frame field. A recording it accepts is
// played into a small engine frame by frame. Any crash, hang, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SessionRecorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto replay = vt::SessionReplay::read(in, "fuzz.rec");
    if (replay) {
        if (replay->frameCount() > vt::SessionReplay::kLastFrame) __builtin_trap();
        if (!replay->header().is_object()) __builtin_trap();
        // Feeding the recorded frames must take every event and message as they are.
        vt::Engine engine;
        const std::uint64_t last = replay->frameCount() < 64 ? replay->frameCount() : 64;
        for (std::uint64_t frame = 1; frame <= last; ++frame) {
            replay->beforeFrame(frame);
            engine.frame(1.0 / 60.0);
        }
    }
    vt::Log::clearErrors();
    return 0;
}
