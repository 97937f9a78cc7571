#pragma once
// Record and replay of a run: the header (seed, frame rate, screen, scene), then for each frame the
// input events that reached it and the host messages delivered at its start. A replay of the file on
// the same binary with the same starting data reaches the same state, frame for frame.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"

namespace vt {

class SessionRecorder {
public:
    SessionRecorder(Engine& engine, const std::filesystem::path& file, nlohmann::json header);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    bool ok() const { return static_cast<bool>(out_); }

private:
    void writeFrame(std::uint64_t frame);

    Engine& engine_;
    std::ofstream out_;
    std::map<std::uint64_t, nlohmann::json> frames_;  // frame -> {"in": [...], "msg": [...]}
};

class SessionReplay {
public:
    // Nothing (and a logged error) when the file is missing or malformed.
    static std::optional<SessionReplay> open(const std::filesystem::path& file);

    const nlohmann::json& header() const { return header_; }
    // Feeds what the recording holds for `frame`, the frame about to run.
    void beforeFrame(std::uint64_t frame) const;
    // The number of frames the recorded run lasted.
    std::uint64_t frameCount() const { return endFrame_; }

private:
    struct Frame {
        std::vector<InputEvent> input;
        std::vector<QueuedMessage> messages;
    };
    nlohmann::json header_;
    std::map<std::uint64_t, Frame> frames_;
    std::uint64_t endFrame_ = 0;
};

}  // namespace vt
