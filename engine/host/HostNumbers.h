#pragma once
// Numbers in host payloads ("5.7", "120") and in what our hosts send. The decimal point is always
// ".", whatever the machine's locale: a payload means the same on every phone and desktop.
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class HostNumbers {
public:
    // A whole decimal number with an optional sign, spaces around it allowed; nothing for any other
    // text (empty, "12abc", "1,234", "1.5") or a value outside int.
    static std::optional<int> parseInt(std::string_view text);
    // A finite decimal number ("5.7", "-0.25", "6", "1e2"), spaces around it allowed; nothing for any
    // other text, a "," decimal mark ("5,7") included.
    static std::optional<double> parseDecimal(std::string_view text);
    // The shortest text that reads back to `value`, with "." as the decimal point.
    static std::string formatDecimal(double value);
};

}  // namespace vt
