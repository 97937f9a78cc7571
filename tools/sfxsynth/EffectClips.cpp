#include "tools/sfxsynth/EffectClips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "tools/sfxsynth/Rng.h"
#include "tools/sfxsynth/Voices.h"

namespace vt::sfx::effects {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double hz(double midiNote) {
    return midiToHz(midiNote);
}

// A struck chime: a warm body whose brightness (frequency modulation) fades faster than its level,
// plus a faint inharmonic overtone that makes it ring like metal rather than sound like an organ.
void bell(SoundBuffer& b, double t, double freq, double amp, double decay, double brightness) {
    ToneDef body;
    body.start = t;
    body.duration = decay * 6.0 + 0.03;
    body.freq = freq;
    body.amp = amp;
    body.attack = 0.002;
    body.decay = decay;
    body.release = std::min(0.06, body.duration * 0.3);
    body.fmRatio = 1.0;
    body.fmIndex = brightness;
    body.fmDecay = decay * 0.4;
    addTone(b, body);

    ToneDef overtone = body;
    overtone.freq = freq * 2.76;
    overtone.amp = amp * 0.25 * brightness / (1.0 + brightness);
    overtone.fmIndex = 0.0;
    overtone.decay = decay * 0.3;
    addTone(b, overtone);
}

// A dull pitch-dropping sine: a ball landing, a pop, the weight under a crash.
void thump(SoundBuffer& b, double t, double fromHz, double toHz, double amp, double decay) {
    ToneDef tone;
    tone.start = t;
    tone.duration = decay * 6.0 + 0.02;
    tone.freq = fromHz;
    tone.freqEnd = toHz;
    tone.glideTime = std::min(0.08, tone.duration);
    tone.amp = amp;
    tone.attack = 0.001;
    tone.decay = decay;
    tone.release = std::min(0.03, tone.duration * 0.3);
    addTone(b, tone);
}

// A knock on wood: three quickly dying modes of a plank and the click of the hit.
void knock(SoundBuffer& b, double t, double freq, double amp, std::uint64_t seed) {
    constexpr std::array<double, 3> kModeRatios{1.0, 2.31, 3.93};
    constexpr std::array<double, 3> kModeAmps{1.0, 0.45, 0.22};
    constexpr std::array<double, 3> kModeDecays{0.045, 0.022, 0.011};
    for (std::size_t m = 0; m < kModeRatios.size(); ++m) {
        ToneDef mode;
        mode.start = t;
        mode.duration = kModeDecays[m] * 7.0;
        mode.freq = freq * kModeRatios[m];
        mode.amp = amp * kModeAmps[m];
        mode.attack = 0.0008;
        mode.decay = kModeDecays[m];
        mode.release = mode.duration * 0.3;
        addTone(b, mode);
    }
    NoiseDef click;
    click.start = t;
    click.duration = 0.02;
    click.amp = amp * 0.8;
    click.attack = 0.0005;
    click.decay = 0.004;
    click.release = 0.006;
    click.filter = NoiseFilter::Bandpass;
    click.cutoff = std::min(freq * 8.0, 5000.0);
    click.q = 1.0;
    click.seed = seed;
    addNoise(b, click);
}

// Tiny high pings scattered over a stretch of time, picked from a pentatonic scale so they never clash.
void sparkle(SoundBuffer& b, double from, double length, int count, double amp, std::uint64_t seed) {
    constexpr std::array<int, 8> kNotes{93, 96, 98, 100, 103, 105, 108, 110};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double at = rng.uniform();
        const double t = from + length * at;
        const int note = kNotes[static_cast<std::size_t>(rng.next() % kNotes.size())];
        // Later pings are quieter, so the sparkle fades rather than stops.
        const double level = amp * (0.5 + 0.5 * rng.uniform()) * (1.0 - 0.6 * at);
        ToneDef ping;
        ping.start = t;
        ping.duration = 0.18;
        ping.freq = hz(note);
        ping.amp = level;
        ping.attack = 0.001;
        ping.decay = rng.range(0.03, 0.06);
        ping.release = 0.05;
        addTone(b, ping);
    }
}

// A brass-like note: a saw through a low-pass, swelling in with a touch of vibrato on long notes.
void brass(SoundBuffer& b, double t, double note, double length, double amp, double cutoff) {
    ToneDef tone;
    tone.start = t;
    tone.duration = length;
    tone.freq = hz(note);
    tone.wave = Wave::Saw;
    tone.amp = amp;
    tone.attack = 0.015;
    tone.decay = 0.2;
    tone.sustain = 0.6;
    tone.release = std::min(0.12, length * 0.4);
    tone.lowpassHz = cutoff;
    if (length > 0.3) {
        tone.vibratoHz = 5.5;
        tone.vibratoCents = 14.0;
        tone.vibratoDelay = 0.18;
    }
    addTone(b, tone);
}

