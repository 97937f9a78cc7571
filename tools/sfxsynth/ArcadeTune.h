#pragma once
// The background music: a cheerful sixteen-bar tune in C major (bass, chord pad, arpeggio, lead and
// light drums) rendered into a circular buffer, so every tail that runs past the end sounds again at
// the start and the loop joins itself without a seam.
#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

class ArcadeTune {
public:
    static constexpr double kBeatsPerMinute = 120.0;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 16;

    static double beatSeconds() { return 60.0 / kBeatsPerMinute; }
    static double loopSeconds() { return beatSeconds() * kBeatsPerBar * kBars; }

    // The raw mix (levels are set afterwards by Mastering).
    static SoundBuffer render();

private:
    static void addBass(SoundBuffer& out);
    static void addPad(SoundBuffer& out);
    static void addArpeggio(SoundBuffer& out);
    static void addLead(SoundBuffer& out);
    static void addDrums(SoundBuffer& out);
};

}  // namespace vt::sfx
