/*
 * Builds and prints the record of one request to the host. The factories copy the name and
 * argument, so a call can be kept after the caller's buffers are gone, and the argument tag tells
 * which payload field counts.
 */
#include "engine/host/HostCall.h"

namespace vt {

HostCall HostCall::android(std::string_view method) { return HostCall{Side::Android, std::string(method)}; }

HostCall HostCall::android(std::string_view method, std::string_view text) {
    // The field that isn't used keeps its default. Equality compares all fields, so calls built
    // alike match.
    return HostCall{Side::Android, std::string(method), Argument::Text, std::string(text)};
}

HostCall HostCall::android(std::string_view method, std::span<const int> values) {
    // The empty braces fill text, which stands before ints in the struct.
    return HostCall{Side::Android, std::string(method), Argument::Ints, {}, std::vector<int>(values.begin(), values.end())};
}

HostCall HostCall::ios(std::string_view entry) { return HostCall{Side::IOS, std::string(entry)}; }

HostCall HostCall::ios(std::string_view entry, std::string_view text) {
    return HostCall{Side::IOS, std::string(entry), Argument::Text, std::string(text)};
}

std::string HostCall::describe() const {
    std::string out = side == Side::Android ? "Android " : "iOS ";
    out += name;
    out += '(';
    switch (argument) {
        case Argument::None: break;
        case Argument::Text:
            out += '"';
            // Copied without escaping, so a quote inside the text looks like the closing one.
            out += text;
            out += '"';
            break;
        case Argument::Ints:
            out += '{';
            for (std::size_t i = 0; i < ints.size(); ++i) {
                if (i > 0) out += ", ";
                out += std::to_string(ints[i]);
            }
            out += '}';
            break;
    }
    out += ')';
    return out;
}

}  // namespace vt