// A soft held chord under the end of a jingle.
void pad(SoundBuffer& b, double t, std::initializer_list<int> notes, double length, double amp) {
    for (const int note : notes) {
        ToneDef tone;
        tone.start = t;
        tone.duration = length;
        tone.freq = hz(note);
        tone.wave = Wave::Triangle;
        tone.amp = amp;
        tone.attack = 0.04;
        tone.decay = length * 0.6;
        tone.sustain = 0.3;
        tone.release = length * 0.45;
        addTone(b, tone);
    }
}

}  // namespace

SoundBuffer score(int points) {
    struct Tier {
        int points;
        std::array<int, 4> notes;
        int noteCount;
        double step;        // seconds between the chime's notes
        double brightness;  // frequency-modulation depth of each chime
        double decay;
        double seconds;
    };
    // Each hole climbs the major chord a little further and rings a little brighter and longer.
    static constexpr std::array<Tier, 6> kTiers{{
        {10, {76, 0, 0, 0}, 1, 0.0, 0.5, 0.11, 0.45},
        {20, {76, 79, 0, 0}, 2, 0.07, 0.8, 0.13, 0.55},
        {30, {79, 84, 0, 0}, 2, 0.07, 1.1, 0.15, 0.65},
        {40, {79, 84, 88, 0}, 3, 0.065, 1.4, 0.17, 0.8},
        {50, {84, 88, 91, 0}, 3, 0.06, 1.8, 0.19, 0.9},
        {100, {84, 88, 91, 96}, 4, 0.055, 2.6, 0.3, 1.35},
    }};
    const Tier* tier = &kTiers.front();
    for (const Tier& candidate : kTiers) {
        if (points >= candidate.points) {
            tier = &candidate;
        }
    }
    SoundBuffer b(tier->seconds);
    // The ball dropping into the hole, under the chime.
    thump(b, 0.0, 260.0, 140.0, 0.35, 0.025);
    for (int i = 0; i < tier->noteCount; ++i) {
        const double t = 0.01 + tier->step * i;
        const double note = tier->notes[static_cast<std::size_t>(i)];
        bell(b, t, hz(note), 0.3, tier->decay, tier->brightness);
    }
    if (tier->points >= 100) {
        // The top hole: the whole chord rings together once more, under a sparkle.
        const double t = 0.01 + tier->step * 4;
        for (const int note : {72, 79, 84}) {
            bell(b, t, hz(note), 0.12, 0.35, 1.0);
        }
        sparkle(b, 0.15, 0.75, 14, 0.07, 100);
    }
    return b;
}

SoundBuffer begin() {
    // Ready, steady, go: two short beeps and a higher long one.
    SoundBuffer b(0.95);
    struct Beep {
        double t;
        int note;
        double length;
    };
    for (const Beep beep : {Beep{0.0, 79, 0.11}, Beep{0.2, 79, 0.11}, Beep{0.4, 84, 0.5}}) {
        ToneDef lead;
        lead.start = beep.t;
        lead.duration = beep.length;
        lead.freq = hz(beep.note);
        lead.wave = Wave::Square;
        lead.amp = 0.22;
        lead.attack = 0.004;
        lead.decay = 0.25;
        lead.sustain = 0.5;
        lead.release = beep.length * 0.35;
        lead.lowpassHz = 3200.0;
        addTone(b, lead);
        ToneDef body = lead;
        body.freq = hz(beep.note - 12);
        body.wave = Wave::Triangle;
        body.amp = 0.25;
        body.lowpassHz = 0.0;
        addTone(b, body);
    }
    bell(b, 0.4, hz(96), 0.08, 0.12, 0.8);
    return b;
}

SoundBuffer gameOver() {
    // A gentle falling cadence, G E D C, settling on a soft C major chord.
    SoundBuffer b(1.9);
    struct Note {
        double t;
        int note;
        double length;
    };
    for (const Note n : {Note{0.0, 67, 0.32}, Note{0.3, 64, 0.32}, Note{0.6, 62, 0.32}, Note{0.9, 60, 0.95}}) {
        ToneDef voice;
        voice.start = n.t;
        voice.duration = n.length;
        voice.freq = hz(n.note);
        voice.wave = Wave::Triangle;
        voice.amp = 0.35;
        voice.attack = 0.012;
        voice.decay = 0.35;
        voice.sustain = 0.35;
        voice.release = n.length * 0.4;
        if (n.length > 0.5) {
            voice.vibratoHz = 5.0;
            voice.vibratoCents = 12.0;
            voice.vibratoDelay = 0.25;
        }
        addTone(b, voice);
        ToneDef shine = voice;
        shine.freq = hz(n.note + 12);
        shine.wave = Wave::Sine;
        shine.amp = 0.1;
        shine.decay = 0.15;
        shine.sustain = 0.1;
        addTone(b, shine);
    }
    pad(b, 0.9, {48, 55, 64}, 0.98, 0.09);
    return b;
}

SoundBuffer inBox() {
    // The ball lands on the lane's wooden floor.
    SoundBuffer b(0.25);
    knock(b, 0.0, 180.0, 0.45, 9);
    thump(b, 0.0, 140.0, 90.0, 0.4, 0.035);
    return b;
}

