#pragma once
// The host of a plain desktop: every call does nothing and every question answers no.
#include "engine/host/NativeHost.h"

namespace vt {

class NoneHost final : public NativeHost {
public:
    const char* kind() const override { return "none"; }

protected:
    void handle(const HostCall&) override {}
    bool handleQuestion(const HostCall&) override { return false; }
};

}  // namespace vt
