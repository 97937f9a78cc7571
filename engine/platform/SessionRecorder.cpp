/*
 * Saves a run as text, one JSON object a line, and plays such a file back. While recording, two
 * engine callbacks collect input and host messages in a map keyed by frame; the input callback
 * then writes out the entries up to the current frame, and finish adds what is left and the end
 * line. Reading checks each line into a second map, and a replay is handed out only when the whole
 * stream passed. The caller then asks for each frame's share just before running that frame.
 */
#include "engine/platform/SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace vt {

// When the file cannot be opened, no callback is installed, so nothing is collected and ok() and
// finish() give false. The callbacks capture `this` and the destructor still uses the engine, so
// the engine must outlive the recorder.
SessionRecorder::SessionRecorder(Engine& engine, const std::filesystem::path& file, nlohmann::json header)
    : engine_(engine), out_(file, std::ios::trunc) {
    if (!out_) {
        Log::errorf("Cannot write the recording %s: %s", Log::printable(file.string()).c_str(), std::strerror(errno));
        return;
    }
    // Set after the caller filled the header, so it wins over a key of the same name.
    header["vantrel_recording"] = kVersion;
    // Indent -1 keeps the object on one line, and line breaks inside texts are escaped, so '\n'
    // can separate records. The replace handler puts a substitute character for invalid UTF-8,
    // where the default would throw.
    out_ << header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    engine_.ensureSystem<InputSystem>().onFrameEvents([this](const std::vector<InputEvent>& events) {
        if (!events.empty()) {
            // Indexing creates the entry, and push_back turns its null into a list, so a frame
            // without input gets no "in" at all.
            nlohmann::json& in = frames_[engine_.frameCount()]["in"];
            for (const InputEvent& e : events) in.push_back({static_cast<int>(e.type), e.id, e.x, e.y, e.z});
        }
        // Every frame, input or not: a frame that only had host messages is written as it begins too,
        // so a killed run loses at most the frame it was killed in.
        writeFrame(engine_.frameCount());
    });
    engine_.onMessageQueued([this](const QueuedMessage& m) {
        // Under the frame it is delivered in: the next one, or this one when a host answered as this
        // frame began (before its messages went out); a replay sends it just before that frame.
        frames_[engine_.deliveryFrameOfQueuedMessage()]["msg"].push_back({m.objectName, m.method, m.text});
    });
}

// The map is ordered, so the loop stops at the first later frame: with entries 7 and 8,
// writeFrame(7) writes 7 and keeps 8. An entry must be complete by then, because adding to it
// afterwards would make a second line for the same frame, which a replay refuses.
void SessionRecorder::writeFrame(std::uint64_t frame) {
    // Everything up to this frame is final: write it out, so a crash still leaves a useful file.
    for (auto it = frames_.begin(); it != frames_.end() && it->first <= frame;) {
        nlohmann::json line = it->second;
        line["f"] = it->first;
        out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        it = frames_.erase(it);
    }
    out_.flush();
}

// Both callbacks hold `this`, so they are replaced before the recorder goes away.
void SessionRecorder::detach() {
    engine_.ensureSystem<InputSystem>().onFrameEvents(nullptr);
    engine_.onMessageQueued(nullptr);
}

// A second call writes nothing and gives the stream's state again. For a run stopped at frame 100,
// entries for 101 are dropped, those up to 100 are written, and {"end":100} closes the file; a
// frame past the end would make the reader refuse it.
bool SessionRecorder::finish() {
    if (finished_) return static_cast<bool>(out_);
    finished_ = true;
    detach();
    if (!out_) return false;
    // Host messages queued in the last frame would reach a frame the run never had.
    frames_.erase(frames_.upper_bound(engine_.frameCount()), frames_.end());
    // The largest 64-bit number, so that no remaining entry is held back.
    writeFrame(~std::uint64_t{0});
    out_ << nlohmann::json{{"end", engine_.frameCount()}}.dump() << '\n';
    // Closing writes out the last buffered bytes and marks the stream failed if that goes wrong,
    // so the result is taken after it.
    out_.close();
    return static_cast<bool>(out_);
}

