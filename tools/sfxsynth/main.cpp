// sfxsynth: writes every sound of the game as a mono Ogg Vorbis file named after its clip (the
// game's assets), or as 16-bit WAV with --wav (to listen to or compare with the uncompressed sound).
//   sfxsynth OUTPUT_DIR [--stats] [--wav]   write the clips (and print each one's length and levels)
//   sfxsynth --stats                        print the table without writing anything
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/sfxsynth/ClipCatalog.h"
#include "tools/sfxsynth/ClipStats.h"
#include "tools/sfxsynth/OggVorbisFile.h"
#include "tools/sfxsynth/WavFile.h"

namespace {

// Prints one row per clip in the order of the list, with the three levels converted to decibels
// only for display.
void printStats(const std::vector<vt::sfx::Clip>& clips) {
    using vt::sfx::ClipStats;
    // The column widths repeat those of the row format below; change both together or the table
    // loses its alignment.
    std::printf("%-20s %9s %10s %9s %15s\n", "clip", "seconds", "peak dBFS", "RMS dBFS", "short-term dBFS");
    for (const vt::sfx::Clip& clip : clips) {
        const ClipStats s = ClipStats::of(clip.sound.samples());
        std::printf("%-20s %9.3f %10.2f %9.2f %15.2f\n", clip.name.c_str(), s.seconds, ClipStats::toDb(s.peak),
                    ClipStats::toDb(s.rms), ClipStats::toDb(s.shortTerm));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    bool stats = false;
    bool wav = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--stats") {
            stats = true;
        } else if (arg == "--wav") {
            wav = true;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: sfxsynth OUTPUT_DIR [--stats] [--wav] | sfxsynth --stats\n");
            return 0;
        } else if (outDir.empty() && !arg.starts_with("-")) {
            outDir = arg;
        } else {
            std::fprintf(stderr, "sfxsynth: unexpected argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (outDir.empty() && !stats) {
        std::fprintf(stderr, "usage: sfxsynth OUTPUT_DIR [--stats] [--wav] | sfxsynth --stats\n");
        return 2;
    }

    const std::vector<vt::sfx::Clip> clips = vt::sfx::ClipCatalog::synthesizeAll();
    if (stats) {
        printStats(clips);
    }
    if (outDir.empty()) {
        return 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxsynth: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const char* extension = wav ? ".wav" : ".ogg";
    const char* other = wav ? ".ogg" : ".wav";
    for (const vt::sfx::Clip& clip : clips) {
        std::string error;
        const std::filesystem::path path = outDir / (clip.name + extension);
        const bool written = wav ? vt::sfx::WavFile::write(path, clip.sound.samples(), vt::sfx::SoundBuffer::kSampleRate, error)
                                 : vt::sfx::OggVorbisFile::write(path, clip.sound.samples(),
                                                                 vt::sfx::SoundBuffer::kSampleRate, error);
        if (!written) {
            std::fprintf(stderr, "sfxsynth: %s\n", error.c_str());
            return 1;
        }
        // The folder holds one form of each clip, so what is packed from it is what the game loads.
        std::filesystem::remove(outDir / (clip.name + other), ec);
    }
    std::printf("sfxsynth: wrote %zu clips to %s\n", clips.size(), outDir.string().c_str());
    return 0;
}
