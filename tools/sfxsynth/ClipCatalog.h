#pragma once
// Every clip the audio controller loads, by the name of its child object (and so of its file), with
// how it is made and how loud it is meant to be.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sfxsynth/SoundBuffer.h"

namespace vt::sfx {

enum class ClipKind { Effect, Music };

struct ClipEntry {
    std::string_view name;
    ClipKind kind = ClipKind::Effect;
    double loudnessDb = 0.0;  // short-term loudness of an effect; unused for the music
    SoundBuffer (*make)() = nullptr;
};

struct Clip {
    std::string name;
    ClipKind kind = ClipKind::Effect;
    SoundBuffer sound{0.0};
};

class ClipCatalog {
public:
    static std::span<const ClipEntry> entries();
    static std::vector<std::string> names();
    // The finished clip, or nothing for a name the game does not have.
    static std::optional<Clip> synthesize(std::string_view name);
    static std::vector<Clip> synthesizeAll();

private:
    static Clip finish(const ClipEntry& entry);
};

}  // namespace vt::sfx