// The result is lost here; a caller who needs to know whether the file is complete calls finish
// itself.
SessionRecorder::~SessionRecorder() {
    if (!finished_) finish();
}

namespace {

// A whole number in 0..most, else a throw naming `what` (caught as a damaged line).
std::uint64_t frameNumber(const nlohmann::json& value, const char* what, std::uint64_t most) {
    // The parser stores 5 as unsigned, but -1 as signed and 5.0 as a float, so the last two are
    // refused.
    if (!value.is_number_unsigned()) {
        throw std::runtime_error(std::string(what) + " is not a whole number from 0");
    }
    const auto n = value.get<std::uint64_t>();
    if (n > most) throw std::runtime_error(std::string(what) + " " + std::to_string(n) + " is past frame " + std::to_string(most));
    return n;
}

// Unlike frameNumber, this takes negative numbers too: -3 passes, 3.0 does not.
int whole(const nlohmann::json& value, const char* what) {
    if (!value.is_number_integer()) throw std::runtime_error(std::string(what) + " is not a whole number");
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        throw std::runtime_error(std::string(what) + " is out of range");
    }
    return static_cast<int>(n);
}

float coordinate(const nlohmann::json& value) {
    // Screen pixels and accelerations: far inside a float's range.
    constexpr double kLargest = 1e7;
    if (!value.is_number()) throw std::runtime_error("an event coordinate is not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLargest) throw std::runtime_error("an event coordinate is out of range");
    return static_cast<float>(v);
}

// The reference points into `value`, so it holds only while the parsed line lives.
const std::string& text(const nlohmann::json& value) {
    if (!value.is_string()) throw std::runtime_error("a message field is not a text");
    return value.get_ref<const std::string&>();
}

// Size 0 accepts a list of any length, even an empty one. The same value is returned so that a
// loop can run over it directly.
const nlohmann::json& list(const nlohmann::json& value, const char* what, std::size_t size = 0) {
    if (!value.is_array() || (size != 0 && value.size() != size)) throw std::runtime_error(std::string(what) + " is not a list of its form");
    return value;
}

}  // namespace

std::optional<SessionReplay> SessionReplay::open(const std::filesystem::path& file) {
    const std::string shown = Log::printable(file.string());
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        Log::errorf("Cannot read the recording %s: no such file", shown.c_str());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::errorf("Cannot read the recording %s: it is not a regular file", shown.c_str());
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestFile) {
        // The shift turns bytes into MB: 256u << 20 is shown as 256. A file of exactly that size
        // is still read.
        Log::errorf("Cannot read the recording %s: it is larger than %ju MB", shown.c_str(), kLargestFile >> 20);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::errorf("Cannot read the recording %s", shown.c_str());
        return std::nullopt;
    }
    return read(in, file.string());
}

