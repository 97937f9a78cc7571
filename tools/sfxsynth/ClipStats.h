#pragma once
// Level figures of a clip, used to even out loudness and to report what was written.
#include <cstddef>
#include <vector>

namespace vt::sfx {

struct ClipStats {
    // The window of the short-term loudness: long enough to hear a click, short enough for a blip.
    static constexpr double kShortTermSeconds = 0.05;

    double seconds = 0.0;
    double peak = 0.0;       // largest magnitude, full scale = 1
    double rms = 0.0;        // over the whole clip
    double shortTerm = 0.0;  // the loudest window's RMS

    static ClipStats of(const std::vector<float>& samples);
    static double toDb(double linear);
    static double fromDb(double db);
};

}  // namespace vt::sfx
