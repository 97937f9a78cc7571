#pragma once
// Mono samples at the game's one sample rate. A circular buffer folds whatever is written past its end
// back onto its start, so a loop rendered into it joins itself seamlessly.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt::sfx {

class SoundBuffer {
public:
    static constexpr int kSampleRate = 44100;

    explicit SoundBuffer(double seconds, bool circular = false);

    // Nearest sample index of a time in seconds.
    static std::int64_t toIndex(double seconds);

    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    bool circular() const { return circular_; }

    // Adds into one sample; outside the buffer the value is dropped (or folded, when circular).
    void add(std::int64_t index, double value) {
        const auto n = static_cast<std::int64_t>(samples_.size());
        if (index < 0 || index >= n) {
            if (!circular_) {
                return;
            }
            index %= n;
            if (index < 0) {
                index += n;
            }
        }
        samples_[static_cast<std::size_t>(index)] += static_cast<float>(value);
    }
    // Adds another buffer sample by sample from offset on, scaled by gain.
    void mix(const SoundBuffer& other, double gain, std::int64_t offset = 0);

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    bool circular_ = false;
};

}  // namespace vt::sfx
