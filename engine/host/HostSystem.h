#pragma once
// Keeps the engine's native host and gives it its frame tick. Owned by the engine, so a host lives
// exactly as long as the engine it answers.
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/host/NativeHost.h"

namespace vt {

class HostSystem final : public EngineSystem {
public:
    NativeHost* host() const { return host_.get(); }
    void setHost(std::unique_ptr<NativeHost> host) { host_ = std::move(host); }

    void beginFrame() override;
    // Before input and the other systems' frame work: answers due this frame go out with it.
    int order() const override { return -100; }

private:
    std::unique_ptr<NativeHost> host_;
};

}  // namespace vt