SoundBuffer inShiningHole() {
    // A quick glittering run up the chord, a cloud of sparkles and a faint airy shimmer.
    SoundBuffer b(1.1);
    constexpr std::array<int, 6> kRun{84, 88, 91, 96, 100, 103};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        bell(b, 0.045 * static_cast<double>(i), hz(kRun[i]), 0.22, i + 1 == kRun.size() ? 0.25 : 0.12, 1.5);
    }
    sparkle(b, 0.1, 0.8, 22, 0.1, 10);
    NoiseDef shimmer;
    shimmer.start = 0.02;
    shimmer.duration = 0.95;
    shimmer.amp = 0.12;
    shimmer.attack = 0.08;
    shimmer.decay = 0.25;
    shimmer.release = 0.4;
    shimmer.filter = NoiseFilter::Highpass;
    shimmer.cutoff = 6500.0;
    shimmer.seed = 11;
    addNoise(b, shimmer);
    return b;
}

SoundBuffer newHighScore() {
    // A short brass fanfare climbing to a held top note over a chord, with chimes on the last note.
    SoundBuffer b(1.85);
    struct Note {
        double t;
        int note;
        double length;
    };
    for (const Note n : {Note{0.0, 67, 0.12}, Note{0.13, 72, 0.12}, Note{0.26, 76, 0.12}, Note{0.39, 79, 0.36},
                         Note{0.78, 76, 0.13}, Note{0.92, 84, 0.85}}) {
        brass(b, n.t, n.note, n.length, 0.2, 2600.0);
    }
    for (const int note : {60, 64, 67}) {
        brass(b, 0.92, note, 0.85, 0.07, 1500.0);
    }
    bell(b, 0.92, hz(96), 0.12, 0.3, 1.6);
    bell(b, 0.92, hz(91), 0.1, 0.3, 1.2);
    sparkle(b, 0.95, 0.7, 10, 0.06, 12);
    return b;
}

SoundBuffer roll() {
    // A ball rolling up a wooden lane: a low rumble that wobbles as the ball turns, the hum of the
    // ball itself slowing down, and the soft clack of plank joints passing further and further apart.
    constexpr double kSeconds = 1.1;
    SoundBuffer b(kSeconds);
    NoiseDef rumble;
    rumble.duration = kSeconds;
    rumble.amp = 4.0;
    rumble.attack = 0.04;
    rumble.release = 0.45;
    rumble.filter = NoiseFilter::Lowpass;
    rumble.cutoff = 340.0;
    rumble.cutoffEnd = 220.0;
    rumble.q = 0.9;
    rumble.seed = 21;
    addNoise(b, rumble);

    ToneDef hum;
    hum.duration = kSeconds;
    hum.freq = 86.0;
    hum.freqEnd = 62.0;
    hum.wave = Wave::Triangle;
    hum.amp = 0.22;
    hum.attack = 0.05;
    hum.release = 0.45;
    addTone(b, hum);

    // The wobble of a turning ball, and the roll fading as the ball travels away.
    std::vector<float>& x = b.samples();
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / SoundBuffer::kSampleRate;
        const double wobble = 1.0 + 0.25 * std::sin(kTwoPi * 11.0 * t) + 0.15 * std::sin(kTwoPi * 17.3 * t + 1.3) +
                              0.1 * std::sin(kTwoPi * 23.9 * t + 2.1);
        x[i] = static_cast<float>(x[i] * wobble * std::exp(-t / 0.9));
    }

    double t = 0.06;
    double gap = 0.075;
    std::uint64_t seed = 22;
    while (t < 0.85) {
        knock(b, t, 420.0, 0.1 * std::exp(-t / 0.9), seed++);
        t += gap;
        gap *= 1.12;
    }
    return b;
}

SoundBuffer shoot() {
    // A tick as the ball leaves the launcher, and a short rising whoosh.
    SoundBuffer b(0.32);
    NoiseDef click;
    click.duration = 0.015;
    click.amp = 0.8;
    click.attack = 0.0005;
    click.decay = 0.003;
    click.release = 0.005;
    click.filter = NoiseFilter::Bandpass;
    click.cutoff = 3500.0;
    click.q = 1.2;
    click.seed = 31;
    addNoise(b, click);
    ToneDef tick;
    tick.duration = 0.03;
    tick.freq = 1800.0;
    tick.amp = 0.3;
    tick.attack = 0.0005;
    tick.decay = 0.006;
    tick.release = 0.01;
    addTone(b, tick);
    NoiseDef whoosh;
    whoosh.start = 0.005;
    whoosh.duration = 0.3;
    whoosh.amp = 1.1;
    whoosh.attack = 0.06;
    whoosh.release = 0.2;
    whoosh.filter = NoiseFilter::Bandpass;
    whoosh.cutoff = 600.0;
    whoosh.cutoffEnd = 3200.0;
    whoosh.q = 1.4;
    whoosh.seed = 32;
    addNoise(b, whoosh);
    return b;
}

