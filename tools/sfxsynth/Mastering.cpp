#include "tools/sfxsynth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "tools/sfxsynth/ClipStats.h"

namespace vt::sfx {
namespace {

// Short safety fades at both ends: every voice already starts and ends at zero, these only catch what
// the offset filter leaves behind.
constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.003;
// Corner of the offset filter: far below anything the clips play.
constexpr double kDcCutHz = 18.0;

void removeOffset(std::vector<float>& x) {
    const double r = std::exp(-2.0 * std::numbers::pi * kDcCutHz / SoundBuffer::kSampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (float& s : x) {
        const double out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = static_cast<float>(out);
    }
}

void fadeEdges(std::vector<float>& x) {
    const auto fade = [&](std::size_t length, bool atEnd) {
        length = std::min(length, x.size());
        for (std::size_t i = 0; i < length; ++i) {
            const double c = std::sin(0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length));
            float& s = atEnd ? x[x.size() - 1 - i] : x[i];
            s = static_cast<float>(s * c * c);
        }
    };
    fade(static_cast<std::size_t>(SoundBuffer::toIndex(kFadeInSeconds)), false);
    fade(static_cast<std::size_t>(SoundBuffer::toIndex(kFadeOutSeconds)), true);
}

void scale(std::vector<float>& x, double gain) {
    for (float& s : x) {
        s = static_cast<float>(s * gain);
    }
}

}  // namespace

void Mastering::finishEffect(SoundBuffer& clip, double loudnessDb) {
    std::vector<float>& x = clip.samples();
    removeOffset(x);
    fadeEdges(x);
    const ClipStats stats = ClipStats::of(x);
    if (stats.peak <= 0.0) {
        return;
    }
    const double byLoudness = ClipStats::fromDb(loudnessDb) / stats.shortTerm;
    const double byPeak = ClipStats::fromDb(kPeakCeilingDb) / stats.peak;
    scale(x, std::min(byLoudness, byPeak));
}

void Mastering::finishMusic(SoundBuffer& music) {
    std::vector<float>& x = music.samples();
    // Taking the mean away keeps the loop periodic, which a running filter would not.
    const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
    for (float& s : x) {
        s = static_cast<float>(s - mean);
    }
    const ClipStats stats = ClipStats::of(x);
    if (stats.peak > 0.0) {
        scale(x, ClipStats::fromDb(kMusicPeakDb) / stats.peak);
    }
}

}  // namespace vt::sfx
