#pragma once
// Record and replay of a run: the header (seed, frame rate, screen, scene), then for each frame the
// input events that reached it and the host messages delivered at its start. A replay of the file on
// the same binary with the same starting data reaches the same state, frame for frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"

namespace vt {

class SessionRecorder {
public:
    // The form of the recordings this game writes, in the header's "vantrel_recording"; a replay
    // takes this form only.
    static constexpr int kVersion = 1;

    SessionRecorder(Engine& engine, const std::filesystem::path& file, nlohmann::json header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    bool ok() const { return static_cast<bool>(out_); }
    // Writes what is left and the end line; true when every line of the recording reached the file
    // (a full disk or an I/O error is false). Nothing is recorded after it.
    bool finish();

private:
    void writeFrame(std::uint64_t frame);
    void detach();

    Engine& engine_;
    std::ofstream out_;
    bool finished_ = false;
    std::map<std::uint64_t, nlohmann::json> frames_;  // frame -> {"in": [...], "msg": [...]}
};

class SessionReplay {
public:
    // A recording is a few lines a frame; anything larger is not one of ours.
    static constexpr std::uintmax_t kLargestFile = 256u << 20;
    static constexpr std::size_t kLongestLine = 1u << 20;
    // Frame numbers (and the end) fit the frame count of a run.
    static constexpr std::uint64_t kLastFrame = 2147483647;

    // Nothing (and a logged error) when the file is missing, not a regular file, too large or
    // malformed: the header must carry this game's recording version, every line must be JSON of the
    // recorder's form, with every field of its type and in its range, no frame may appear twice, and
    // none may follow the recorded end.
    static std::optional<SessionReplay> open(const std::filesystem::path& file);
    // The same for a recording's bytes from any stream; `name` is what the log calls it.
    static std::optional<SessionReplay> read(std::istream& in, const std::string& name);

    const nlohmann::json& header() const { return header_; }
    // Feeds what the recording holds for `frame`, the frame about to run.
    void beforeFrame(std::uint64_t frame) const;
    // The number of frames the recorded run lasted.
    // The number of frames the recorded run lasted; for a recording without its end line (the run
    // was killed), the last frame it holds.
    std::uint64_t frameCount() const { return endFrame_; }
    // The recording has no end line.
    bool endedEarly() const { return endedEarly_; }

private:
    struct Frame {
        std::vector<InputEvent> input;
        std::vector<QueuedMessage> messages;
    };
    nlohmann::json header_;
    std::map<std::uint64_t, Frame> frames_;
    std::uint64_t endFrame_ = 0;
    bool endedEarly_ = false;
};

}  // namespace vt
