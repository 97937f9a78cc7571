/*
 * Converts between table text and numbers with the locale-independent functions of <charconv>.
 * Parsing is strict: the whole text must be one number that fits the type, otherwise the result is
 * empty.
 */
#include "game/data/NumberText.h"

#include <charconv>
#include <cmath>

namespace excel2db_read::excel2db {
namespace {

// from_chars takes no leading "+"; a table may write one.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". A lone "+" and doubled signs such as "+-5" stay as they are, so that
    // from_chars rejects them instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = WithoutPlus(text);
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12a" or "12 ". A value out of range is
    // refused too, not clamped: "2147483648" fails as a 32-bit number but parses as a 64-bit one.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number>
std::optional<Number> ParseDecimal(std::string_view text) {
    text = WithoutPlus(text);
    if (text.empty()) return std::nullopt;
    // Only digits, sign, point and exponent: no "inf", "nan" or hexadecimal forms.
    for (const char c : text) {
        // This filters characters only; from_chars still judges their order, so "1-2" passes here
        // and is refused below because parsing stops after the 1.
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Number>
std::string FormatShortest(Number value) {
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same
    // floating-point value: 0.1f gives "0.1", not its longer exact expansion. The 64 characters
    // are ample for the four types used below.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) return {};
    return std::string(text, end);
}

}  // namespace

std::optional<std::int32_t> NumberText::ParseInt(std::string_view text) { return ParseWhole<std::int32_t>(text); }
std::optional<std::int64_t> NumberText::ParseLong(std::string_view text) { return ParseWhole<std::int64_t>(text); }
std::optional<float> NumberText::ParseFloat(std::string_view text) { return ParseDecimal<float>(text); }
std::optional<double> NumberText::ParseDouble(std::string_view text) { return ParseDecimal<double>(text); }

std::string NumberText::Format(std::int32_t value) { return FormatShortest(value); }
std::string NumberText::Format(std::int64_t value) { return FormatShortest(value); }
std::string NumberText::Format(float value) { return FormatShortest(value); }
std::string NumberText::Format(double value) { return FormatShortest(value); }

}  // namespace excel2db_read::excel2db