SoundBuffer win() {
    // Ta-da-da-daaa: a quick run up C major onto a held top C with its chord, chimes and sparkles.
    SoundBuffer b(1.6);
    struct Note {
        double t;
        int note;
        double length;
    };
    for (const Note n : {Note{0.0, 72, 0.1}, Note{0.11, 76, 0.1}, Note{0.22, 79, 0.1}, Note{0.33, 84, 1.2}}) {
        ToneDef lead;
        lead.start = n.t;
        lead.duration = n.length;
        lead.freq = hz(n.note);
        lead.wave = Wave::Pulse;
        lead.duty = 0.3;
        lead.amp = 0.18;
        lead.attack = 0.008;
        lead.decay = 0.25;
        lead.sustain = 0.5;
        lead.release = n.length * 0.4;
        lead.lowpassHz = 3000.0;
        if (n.length > 0.5) {
            lead.vibratoHz = 5.5;
            lead.vibratoCents = 12.0;
            lead.vibratoDelay = 0.2;
        }
        addTone(b, lead);
        bell(b, n.t, hz(n.note + 12), 0.1, 0.12, 1.0);
    }
    for (const int note : {72, 76, 79}) {
        brass(b, 0.33, note, 1.2, 0.07, 1800.0);
    }
    sparkle(b, 0.35, 0.85, 10, 0.06, 41);
    return b;
}

SoundBuffer slowTime() {
    // Everything winds down: a tone and a whoosh sliding three octaves down with a tape-like wobble.
    SoundBuffer b(1.1);
    ToneDef tone;
    tone.duration = 1.08;
    tone.freq = 880.0;
    tone.freqEnd = 110.0;
    tone.glideTime = 1.0;
    tone.wave = Wave::Saw;
    tone.amp = 0.28;
    tone.attack = 0.02;
    tone.decay = 0.8;
    tone.sustain = 0.35;
    tone.release = 0.2;
    tone.lowpassHz = 1800.0;
    tone.vibratoHz = 5.0;
    tone.vibratoCents = 25.0;
    addTone(b, tone);
    ToneDef under = tone;
    under.freq = 440.0;
    under.freqEnd = 55.0;
    under.wave = Wave::Sine;
    under.amp = 0.3;
    under.lowpassHz = 0.0;
    addTone(b, under);
    NoiseDef air;
    air.duration = 1.0;
    air.amp = 0.3;
    air.attack = 0.05;
    air.release = 0.35;
    air.filter = NoiseFilter::Bandpass;
    air.cutoff = 3000.0;
    air.cutoffEnd = 300.0;
    air.q = 2.5;
    air.seed = 51;
    addNoise(b, air);
    return b;
}

SoundBuffer slowTimeReset() {
    // Back to speed: the same voices sliding up again, quicker, ending bright.
    SoundBuffer b(0.8);
    ToneDef tone;
    tone.duration = 0.78;
    tone.freq = 110.0;
    tone.freqEnd = 880.0;
    tone.glideTime = 0.7;
    tone.wave = Wave::Saw;
    tone.amp = 0.28;
    tone.attack = 0.08;
    tone.release = 0.14;
    tone.lowpassHz = 1800.0;
    tone.vibratoHz = 5.0;
    tone.vibratoCents = 20.0;
    addTone(b, tone);
    ToneDef under = tone;
    under.freq = 55.0;
    under.freqEnd = 440.0;
    under.wave = Wave::Sine;
    under.amp = 0.3;
    under.lowpassHz = 0.0;
    addTone(b, under);
    NoiseDef air;
    air.duration = 0.75;
    air.amp = 0.3;
    air.attack = 0.1;
    air.release = 0.2;
    air.filter = NoiseFilter::Bandpass;
    air.cutoff = 300.0;
    air.cutoffEnd = 3000.0;
    air.q = 2.5;
    air.seed = 52;
    addNoise(b, air);
    return b;
}

SoundBuffer modelHit() {
    // A bouncy bonk off a bumper.
    SoundBuffer b(0.28);
    ToneDef bonk;
    bonk.duration = 0.26;
    bonk.freq = 620.0;
    bonk.freqEnd = 300.0;
    bonk.glideTime = 0.08;
    bonk.amp = 0.5;
    bonk.attack = 0.001;
    bonk.decay = 0.06;
    bonk.release = 0.06;
    addTone(b, bonk);
    ToneDef edge = bonk;
    edge.freq = 930.0;
    edge.freqEnd = 450.0;
    edge.wave = Wave::Triangle;
    edge.amp = 0.15;
    edge.decay = 0.04;
    addTone(b, edge);
    NoiseDef click;
    click.duration = 0.012;
    click.amp = 0.4;
    click.attack = 0.0005;
    click.decay = 0.002;
    click.release = 0.004;
    click.filter = NoiseFilter::Bandpass;
    click.cutoff = 2500.0;
    click.q = 1.0;
    click.seed = 61;
    addNoise(b, click);
    return b;
}

