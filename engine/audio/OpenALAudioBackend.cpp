#include "engine/audio/OpenALAudioBackend.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vt {
namespace {

// OpenAL Soft's name for its wave writer (ALC_ALL_DEVICES_SPECIFIER of the opened device).
constexpr const char* kWaveWriterName = "Wave File Writer";

// OpenAL Soft reads its configuration (ALSOFT_CONF, ALSOFT_DRIVERS and the config files) once per
// process, on the first call into it. What it was set up for then holds until the process ends.
struct ProcessSetup {
    bool initialised = false;
    std::filesystem::path waveFile;  // set when the first set-up was the wave writer's
};

ProcessSetup& processSetup() {
    static ProcessSetup setup;
    return setup;
}

std::optional<std::string> getEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

void restoreEnv(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The sound libraries below OpenAL print their own complaints when a machine has no sound card; the
// game says it once, in its own log. With ALSOFT_LOGLEVEL set, whoever set it wants to read them.
// Only the device's opening is muted, at start-up, while nothing else is running.
int muteStderr() {
    if (std::getenv("ALSOFT_LOGLEVEL")) return -1;
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || devnull < 0) {
        if (saved >= 0) close(saved);
        if (devnull >= 0) close(devnull);
        return -1;
    }
    dup2(devnull, STDERR_FILENO);
    close(devnull);
    return saved;
}

void restoreStderr(int saved) {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

// A configuration file for OpenAL Soft that selects the wave writer and fixes its output format.
std::optional<std::filesystem::path> writeWaveConfig(const std::filesystem::path& waveFile, std::string& failure) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vantrel-alsoft-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        failure = std::string("cannot make OpenAL's configuration file: ") + std::strerror(errno);
        return std::nullopt;
    }
    const std::string text = "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                             "[wave]\nfile = " + waveFile.string() + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written) {
        std::filesystem::remove(pattern, ec);
        failure = "cannot write OpenAL's configuration file";
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

// Why the wave writer cannot write `file`, or nothing when it can.
std::optional<std::string> waveFileProblem(const std::filesystem::path& file) {
    if (file.empty()) return std::string("no wave file was named");
    const std::string text = file.string();
    // OpenAL Soft's configuration reader cuts a value at '#' and expands '$'.
    if (text.find_first_of("#$\r\n") != std::string::npos) {
        return "the wave file's path \"" + text + "\" holds a character OpenAL cannot take (# $ or a line break)";
    }
    std::FILE* probe = std::fopen(text.c_str(), "wb");
    if (!probe) return "cannot write \"" + text + "\": " + std::strerror(errno);
    std::fclose(probe);
    return std::nullopt;
}

std::string openedDeviceName(ALCdevice* device) {
    const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
    const ALCchar* name = alcGetString(device, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    return name ? std::string(name) : std::string();
}

}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::open(const AudioConfig& config, std::string& failure) {
    const bool wave = config.backend == AudioBackendKind::WaveFile;
    ProcessSetup& setup = processSetup();
    std::filesystem::path waveFile;

    // 1. The wave writer: a file we can write, and a process whose OpenAL is not yet set up otherwise.
    if (wave) {
        std::error_code ec;
        waveFile = config.waveFile.empty() ? config.waveFile : std::filesystem::absolute(config.waveFile, ec);
        if (auto problem = waveFileProblem(waveFile)) {
            failure = *problem;
            return nullptr;
        }
        if (setup.initialised && setup.waveFile != waveFile) {
            failure = setup.waveFile.empty()
                          ? std::string("OpenAL was already set up in this process for a sound device")
                          : "OpenAL was already set up in this process to write \"" + setup.waveFile.string() + "\"";
            return nullptr;
        }
    } else if (!setup.waveFile.empty()) {
        failure = "OpenAL was set up in this process to write \"" + setup.waveFile.string() + "\", not to a device";
        return nullptr;
    }

    // 2. On the first use, point OpenAL at our configuration for as long as it reads it.
    const std::optional<std::string> oldConf = getEnv("ALSOFT_CONF");
    const std::optional<std::string> oldDrivers = getEnv("ALSOFT_DRIVERS");
    std::optional<std::filesystem::path> configFile;
    if (wave && !setup.initialised) {
        configFile = writeWaveConfig(waveFile, failure);
        if (!configFile) return nullptr;
        setenv("ALSOFT_CONF", configFile->c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    // 3. The device.
    const int saved = muteStderr();
    ALCdevice* device = alcOpenDevice(nullptr);
    restoreStderr(saved);
    if (configFile) {
        restoreEnv("ALSOFT_CONF", oldConf);
        restoreEnv("ALSOFT_DRIVERS", oldDrivers);
        std::error_code ec;
        std::filesystem::remove(*configFile, ec);
    }
    if (!setup.initialised) {
        setup.initialised = true;
        if (wave) setup.waveFile = waveFile;
    }
    if (!device) {
        failure = wave ? "OpenAL's wave writer did not open" : "no sound device could be opened";
        return nullptr;
    }
    std::string name = openedDeviceName(device);
    if (wave != (name == kWaveWriterName)) {
        alcCloseDevice(device);
        failure = wave ? "OpenAL opened \"" + name + "\" instead of its wave writer"
                       : std::string("OpenAL opened its wave writer instead of a sound device");
        return nullptr;
    }

    // 4. One context, current for the whole process; sounds are not placed in space.
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        failure = "OpenAL could not make a context on \"" + name + "\"";
        return nullptr;
    }
    alDistanceModel(AL_NONE);
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(
        device, context, wave ? AudioBackendKind::WaveFile : AudioBackendKind::OpenAL, std::move(name), config.maxVoices));
}

OpenALAudioBackend::OpenALAudioBackend(ALCdevice* device, ALCcontext* context, AudioBackendKind kind,
                                       std::string deviceName, int voices)
    : device_(device), context_(context), kind_(kind), deviceName_(std::move(deviceName)),
      voices_(static_cast<std::size_t>(std::max(voices, 1))) {}

OpenALAudioBackend::~OpenALAudioBackend() {
    for (Voice& v : voices_) {
        if (v.source == 0) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    // Closing the wave writer is what completes its file's header.
    alcCloseDevice(device_);
}

ALuint OpenALAudioBackend::sourceFor(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (v.source != 0) return v.source;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (!sourceErrorLogged_) {
            Log::errorf("Audio: \"%s\" gave no source for voice %d", deviceName_.c_str(), voice);
            sourceErrorLogged_ = true;
        }
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    v.source = source;
    return source;
}

void OpenALAudioBackend::dropUnusedBuffers() {
    // A buffer is only ever attached to a voice whose clip is still held, so a dead clip's buffer is free.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

ALuint OpenALAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.name;
    if (!clip->hasSamples()) {
        Log::errorf("Audio: clip \"%s\" was loaded without its samples; it plays silent", clip->name().c_str());
        return 0;
    }
    dropUnusedBuffers();
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    const auto samples = clip->samples();
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        if (name != 0) alDeleteBuffers(1, &name);
        Log::errorf("Audio: clip \"%s\" could not be loaded into \"%s\" (OpenAL error 0x%x)", clip->name().c_str(),
                    deviceName_.c_str(), static_cast<unsigned>(error));
        return 0;
    }
    buffers_.emplace(clip->id(), Buffer{name, clip});
    return name;
}

bool OpenALAudioBackend::start(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                               bool paused) {
    alGetError();  // what an earlier call left must not read as this start failing
    const ALuint source = sourceFor(voice);
    if (source == 0) return false;
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) return false;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.sampleRate = clip->sampleRate();
    v.frames = clip->frameCount();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    setParams(voice, params);
    alSourcePlay(source);
    if (paused) alSourcePause(source);
    return alGetError() == AL_NO_ERROR;
}

