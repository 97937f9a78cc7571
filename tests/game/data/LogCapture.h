/*
 * Reads the engine's shared error list, which it empties at both ends of its life, so an inner
 * capture also wipes the lines of an outer one; copy what must outlast it.
 */
#pragma once
// Collects the error lines logged while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() { vt::Log::clearErrors(); }
    ~LogCapture() { vt::Log::clearErrors(); }
    const std::vector<std::string>& errors() const { return vt::Log::errors(); }
    bool has(const std::string& part) const {
        const auto& e = errors();
        return std::any_of(e.begin(), e.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    std::string all() const {
        std::string joined;
        for (const auto& line : errors()) joined += line + "\n";
        return joined;
    }
};