SoundBuffer ballHit() {
    // Two hard balls clacking: a few bright, very short resonances over a crack.
    SoundBuffer b(0.12);
    struct Mode {
        double freq;
        double amp;
        double decay;
    };
    for (const Mode m : {Mode{2300.0, 0.5, 0.012}, Mode{3700.0, 0.3, 0.007}, Mode{5200.0, 0.15, 0.004}}) {
        ToneDef tone;
        tone.duration = m.decay * 8.0;
        tone.freq = m.freq;
        tone.amp = m.amp;
        tone.attack = 0.0005;
        tone.decay = m.decay;
        tone.release = tone.duration * 0.3;
        addTone(b, tone);
    }
    NoiseDef crack;
    crack.duration = 0.02;
    crack.amp = 0.6;
    crack.attack = 0.0005;
    crack.decay = 0.003;
    crack.release = 0.006;
    crack.filter = NoiseFilter::Bandpass;
    crack.cutoff = 4500.0;
    crack.q = 1.5;
    crack.seed = 71;
    addNoise(b, crack);
    return b;
}

SoundBuffer purchase() {
    // Cha-ching: the clack of a till drawer twice, then a bright bell.
    SoundBuffer b(1.1);
    for (int i = 0; i < 2; ++i) {
        const double t = 0.07 * i;
        NoiseDef cha;
        cha.start = t;
        cha.duration = 0.05;
        cha.amp = 0.6;
        cha.attack = 0.001;
        cha.decay = 0.012;
        cha.release = 0.015;
        cha.filter = i == 0 ? NoiseFilter::Highpass : NoiseFilter::Bandpass;
        cha.cutoff = i == 0 ? 2500.0 : 1800.0;
        cha.seed = 81 + static_cast<std::uint64_t>(i);
        addNoise(b, cha);
        knock(b, t, i == 0 ? 260.0 : 200.0, 0.3, 83 + static_cast<std::uint64_t>(i));
    }
    bell(b, 0.14, hz(100), 0.22, 0.22, 2.0);
    bell(b, 0.14, hz(95), 0.22, 0.22, 2.0);
    NoiseDef glint;
    glint.start = 0.14;
    glint.duration = 0.4;
    glint.amp = 0.05;
    glint.attack = 0.002;
    glint.decay = 0.08;
    glint.release = 0.1;
    glint.filter = NoiseFilter::Highpass;
    glint.cutoff = 7000.0;
    glint.seed = 85;
    addNoise(b, glint);
    return b;
}

SoundBuffer equip() {
    // Snap into place: a click and two quick notes up.
    SoundBuffer b(0.4);
    NoiseDef click;
    click.duration = 0.01;
    click.amp = 0.5;
    click.attack = 0.0005;
    click.decay = 0.002;
    click.release = 0.004;
    click.filter = NoiseFilter::Bandpass;
    click.cutoff = 3000.0;
    click.seed = 91;
    addNoise(b, click);
    thump(b, 0.0, 300.0, 180.0, 0.2, 0.02);
    bell(b, 0.0, hz(79), 0.3, 0.07, 0.8);
    bell(b, 0.075, hz(84), 0.3, 0.09, 0.8);
    return b;
}

SoundBuffer onFire() {
    // A ball launched in a fire streak: a roar, a rising whoosh, crackling sparks and a climbing growl.
    SoundBuffer b(0.85);
    NoiseDef roar;
    roar.duration = 0.85;
    roar.amp = 2.0;
    roar.attack = 0.03;
    roar.decay = 0.25;
    roar.sustain = 0.2;
    roar.release = 0.25;
    roar.filter = NoiseFilter::Lowpass;
    roar.cutoff = 250.0;
    roar.cutoffEnd = 500.0;
    roar.seed = 101;
    addNoise(b, roar);
    NoiseDef whoosh;
    whoosh.duration = 0.7;
    whoosh.amp = 1.2;
    whoosh.attack = 0.05;
    whoosh.release = 0.3;
    whoosh.filter = NoiseFilter::Bandpass;
    whoosh.cutoff = 500.0;
    whoosh.cutoffEnd = 2800.0;
    whoosh.q = 1.0;
    whoosh.seed = 102;
    addNoise(b, whoosh);
    NoiseDef sparks;
    sparks.duration = 0.8;
    sparks.amp = 2.0;
    sparks.attack = 0.01;
    sparks.decay = 0.35;
    sparks.release = 0.2;
    sparks.filter = NoiseFilter::Bandpass;
    sparks.cutoff = 3500.0;
    sparks.q = 1.5;
    sparks.impulsesPerSecond = 90.0;
    sparks.seed = 103;
    addNoise(b, sparks);
    ToneDef growl;
    growl.duration = 0.5;
    growl.freq = 110.0;
    growl.freqEnd = 330.0;
    growl.wave = Wave::Saw;
    growl.amp = 0.15;
    growl.attack = 0.02;
    growl.decay = 0.15;
    growl.release = 0.15;
    growl.lowpassHz = 900.0;
    addTone(b, growl);
    return b;
}

