#include "engine/platform/SessionRecorder.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace vt {

SessionRecorder::SessionRecorder(Engine& engine, const std::filesystem::path& file, nlohmann::json header)
    : engine_(engine), out_(file, std::ios::trunc) {
    if (!out_) {
        Log::errorf("Cannot write the recording %s", file.string().c_str());
        return;
    }
    header["vantrel_recording"] = 1;
    out_ << header.dump() << '\n';
    engine_.ensureSystem<InputSystem>().onFrameEvents([this](const std::vector<InputEvent>& events) {
        if (!events.empty()) {
            nlohmann::json& in = frames_[engine_.frameCount()]["in"];
            for (const InputEvent& e : events) in.push_back({static_cast<int>(e.type), e.id, e.x, e.y, e.z});
        }
        // Every frame, input or not: a frame that only had host messages is written as it begins too,
        // so a killed run loses at most the frame it was killed in.
        writeFrame(engine_.frameCount());
    });
    engine_.onMessageQueued([this](const QueuedMessage& m) {
        // Delivered at the start of the next frame.
        frames_[engine_.frameCount() + 1]["msg"].push_back({m.objectName, m.method, m.text});
    });
}

void SessionRecorder::writeFrame(std::uint64_t frame) {
    // Everything up to this frame is final: write it out, so a crash still leaves a useful file.
    for (auto it = frames_.begin(); it != frames_.end() && it->first <= frame;) {
        nlohmann::json line = it->second;
        line["f"] = it->first;
        out_ << line.dump() << '\n';
        it = frames_.erase(it);
    }
    out_.flush();
}

SessionRecorder::~SessionRecorder() {
    engine_.ensureSystem<InputSystem>().onFrameEvents(nullptr);
    engine_.onMessageQueued(nullptr);
    if (!out_) return;
    writeFrame(~std::uint64_t{0});
    out_ << nlohmann::json{{"end", engine_.frameCount()}}.dump() << '\n';
}

std::optional<SessionReplay> SessionReplay::open(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::errorf("Cannot read the recording %s", file.string().c_str());
        return std::nullopt;
    }
    SessionReplay replay;
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.empty()) continue;
            const nlohmann::json j = nlohmann::json::parse(line);
            if (lineNo == 1) {
                if (!j.contains("vantrel_recording")) throw std::runtime_error("not a recording");
                replay.header_ = j;
                continue;
            }
            if (j.contains("end")) {
                replay.endFrame_ = j.at("end").get<std::uint64_t>();
                continue;
            }
            Frame& f = replay.frames_[j.at("f").get<std::uint64_t>()];
            if (j.contains("in")) {
                for (const auto& e : j.at("in")) {
                    const int type = e.at(0).get<int>();
                    if (type < 0 || type > static_cast<int>(InputEvent::Type::Acceleration)) {
                        throw std::runtime_error("bad event type");
                    }
                    f.input.push_back(InputEvent{static_cast<InputEvent::Type>(type), e.at(1).get<int>(),
                                                 e.at(2).get<float>(), e.at(3).get<float>(), e.at(4).get<float>()});
                }
            }
            if (j.contains("msg")) {
                for (const auto& m : j.at("msg")) {
                    f.messages.push_back({m.at(0).get<std::string>(), m.at(1).get<std::string>(), m.at(2).get<std::string>()});
                }
            }
        }
    } catch (const std::exception& e) {
        Log::errorf("Recording %s is damaged at line %d: %s", file.string().c_str(), lineNo, e.what());
        return std::nullopt;
    }
    if (replay.header_.is_null()) {
        Log::errorf("Recording %s is empty", file.string().c_str());
        return std::nullopt;
    }
    return replay;
}

void SessionReplay::beforeFrame(std::uint64_t frame) const {
    auto it = frames_.find(frame);
    if (it == frames_.end()) return;
    // Input of frame f arrived during frame f - 1; feeding it now makes it reach frame f.
    for (const InputEvent& e : it->second.input) Input::feed(e);
    for (const QueuedMessage& m : it->second.messages) Application::sendMessage(m.objectName, m.method, m.text);
}

}  // namespace vt
