#include "tools/sfxsynth/Voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sfxsynth/Envelope.h"
#include "tools/sfxsynth/Rng.h"
#include "tools/sfxsynth/SineTable.h"
#include "tools/sfxsynth/StateVariableFilter.h"

namespace vt::sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filter coefficients are refreshed this often while a cutoff sweeps (the tangent is not cheap).
constexpr std::int64_t kSweepUpdateSamples = 8;

// Smooths the jump of a saw or pulse edge so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double pulse(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    v -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    // A narrow pulse is lopsided: take its average away so it carries no offset.
    return v - (2.0 * duty - 1.0);
}

double oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine: return SineTable::sinCycles(phase);
        case Wave::Triangle: {
            // Shifted a quarter period so the wave starts at zero like the sine.
            double p = phase + 0.25;
            p -= std::floor(p);
            return 1.0 - 4.0 * std::abs(p - 0.5);
        }
        case Wave::Square: return pulse(phase, dt, 0.5);
        case Wave::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        case Wave::Pulse: return pulse(phase, dt, duty);
    }
    return 0.0;
}

// A voice running past the end of a one-shot clip is shortened so that its release still fits.
double fittedDuration(const SoundBuffer& out, double start, double duration) {
    return out.circular() ? duration : std::min(duration, out.seconds() - start);
}

}  // namespace

double midiToHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

void addTone(SoundBuffer& out, const ToneDef& tone) {
    Envelope envelope(tone.attack, tone.decay, tone.sustain, tone.release,
                      fittedDuration(out, tone.start, tone.duration));
    const std::int64_t first = SoundBuffer::toIndex(tone.start);
    const std::int64_t count = envelope.length();

    const bool glides = tone.freqEnd > 0.0 && tone.freq > 0.0;
    const std::int64_t glideSamples =
        glides ? std::max<std::int64_t>(SoundBuffer::toIndex(tone.glideTime > 0.0 ? tone.glideTime : tone.duration), 1) : 0;
    const double glideStep = glides ? std::pow(tone.freqEnd / tone.freq, 1.0 / static_cast<double>(glideSamples)) : 1.0;

    const bool vibrato = tone.vibratoHz > 0.0 && tone.vibratoCents > 0.0;
    const auto vibratoDelay = static_cast<double>(SoundBuffer::toIndex(tone.vibratoDelay));

    const bool fm = tone.fmIndex > 0.0;
    const double fmFactor = tone.fmDecay > 0.0 ? std::exp(-1.0 / (tone.fmDecay * SoundBuffer::kSampleRate)) : 1.0;
    double fmIndex = tone.fmIndex;

    StateVariableFilter lowpass;
    const bool filtered = tone.lowpassHz > 0.0;
    if (filtered) {
        lowpass.setCutoff(tone.lowpassHz, 0.707);
    }

    double freq = tone.freq;
    double phase = 0.0;
    double modPhase = 0.0;
    for (std::int64_t i = 0; i < count; ++i) {
        double f = freq;
        if (vibrato) {
            const double ramp = vibratoDelay > 0.0 ? std::min(1.0, static_cast<double>(i) / vibratoDelay) : 1.0;
            const double lfo = SineTable::sinCycles(tone.vibratoHz * static_cast<double>(i) / SoundBuffer::kSampleRate);
            f *= std::exp2(tone.vibratoCents / 1200.0 * ramp * lfo);
        }
        const double dt = f / SoundBuffer::kSampleRate;
        double s = 0.0;
        if (fm) {
            s = SineTable::sinCycles(phase + fmIndex / kTwoPi * SineTable::sinCycles(modPhase));
            modPhase += dt * tone.fmRatio;
            modPhase -= std::floor(modPhase);
            fmIndex *= fmFactor;
        } else {
            s = oscillator(tone.wave, phase, dt, tone.duty);
        }
        if (filtered) {
            s = lowpass.process(s).low;
        }
        out.add(first + i, tone.amp * envelope.next() * s);
        phase += dt;
        phase -= std::floor(phase);
        if (i < glideSamples) {
            freq *= glideStep;
        }
    }
}

void addNoise(SoundBuffer& out, const NoiseDef& noise) {
    Envelope envelope(noise.attack, noise.decay, noise.sustain, noise.release,
                      fittedDuration(out, noise.start, noise.duration));
    const std::int64_t first = SoundBuffer::toIndex(noise.start);
    const std::int64_t count = envelope.length();
    Rng rng(noise.seed);
    StateVariableFilter filter;
    double cutoff = noise.cutoff;
    const double sweepStep =
        noise.cutoffEnd > 0.0 && count > 0 ? std::pow(noise.cutoffEnd / noise.cutoff, 1.0 / static_cast<double>(count)) : 1.0;
    const double impulseChance = noise.impulsesPerSecond / SoundBuffer::kSampleRate;

    for (std::int64_t i = 0; i < count; ++i) {
        if (i % kSweepUpdateSamples == 0 && noise.filter != NoiseFilter::None) {
            filter.setCutoff(cutoff, noise.q);
        }
        double x = 0.0;
        if (impulseChance > 0.0) {
            // Draw both numbers every sample so the crackle pattern does not depend on the rate.
            const double chance = rng.uniform();
            const double value = rng.bipolar();
            x = chance < impulseChance ? value : 0.0;
        } else {
            x = rng.bipolar();
        }
        double y = x;
        if (noise.filter != NoiseFilter::None) {
            const StateVariableFilter::Output o = filter.process(x);
            y = noise.filter == NoiseFilter::Lowpass ? o.low : noise.filter == NoiseFilter::Bandpass ? o.band : o.high;
        }
        out.add(first + i, noise.amp * envelope.next() * y);
        cutoff *= sweepStep;
    }
}

void applyEcho(SoundBuffer& buffer, double delaySeconds, double feedback, double wet) {
    std::vector<float>& x = buffer.samples();
    const auto n = static_cast<std::int64_t>(x.size());
    const std::int64_t delay = SoundBuffer::toIndex(delaySeconds);
    if (delay <= 0 || delay >= n) {
        return;
    }
    // echo[i] = x[i - delay] + feedback * echo[i - delay]. A circular buffer needs a second lap so the
    // first delay's worth of echoes hears the end of the loop; by then the first lap's gap has faded.
    std::vector<double> echo(x.size(), 0.0);
    const int laps = buffer.circular() ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (std::int64_t i = 0; i < n; ++i) {
            std::int64_t j = i - delay;
            if (j < 0) {
                if (!buffer.circular()) {
                    continue;
                }
                j += n;
            }
            echo[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(j)] + feedback * echo[static_cast<std::size_t>(j)];
        }
    }
    for (std::int64_t i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] += static_cast<float>(wet * echo[static_cast<std::size_t>(i)]);
    }
}

}  // namespace vt::sfx