SoundBuffer ticketGift() {
    // The free tickets are ready: a four-note doorbell chime up the chord.
    SoundBuffer b(1.25);
    constexpr std::array<int, 4> kNotes{79, 84, 88, 91};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        const bool last = i + 1 == kNotes.size();
        bell(b, 0.12 * static_cast<double>(i), hz(kNotes[i]), 0.25, last ? 0.3 : 0.15, 1.2);
    }
    sparkle(b, 0.4, 0.6, 6, 0.05, 111);
    return b;
}

SoundBuffer stayOnLineGift() {
    // A gift box pops open and a run of chimes spills out.
    SoundBuffer b(0.85);
    thump(b, 0.0, 420.0, 150.0, 0.4, 0.025);
    NoiseDef pop;
    pop.duration = 0.04;
    pop.amp = 0.4;
    pop.attack = 0.0008;
    pop.decay = 0.008;
    pop.release = 0.01;
    pop.filter = NoiseFilter::Lowpass;
    pop.cutoff = 3000.0;
    pop.seed = 121;
    addNoise(b, pop);
    constexpr std::array<int, 6> kRun{84, 86, 88, 91, 93, 96};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        const bool last = i + 1 == kRun.size();
        bell(b, 0.05 + 0.035 * static_cast<double>(i), hz(kRun[i]), 0.2, last ? 0.12 : 0.09, 1.0);
    }
    sparkle(b, 0.2, 0.5, 8, 0.06, 122);
    return b;
}

SoundBuffer ticketCountChange() {
    // Coins ticking up on a counter. Eight ticks at an even pace with the gap after the last equal to
    // the others, so a looping source ticks on without a stumble.
    constexpr int kTicks = 8;
    constexpr double kPeriod = 0.1;
    SoundBuffer b(kTicks * kPeriod);
    for (int i = 0; i < kTicks; ++i) {
        const double t = kPeriod * i;
        ToneDef tick;
        tick.start = t;
        tick.duration = 0.045;
        tick.freq = i % 2 == 0 ? 2640.0 : 2350.0;
        tick.amp = 0.5;
        tick.attack = 0.0008;
        tick.decay = 0.009;
        tick.release = 0.012;
        tick.fmRatio = 2.0;
        tick.fmIndex = 1.2;
        tick.fmDecay = 0.006;
        addTone(b, tick);
        NoiseDef click;
        click.start = t;
        click.duration = 0.008;
        click.amp = 0.25;
        click.attack = 0.0005;
        click.decay = 0.0015;
        click.release = 0.003;
        click.filter = NoiseFilter::Highpass;
        click.cutoff = 4000.0;
        click.seed = 131 + static_cast<std::uint64_t>(i);
        addNoise(b, click);
    }
    return b;
}

SoundBuffer rollerExcellent() {
    // The best landing: a fast, bright run to a high ringing note, showered in sparkles.
    SoundBuffer b(1.1);
    constexpr std::array<int, 5> kRun{84, 88, 91, 96, 100};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        const bool last = i + 1 == kRun.size();
        bell(b, 0.06 * static_cast<double>(i), hz(kRun[i]), 0.22, last ? 0.32 : 0.14, last ? 2.4 : 2.0);
    }
    sparkle(b, 0.2, 0.8, 16, 0.08, 141);
    NoiseDef shimmer;
    shimmer.start = 0.2;
    shimmer.duration = 0.8;
    shimmer.amp = 0.08;
    shimmer.attack = 0.05;
    shimmer.decay = 0.25;
    shimmer.release = 0.3;
    shimmer.filter = NoiseFilter::Highpass;
    shimmer.cutoff = 6500.0;
    shimmer.seed = 142;
    addNoise(b, shimmer);
    return b;
}

SoundBuffer rollerFallDown() {
    // A falling whistle, then a soft thud far below.
    SoundBuffer b(1.0);
    ToneDef whistle;
    whistle.duration = 0.78;
    whistle.freq = 1100.0;
    whistle.freqEnd = 220.0;
    whistle.glideTime = 0.75;
    whistle.amp = 0.35;
    whistle.attack = 0.02;
    whistle.release = 0.1;
    whistle.vibratoHz = 7.0;
    whistle.vibratoCents = 30.0;
    addTone(b, whistle);
    ToneDef below = whistle;
    below.freq = 550.0;
    below.freqEnd = 110.0;
    below.wave = Wave::Triangle;
    below.amp = 0.1;
    addTone(b, below);
    thump(b, 0.8, 120.0, 60.0, 0.35, 0.03);
    NoiseDef dust;
    dust.start = 0.8;
    dust.duration = 0.15;
    dust.amp = 0.8;
    dust.attack = 0.001;
    dust.decay = 0.03;
    dust.release = 0.05;
    dust.filter = NoiseFilter::Lowpass;
    dust.cutoff = 400.0;
    dust.seed = 151;
    addNoise(b, dust);
    return b;
}

SoundBuffer rollerGreat() {
    // A good landing close to the centre: two chimes a fifth apart.
    SoundBuffer b(0.75);
    bell(b, 0.0, hz(81), 0.28, 0.14, 1.4);
    bell(b, 0.08, hz(88), 0.28, 0.2, 1.4);
    sparkle(b, 0.12, 0.4, 4, 0.05, 161);
    return b;
}

