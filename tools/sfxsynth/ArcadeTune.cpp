#include "tools/sfxsynth/ArcadeTune.h"

#include <array>
#include <cstdint>

#include "tools/sfxsynth/Voices.h"

namespace vt::sfx {
namespace {

struct Chord {
    int bass;                  // root, two octaves under middle C
    std::array<int, 4> tones;  // the arpeggio's four notes, around middle C
};

constexpr Chord kC{36, {60, 64, 67, 72}};
constexpr Chord kG{43, {59, 62, 67, 71}};
constexpr Chord kAm{45, {57, 60, 64, 69}};
constexpr Chord kF{41, {57, 60, 65, 69}};
constexpr Chord kDm{38, {57, 62, 65, 69}};

// Two eight-bar halves; the last bar's G leads back to the first bar's C, so the loop ends on a cadence.
constexpr std::array<Chord, ArcadeTune::kBars> kProgression{kC, kG, kAm, kF, kC, kG, kF, kG,
                                                             kAm, kF, kC, kG, kAm, kF, kDm, kG};

struct MelodyNote {
    int note;    // 0 = rest
    int eighths; // length in eighth notes
};

// The lead, bar by bar; every bar's lengths add up to eight eighths.
constexpr auto kMelody = std::to_array<MelodyNote>({
    {72, 2}, {76, 2}, {79, 2}, {76, 2},           // C
    {74, 2}, {71, 2}, {67, 4},                    // G
    {72, 2}, {76, 2}, {81, 3}, {79, 1},           // Am
    {77, 2}, {76, 2}, {72, 4},                    // F
    {76, 1}, {76, 1}, {79, 2}, {84, 2}, {79, 2},  // C
    {83, 2}, {81, 1}, {79, 1}, {74, 4},           // G
    {77, 2}, {81, 2}, {84, 2}, {81, 2},           // F
    {79, 6}, {0, 2},                              // G
    {81, 2}, {79, 2}, {76, 2}, {72, 2},           // Am
    {77, 3}, {76, 1}, {72, 4},                    // F
    {79, 2}, {76, 2}, {72, 2}, {76, 2},           // C
    {74, 6}, {0, 2},                              // G
    {72, 2}, {76, 2}, {81, 2}, {84, 2},           // Am
    {84, 2}, {81, 2}, {77, 2}, {81, 2},           // F
    {77, 2}, {74, 2}, {81, 2}, {77, 2},           // Dm
    {79, 2}, {83, 2}, {86, 2}, {83, 1}, {79, 1},  // G
});

constexpr int melodyEighths() {
    int total = 0;
    for (const MelodyNote& m : kMelody) {
        total += m.eighths;
    }
    return total;
}
static_assert(melodyEighths() == ArcadeTune::kBars * 8, "the lead must fill the loop exactly");

// Up and down the chord in sixteenths.
constexpr std::array<int, 16> kArpeggioSteps{0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 1};

double barStart(int bar) {
    return ArcadeTune::beatSeconds() * ArcadeTune::kBeatsPerBar * bar;
}

double eighth() {
    return ArcadeTune::beatSeconds() * 0.5;
}

double sixteenth() {
    return ArcadeTune::beatSeconds() * 0.25;
}

void kick(SoundBuffer& out, double t, std::uint64_t seed) {
    ToneDef body;
    body.start = t;
    body.duration = 0.22;
    body.freq = 150.0;
    body.freqEnd = 48.0;
    body.glideTime = 0.06;
    body.amp = 0.5;
    body.attack = 0.001;
    body.decay = 0.09;
    body.release = 0.05;
    addTone(out, body);
    NoiseDef click;
    click.start = t;
    click.duration = 0.012;
    click.amp = 0.1;
    click.attack = 0.0005;
    click.decay = 0.003;
    click.release = 0.005;
    click.filter = NoiseFilter::Lowpass;
    click.cutoff = 3000.0;
    click.seed = seed;
    addNoise(out, click);
}

void snare(SoundBuffer& out, double t, double amp, std::uint64_t seed) {
    NoiseDef rattle;
    rattle.start = t;
    rattle.duration = 0.16;
    rattle.amp = 0.5 * amp;
    rattle.attack = 0.001;
    rattle.decay = 0.05;
    rattle.release = 0.05;
    rattle.filter = NoiseFilter::Bandpass;
    rattle.cutoff = 2000.0;
    rattle.q = 0.6;
    rattle.seed = seed;
    addNoise(out, rattle);
    ToneDef skin;
    skin.start = t;
    skin.duration = 0.12;
    skin.freq = 200.0;
    skin.freqEnd = 170.0;
    skin.wave = Wave::Triangle;
    skin.amp = 0.12 * amp;
    skin.attack = 0.001;
    skin.decay = 0.04;
    skin.release = 0.04;
    addTone(out, skin);
}

void hat(SoundBuffer& out, double t, double amp, std::uint64_t seed) {
    NoiseDef hiss;
    hiss.start = t;
    hiss.duration = 0.05;
    hiss.amp = amp;
    hiss.attack = 0.0008;
    hiss.decay = 0.012;
    hiss.release = 0.02;
    hiss.filter = NoiseFilter::Highpass;
    hiss.cutoff = 7000.0;
    hiss.seed = seed;
    addNoise(out, hiss);
}

}  // namespace

SoundBuffer ArcadeTune::render() {
    SoundBuffer mix(loopSeconds(), true);
    addBass(mix);
    addPad(mix);
    addArpeggio(mix);
    addDrums(mix);
    // The lead gets its own echo before joining the mix.
    SoundBuffer lead(loopSeconds(), true);
    addLead(lead);
    applyEcho(lead, 3.0 * sixteenth(), 0.3, 0.28);
    mix.mix(lead, 1.0);
    return mix;
}

void ArcadeTune::addBass(SoundBuffer& out) {
    // Bouncing octaves in eighths, stepping up to the fifth on the bar's last eighth.
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kProgression[static_cast<std::size_t>(bar)].bass;
        for (int step = 0; step < 8; ++step) {
            const int note = step == 7 ? root + 7 : (step % 2 == 0 ? root : root + 12);
            ToneDef tone;
            tone.start = barStart(bar) + eighth() * step;
            tone.duration = 0.22;
            tone.freq = midiToHz(note);
            tone.wave = Wave::Saw;
            tone.amp = step % 2 == 0 ? 0.24 : 0.2;
            tone.attack = 0.004;
            tone.decay = 0.12;
            tone.sustain = 0.35;
            tone.release = 0.05;
            tone.lowpassHz = 650.0;
            addTone(out, tone);
        }
    }
}

