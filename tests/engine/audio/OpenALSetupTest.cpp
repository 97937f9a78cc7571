#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/ScratchDir.h"

// OpenAL reads its set-up once per process, so each case runs in a process of its own (a death test
// started afresh), where nothing has touched OpenAL yet.
namespace vt {
namespace {

// Everything `work` writes to stderr, line by line.
template <class Work>
std::vector<std::string> stderrOf(Work work) {
    std::FILE* capture = std::tmpfile();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(capture), STDERR_FILENO);
    work();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(capture);
    std::vector<std::string> lines;
    char line[1024];
    while (std::fgets(line, sizeof line, capture)) lines.emplace_back(line);
    std::fclose(capture);
    return lines;
}

[[noreturn]] void finish(bool ok, const std::vector<std::string>& lines) {
    if (!ok) {
        for (const std::string& l : lines) std::fprintf(stderr, "  seen: %s", l.c_str());
    }
    std::exit(ok ? 0 : 1);
}

TEST(OpenALSetup, ADeviceOpensOrTheFallbackSaysSoInOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("ALSOFT_LOGLEVEL");
            Engine engine;
            AudioSystem& audio = engine.ensureSystem<AudioSystem>();
            const auto lines = stderrOf([&] { audio.start(AudioConfig{.backend = AudioBackendKind::OpenAL}); });
            // Here a machine without a sound card: nothing from the sound libraries, one warning from us.
            const bool opened = audio.backend() == AudioBackendKind::OpenAL;
            const bool fellBack = audio.backend() == AudioBackendKind::Null && lines.size() == 1 &&
                                  lines[0].rfind("[warning] Audio: ", 0) == 0 && Log::errors().empty();
            finish((opened && lines.empty()) || fellBack, lines);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OpenALSetup, OneProcessWritesOneWaveFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            test::ScratchDir dir;
            Engine engine;
            AudioSystem& audio = engine.ensureSystem<AudioSystem>();
            audio.start(AudioConfig{.backend = AudioBackendKind::WaveFile, .waveFile = dir.path() / "a.wav"});
            if (audio.backend() != AudioBackendKind::WaveFile) finish(false, {"the wave writer did not open\n"});
            // The same file again is fine; another file, or a device, cannot be had any more.
            audio.start(AudioConfig{.backend = AudioBackendKind::WaveFile, .waveFile = dir.path() / "a.wav"});
            const bool again = audio.backend() == AudioBackendKind::WaveFile;
            Log::clearErrors();
            audio.start(AudioConfig{.backend = AudioBackendKind::WaveFile, .waveFile = dir.path() / "b.wav"});
            const bool otherRefused = audio.backend() == AudioBackendKind::Null && Log::errors().size() == 1 &&
                                      Log::errors()[0].find("a.wav") != std::string::npos;
            const auto lines = stderrOf([&] { audio.start(AudioConfig{.backend = AudioBackendKind::OpenAL}); });
            const bool deviceRefused = audio.backend() == AudioBackendKind::Null && lines.size() == 1;
            finish(again && otherRefused && deviceRefused, lines);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vt
