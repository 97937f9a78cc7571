/*
 * Converts between host text and numbers with from_chars and to_chars, which ignore the locale.
 * Both parsers trim, drop one plus sign and then demand that the whole remainder is consumed, so a
 * partly numeric text yields nothing rather than its leading part.
 */
#include "engine/host/HostNumbers.h"

#include <charconv>
#include <cmath>

namespace vt {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// from_chars takes a leading "-" but not "+".
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" stay as they are, so from_chars rejects them.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<int> HostNumbers::parseInt(std::string_view text) {
    const std::string_view t = withoutPlus(trimmed(text));
    if (t.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
    // "12abc" stops after 12 without an error; only the end check turns it down.
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> HostNumbers::parseDecimal(std::string_view text) {
    const std::string_view t = withoutPlus(trimmed(text));
    if (t.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the finite check.
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string HostNumbers::formatDecimal(double value) {
    // The shortest form of a double takes at most 24 characters, so this leaves ample room.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

}  // namespace vt