void ArcadeTune::addPad(SoundBuffer& out) {
    // A soft held chord per bar, overlapping the next a little so the harmony never drops out.
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        for (std::size_t i = 0; i < 3; ++i) {
            ToneDef tone;
            tone.start = barStart(bar);
            tone.duration = barStart(1) + 0.12;
            tone.freq = midiToHz(chord.tones[i]);
            tone.wave = Wave::Triangle;
            tone.amp = 0.035;
            tone.attack = 0.12;
            tone.release = 0.25;
            addTone(out, tone);
        }
    }
}

void ArcadeTune::addArpeggio(SoundBuffer& out) {
    // A plucky narrow pulse running over the chord, an octave up in the second half.
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        const int lift = bar >= kBars / 2 ? 12 : 0;
        for (std::size_t step = 0; step < kArpeggioSteps.size(); ++step) {
            const std::size_t which = static_cast<std::size_t>(kArpeggioSteps[step]);
            ToneDef tone;
            tone.start = barStart(bar) + sixteenth() * static_cast<double>(step);
            tone.duration = 0.11;
            tone.freq = midiToHz(chord.tones[which] + lift);
            tone.wave = Wave::Pulse;
            tone.duty = 0.25;
            tone.amp = step % 4 == 0 ? 0.075 : 0.055;
            tone.attack = 0.002;
            tone.decay = 0.06;
            tone.sustain = 0.2;
            tone.release = 0.03;
            tone.lowpassHz = 2600.0;
            addTone(out, tone);
        }
    }
}

void ArcadeTune::addLead(SoundBuffer& out) {
    double t = 0.0;
    for (const MelodyNote& m : kMelody) {
        const double length = eighth() * m.eighths;
        if (m.note > 0) {
            ToneDef tone;
            tone.start = t;
            tone.duration = length - 0.02;
            tone.freq = midiToHz(m.note);
            tone.wave = Wave::Square;
            tone.amp = 0.13;
            tone.attack = 0.01;
            tone.decay = 0.25;
            tone.sustain = 0.6;
            tone.release = 0.05;
            tone.lowpassHz = 2200.0;
            tone.vibratoHz = 5.5;
            tone.vibratoCents = 12.0;
            tone.vibratoDelay = 0.15;
            addTone(out, tone);
        }
        t += length;
    }
}

void ArcadeTune::addDrums(SoundBuffer& out) {
    std::uint64_t seed = 1000;
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = barStart(bar);
        const bool lastBar = bar == kBars - 1;
        const bool halfEnd = bar == kBars / 2 - 1;
        // Kick on one and three, with a push on the "and" of three every fourth bar.
        kick(out, start, seed++);
        kick(out, start + 2.0 * beatSeconds(), seed++);
        if (bar % 4 == 3 && !lastBar) {
            kick(out, start + 2.5 * beatSeconds(), seed++);
        }
        // Snare on two and four; the last bar rolls in sixteenths on its last beat into the loop's top.
        snare(out, start + beatSeconds(), 1.0, seed++);
        if (lastBar) {
            for (int i = 0; i < 4; ++i) {
                snare(out, start + 3.0 * beatSeconds() + sixteenth() * i, 0.55 + 0.15 * i, seed++);
            }
        } else {
            snare(out, start + 3.0 * beatSeconds(), 1.0, seed++);
        }
        if (halfEnd) {
            snare(out, start + 3.5 * beatSeconds(), 0.6, seed++);
        }
        // Closed hats on every eighth, the off-beats a little louder.
        for (int step = 0; step < 8; ++step) {
            hat(out, start + eighth() * step, step % 2 == 1 ? 0.09 : 0.06, seed++);
        }
    }
}

}  // namespace vt::sfx
