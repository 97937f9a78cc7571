#pragma once
// One pitched voice: an oscillator with an envelope, an optional pitch glide, vibrato, bell-like
// frequency modulation and a low-pass. Defaults make a short, plain sine blip.

namespace vt::sfx {

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

struct ToneDef {
    double start = 0.0;     // seconds into the clip
    double duration = 0.2;  // seconds, release included
    double freq = 440.0;    // Hz at the start
    double freqEnd = 0.0;   // Hz at the end of the glide; 0 keeps the pitch
    double glideTime = 0.0; // seconds the glide takes; 0 glides over the whole voice
    Wave wave = Wave::Sine;
    double duty = 0.25;     // high part of a Wave::Pulse period
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0.0;     // time constant of the fall after the attack; 0 = held
    double sustain = 0.0;   // level the fall tends to
    double release = 0.02;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double vibratoDelay = 0.0;  // seconds before the vibrato has faded in
    double fmRatio = 0.0;       // modulator / carrier frequency; with fmIndex > 0 the wave is a sine
    double fmIndex = 0.0;
    double fmDecay = 0.0;       // time constant of the modulation depth; 0 = constant
    double lowpassHz = 0.0;     // 0 = no filter
};

}  // namespace vt::sfx
