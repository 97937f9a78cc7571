#pragma once
// One request made of the native host: which side of the bridge it went to, the method (Android) or
// entry (iOS) name, and its argument (none, one text, or an int array).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct HostCall {
    enum class Side : std::uint8_t { Android, IOS };
    enum class Argument : std::uint8_t { None, Text, Ints };

    Side side = Side::Android;
    std::string name;
    Argument argument = Argument::None;
    std::string text;       // for Argument::Text
    std::vector<int> ints;  // for Argument::Ints

    static HostCall android(std::string_view method);
    static HostCall android(std::string_view method, std::string_view text);
    static HostCall android(std::string_view method, std::span<const int> values);
    static HostCall ios(std::string_view entry);
    static HostCall ios(std::string_view entry, std::string_view text);

    bool operator==(const HostCall&) const = default;
    // "Android internalBuyItem(\"id\")", "iOS ActivateRateButton()", "Android internalUpdateLeaderBoard({0, 12})".
    std::string describe() const;
};

}  // namespace vt
