#pragma once
// What a drawing backend keeps beside a mesh or texture (buffers, texture names). The mesh or texture
// owns it, so it goes when they go; the backend tells from the version whether it is stale.
#include <cstdint>

namespace vt {

class GpuData {
public:
    virtual ~GpuData() = default;
    std::uint64_t uploadedVersion = 0;
};

}  // namespace vt
