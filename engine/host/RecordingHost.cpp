/*
 * Logs each call and then plays the host's part from what the test scripted: responders run during
 * the call, while answers go out as messages to the receiver.
 */
#include "engine/host/RecordingHost.h"

namespace vt {

RecordingHost::RecordingHost(std::optional<RuntimePlatform> platform, std::string receiver)
    : platform_(platform), receiver_(std::move(receiver)) {}

std::vector<HostCall> RecordingHost::callsNamed(std::string_view name) const {
    std::vector<HostCall> out;
    for (const HostCall& c : calls_) {
        if (c.name == name) out.push_back(c);
    }
    return out;
}

void RecordingHost::answer(std::string_view method, std::string_view text) const {
    Application::sendMessage(receiver_, method, text);
}

void RecordingHost::handle(const HostCall& call) {
    calls_.push_back(call);
    // The call is already in the log when its responder runs. An empty responder is skipped, since
    // calling it would throw.
    if (auto it = responders_.find(call.name); it != responders_.end() && it->second) it->second(call);
}

bool RecordingHost::handleQuestion(const HostCall& call) {
    // Questions are logged and run responders too. The answer is looked up afterwards, so a
    // responder can still set it for this very question.
    handle(call);
    const auto it = answers_.find(call.name);
    return it != answers_.end() && it->second;
}

}  // namespace vt