SoundBuffer rollerLose() {
    // Wah, wah, wah, waaah: the sad horn of a lost round, sinking by half steps.
    SoundBuffer b(1.6);
    struct Note {
        double t;
        int note;
        double length;
    };
    for (const Note n : {Note{0.0, 67, 0.3}, Note{0.32, 66, 0.3}, Note{0.64, 65, 0.3}, Note{0.96, 64, 0.62}}) {
        ToneDef horn;
        horn.start = n.t;
        horn.duration = n.length;
        horn.freq = hz(n.note);
        horn.wave = Wave::Saw;
        horn.amp = 0.25;
        horn.attack = 0.03;
        horn.decay = 0.3;
        horn.sustain = 0.6;
        horn.release = n.length * 0.35;
        horn.lowpassHz = 1100.0;
        if (n.length > 0.5) {
            horn.vibratoHz = 6.0;
            horn.vibratoCents = 35.0;
            horn.vibratoDelay = 0.1;
        }
        addTone(b, horn);
        ToneDef body = horn;
        body.freq = hz(n.note - 12);
        body.wave = Wave::Square;
        body.amp = 0.08;
        body.lowpassHz = 800.0;
        addTone(b, body);
    }
    return b;
}

SoundBuffer rollerWood() {
    // An ordinary landing: the ball thuds onto the wooden bridge.
    SoundBuffer b(0.35);
    knock(b, 0.0, 150.0, 0.5, 171);
    knock(b, 0.0, 320.0, 0.2, 172);
    thump(b, 0.0, 110.0, 70.0, 0.5, 0.05);
    return b;
}

SoundBuffer reward() {
    // A prize: a bouncy jingle onto a full ringing chord with a soft pad and sparkles.
    SoundBuffer b(1.5);
    constexpr std::array<int, 5> kJingle{84, 79, 84, 88, 91};
    for (std::size_t i = 0; i < kJingle.size(); ++i) {
        bell(b, 0.09 * static_cast<double>(i), hz(kJingle[i]), 0.22, 0.1, 1.3);
    }
    for (const int note : {84, 88, 91, 96}) {
        bell(b, 0.5, hz(note), 0.16, 0.3, 1.5);
    }
    pad(b, 0.5, {60, 64, 67}, 0.95, 0.08);
    sparkle(b, 0.5, 0.8, 14, 0.07, 181);
    return b;
}

SoundBuffer lotteryBg() {
    // The wheel's ratchet: a pawl clicking over the pegs at an even rate, with a little carnival
    // tune pinging every third peg. Two seconds hold a whole number of clicks and of tune steps, so
    // a looping source spins on evenly.
    constexpr double kSeconds = 2.0;
    constexpr int kClicks = 24;
    constexpr double kPeriod = kSeconds / kClicks;
    constexpr std::array<int, 8> kTune{84, 88, 91, 88, 86, 91, 93, 91};
    SoundBuffer b(kSeconds);
    for (int i = 0; i < kClicks; ++i) {
        const double t = kPeriod * i;
        NoiseDef click;
        click.start = t;
        click.duration = 0.03;
        click.amp = 0.9;
        click.attack = 0.0005;
        click.decay = 0.005;
        click.release = 0.01;
        click.filter = NoiseFilter::Bandpass;
        click.cutoff = 2200.0;
        click.q = 2.5;
        click.seed = 191 + static_cast<std::uint64_t>(i);
        addNoise(b, click);
        ToneDef peg;
        peg.start = t;
        peg.duration = 0.03;
        peg.freq = i % 2 == 0 ? 1350.0 : 1200.0;
        peg.amp = 0.25;
        peg.attack = 0.0005;
        peg.decay = 0.006;
        peg.release = 0.01;
        addTone(b, peg);
        ToneDef body = peg;
        body.freq = 400.0;
        body.amp = 0.2;
        body.decay = 0.01;
        addTone(b, body);
        if (i % 3 == 0) {
            ToneDef ping;
            ping.start = t;
            ping.duration = 0.2;
            ping.freq = hz(kTune[static_cast<std::size_t>(i / 3) % kTune.size()]);
            ping.amp = 0.12;
            ping.attack = 0.002;
            ping.decay = 0.07;
            ping.release = 0.06;
            ping.fmRatio = 1.0;
            ping.fmIndex = 0.6;
            ping.fmDecay = 0.03;
            addTone(b, ping);
        }
    }
    return b;
}