void OpenALAudioBackend::stop(int voice) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (v.source == 0) return;
    alSourceStop(v.source);
    // Detached, so the clip's buffer can go when the clip does.
    alSourcei(v.source, AL_BUFFER, 0);
    v.frames = 0;
}

void OpenALAudioBackend::setPaused(int voice, bool paused) {
    const ALuint source = voices_[static_cast<std::size_t>(voice)].source;
    if (source == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Playing a stopped source would start it again; only a paused one resumes.
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenALAudioBackend::setParams(int voice, const VoiceParams& params) {
    const ALuint source = voices_[static_cast<std::size_t>(voice)].source;
    if (source == 0) return;
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::seek(int voice, double seconds) {
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (v.source == 0 || v.frames == 0) return;
    const double frame = std::clamp(seconds * v.sampleRate, 0.0, static_cast<double>(v.frames - 1));
    alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

double OpenALAudioBackend::position(int voice) const {
    const Voice& v = voices_[static_cast<std::size_t>(voice)];
    if (v.source == 0) return 0.0;
    ALint frame = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &frame);
    return static_cast<double>(frame) / v.sampleRate;
}

bool OpenALAudioBackend::finished(int voice) const {
    const ALuint source = voices_[static_cast<std::size_t>(voice)].source;
    if (source == 0) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING && state != AL_PAUSED;
}

void OpenALAudioBackend::setListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace vt
