#pragma once
// A host for tests: it records every call (side, name, argument) in order, answers iOS questions as
// the test set them, and lets the test answer as the host would, by name, to the receiver object.
//     auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
//     ... the game calls the host ...
//     EXPECT_EQ(host.calls().back(), HostCall::android("internalBuyItem", "id"));
//     host.answer("didBuyItemResultSuccess", "id+order");   // delivered at the start of the next frame
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/NativeHost.h"

namespace vt {

class RecordingHost final : public NativeHost {
public:
    // `platform`: the phone this double stands for, if any (tests may also set the platform themselves).
    explicit RecordingHost(std::optional<RuntimePlatform> platform = std::nullopt,
                           std::string receiver = "AndroidManager");

    const char* kind() const override { return "recording"; }
    std::optional<RuntimePlatform> presentsAs() const override { return platform_; }

    const std::vector<HostCall>& calls() const { return calls_; }
    // Calls of one name, in order.
    std::vector<HostCall> callsNamed(std::string_view name) const;
    void clear() { calls_.clear(); }

    // What an iOS question answers (no by default).
    void setAnswer(std::string_view entry, bool answer) { answers_[std::string(entry)] = answer; }
    // Runs `responder` on each later call of that name (a scripted host: "internalCheckSmallPhone" ->
    // answer("currentDeviceSize", "5.5")).
    void respond(std::string_view name, std::function<void(const HostCall&)> responder) {
        responders_[std::string(name)] = std::move(responder);
    }

    // The host's answer: `method(text)` sent to the receiver object, delivered at the next frame.
    void answer(std::string_view method, std::string_view text = {}) const;

protected:
    void handle(const HostCall& call) override;
    bool handleQuestion(const HostCall& call) override;

private:
    std::optional<RuntimePlatform> platform_;
    std::string receiver_;
    std::vector<HostCall> calls_;
    std::map<std::string, bool, std::less<>> answers_;
    std::map<std::string, std::function<void(const HostCall&)>, std::less<>> responders_;
};

}  // namespace vt