SoundBuffer chipBurst() {
    // A gift bursts open: a pop, then a shower of chips tinkling down, thick at first and thinning out.
    SoundBuffer b(1.0);
    NoiseDef pop;
    pop.duration = 0.08;
    pop.amp = 1.0;
    pop.attack = 0.0008;
    pop.decay = 0.02;
    pop.release = 0.03;
    pop.filter = NoiseFilter::Lowpass;
    pop.cutoff = 2500.0;
    pop.cutoffEnd = 600.0;
    pop.seed = 201;
    addNoise(b, pop);
    thump(b, 0.0, 500.0, 160.0, 0.45, 0.03);
    constexpr std::array<int, 8> kChips{88, 91, 93, 96, 98, 100, 103, 105};
    Rng rng(202);
    for (int i = 0; i < 22; ++i) {
        const double u = rng.uniform();
        const double t = 0.03 + 0.65 * u * u;
        const int note = kChips[static_cast<std::size_t>(rng.next() % kChips.size())];
        const double amp = (0.12 + 0.08 * rng.uniform()) * (1.0 - 0.5 * u);
        bell(b, t, hz(note), amp, rng.range(0.05, 0.09), rng.range(0.8, 1.6));
    }
    return b;
}

SoundBuffer taskFinish() {
    // A task is done: ding-ding, up a fifth.
    SoundBuffer b(0.65);
    bell(b, 0.0, hz(84), 0.3, 0.12, 1.2);
    bell(b, 0.1, hz(91), 0.3, 0.2, 1.2);
    bell(b, 0.1, hz(96), 0.1, 0.15, 0.8);
    return b;
}

SoundBuffer helixSplash() {
    // The helix ball bouncing on a floor: a soft wet plop (it plays at every bounce, so it stays small).
    SoundBuffer b(0.22);
    ToneDef plop;
    plop.duration = 0.16;
    plop.freq = 900.0;
    plop.freqEnd = 240.0;
    plop.glideTime = 0.05;
    plop.amp = 0.5;
    plop.attack = 0.001;
    plop.decay = 0.04;
    plop.release = 0.05;
    addTone(b, plop);
    NoiseDef wet;
    wet.duration = 0.1;
    wet.amp = 1.0;
    wet.attack = 0.002;
    wet.decay = 0.025;
    wet.release = 0.04;
    wet.filter = NoiseFilter::Bandpass;
    wet.cutoff = 1400.0;
    wet.cutoffEnd = 700.0;
    wet.q = 1.2;
    wet.seed = 211;
    addNoise(b, wet);
    return b;
}

SoundBuffer helixBrokeFloor() {
    // A floor smashed through: a heavy thump, a crunch, crackle and bits of debris. The game raises its
    // pitch with every floor broken in a row (up to four times), so the weight sits low and the clip
    // still sounds like a break when it is played four times faster.
    SoundBuffer b(0.5);
    thump(b, 0.0, 120.0, 50.0, 0.55, 0.08);
    NoiseDef crunch;
    crunch.duration = 0.3;
    crunch.amp = 1.2;
    crunch.attack = 0.001;
    crunch.decay = 0.07;
    crunch.release = 0.1;
    crunch.filter = NoiseFilter::Bandpass;
    crunch.cutoff = 1300.0;
    crunch.cutoffEnd = 700.0;
    crunch.q = 0.8;
    crunch.seed = 221;
    addNoise(b, crunch);
    NoiseDef crackle;
    crackle.duration = 0.35;
    crackle.amp = 4.0;
    crackle.attack = 0.001;
    crackle.decay = 0.1;
    crackle.release = 0.1;
    crackle.filter = NoiseFilter::Bandpass;
    crackle.cutoff = 2600.0;
    crackle.q = 1.2;
    crackle.impulsesPerSecond = 500.0;
    crackle.seed = 222;
    addNoise(b, crackle);
    Rng rng(223);
    for (int i = 0; i < 6; ++i) {
        const double t = rng.range(0.03, 0.3);
        knock(b, t, rng.range(500.0, 1100.0), 0.25 * (1.0 - t * 2.0), 224 + static_cast<std::uint64_t>(i));
    }
    return b;
}

SoundBuffer helixDie() {
    // The ball hits a deadly segment: a crunch and a buzzing tone that collapses downwards.
    SoundBuffer b(0.95);
    NoiseDef crunch;
    crunch.duration = 0.15;
    crunch.amp = 1.2;
    crunch.attack = 0.001;
    crunch.decay = 0.04;
    crunch.release = 0.05;
    crunch.filter = NoiseFilter::Bandpass;
    crunch.cutoff = 1000.0;
    crunch.q = 0.7;
    crunch.seed = 231;
    addNoise(b, crunch);
    thump(b, 0.0, 150.0, 55.0, 0.5, 0.1);
    ToneDef buzz;
    buzz.duration = 0.9;
    buzz.freq = 330.0;
    buzz.freqEnd = 70.0;
    buzz.glideTime = 0.75;
    buzz.wave = Wave::Saw;
    buzz.amp = 0.3;
    buzz.attack = 0.005;
    buzz.decay = 0.5;
    buzz.sustain = 0.3;
    buzz.release = 0.2;
    buzz.lowpassHz = 1600.0;
    buzz.vibratoHz = 9.0;
    buzz.vibratoCents = 40.0;
    addTone(b, buzz);
    ToneDef low = buzz;
    low.freq = 165.0;
    low.freqEnd = 35.0;
    low.wave = Wave::Square;
    low.amp = 0.12;
    low.lowpassHz = 600.0;
    addTone(b, low);
    return b;
}

}  // namespace vt::sfx::effects