// Each check throws, as do the parser and at() on a missing key, and the one catch below logs the
// line number. A null header_ means that no header has been read yet.
std::optional<SessionReplay> SessionReplay::read(std::istream& in, const std::string& name) {
    const std::string shown = Log::printable(name);
    SessionReplay replay;
    bool ended = false;
    std::uint64_t lastFrame = 0;
    std::string line;
    int lineNo = 0;
    try {
        while (in.peek() != std::istream::traits_type::eof()) {
            ++lineNo;
            line.clear();
            char c = 0;
            // Read by character so that the limit holds while the line grows: 1048576 characters
            // pass, one more throws.
            while (in.get(c) && c != '\n') {
                if (line.size() >= kLongestLine) throw std::runtime_error("the line is longer than a recording's lines");
                line += c;
            }
            if (line.empty()) continue;
            const nlohmann::json j = nlohmann::json::parse(line);
            if (!j.is_object()) throw std::runtime_error("the line is not a JSON object");
            if (lineNo == 1) {
                if (!j.contains("vantrel_recording")) throw std::runtime_error("not a recording");
                const nlohmann::json& version = j.at("vantrel_recording");
                if (!version.is_number_integer()) throw std::runtime_error("its version is not a whole number");
                if (version.get<long long>() != SessionRecorder::kVersion) {
                    // A sound file of another make: not damaged, only not one this game reads.
                    Log::errorf("Recording %s is of version %s, which this game cannot replay: it replays recordings of "
                                "version %d only",
                                shown.c_str(), version.dump().c_str(), SessionRecorder::kVersion);
                    return std::nullopt;
                }
                replay.header_ = j;
                continue;
            }
            if (replay.header_.is_null()) throw std::runtime_error("not a recording");
            // Tested before "end" is looked for, so a second end line is refused as well.
            if (ended) throw std::runtime_error("a line follows the end line");
            if (j.contains("end")) {
                replay.endFrame_ = frameNumber(j.at("end"), "the end", kLastFrame);
                ended = true;
                continue;
            }
            const std::uint64_t number = frameNumber(j.at("f"), "the frame", kLastFrame);
            if (replay.frames_.count(number) > 0) throw std::runtime_error("frame " + std::to_string(number) + " appears twice");
            // Frames may come in any order, so the highest is kept rather than the latest read.
            lastFrame = std::max(lastFrame, number);
            Frame& f = replay.frames_[number];
            if (j.contains("in")) {
                for (const auto& e : list(j.at("in"), "the input")) {
                    list(e, "an input event", 5);
                    const int type = whole(e[0], "an event type");
                    // Checked as a number first, so that only values in the enum's range are cast
                    // to it.
                    if (type < 0 || type > static_cast<int>(InputEvent::kLastType)) {
                        throw std::runtime_error("bad event type");
                    }
                    f.input.push_back(InputEvent{static_cast<InputEvent::Type>(type), whole(e[1], "an event id"),
                                                 coordinate(e[2]), coordinate(e[3]), coordinate(e[4])});
                }
            }
            if (j.contains("msg")) {
                for (const auto& m : list(j.at("msg"), "the messages")) {
                    list(m, "a message", 3);
                    f.messages.push_back({text(m[0]), text(m[1]), text(m[2])});
                }
            }
        }
    } catch (const std::exception& e) {
        Log::errorf("Recording %s is damaged at line %d: %s", shown.c_str(), lineNo, e.what());
        return std::nullopt;
    }
    if (replay.header_.is_null()) {
        Log::errorf("Recording %s is empty", shown.c_str());
        return std::nullopt;
    }
    if (!ended) {
        replay.endedEarly_ = true;
        // With frames 3 and 8 and no end line, the count is 8; with a header alone it is 0.
        replay.endFrame_ = lastFrame;
    } else if (lastFrame > replay.endFrame_) {
        Log::errorf("Recording %s is damaged: frame %llu is past its end, frame %llu", shown.c_str(),
                    static_cast<unsigned long long>(lastFrame), static_cast<unsigned long long>(replay.endFrame_));
        return std::nullopt;
    }
    return replay;
}

// Nothing is used up, so a second call for the same frame feeds its events again. A frame without
// an entry feeds nothing.
void SessionReplay::beforeFrame(std::uint64_t frame) const {
    auto it = frames_.find(frame);
    if (it == frames_.end()) return;
    // Input of frame f arrived during frame f - 1; feeding it now makes it reach frame f.
    for (const InputEvent& e : it->second.input) Input::feed(e);
    // The file keeps the order within each list but not between the two; a replay puts input
    // first.
    for (const QueuedMessage& m : it->second.messages) Application::sendMessage(m.objectName, m.method, m.text);
}

}  // namespace vt
