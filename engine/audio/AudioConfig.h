#pragma once
// How the audio system starts: which backend, and how many voices may sound at once.
#include <filesystem>

namespace vt {

enum class AudioBackendKind {
    // No device: sources keep their state and timing, nothing is heard (headless runs, tests, CI).
    Null,
    // The machine's sound device through OpenAL; without one the system falls back to Null.
    OpenAL,
    // OpenAL's own mix written to `waveFile` as it is played (16-bit stereo, 44.1 kHz), in real time.
    WaveFile,
};

const char* toString(AudioBackendKind kind);

struct AudioConfig {
    AudioBackendKind backend = AudioBackendKind::Null;
    // For WaveFile. OpenAL reads its set-up once per process, so one process writes one file: a later
    // wave writer on another path, or on the first use of OpenAL having been for a device, is refused.
    std::filesystem::path waveFile;
    // Voices that may sound at once; a sound started when all are busy takes the least important
    // (then the oldest) one.
    int maxVoices = 32;
};

}  // namespace vt
