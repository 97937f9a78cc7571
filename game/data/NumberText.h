#pragma once
// Numbers as table text: what the "#"-separated array cells, tablec's sources and its dumps hold.
// Whole numbers: an optional sign and decimal digits. Decimal numbers: an optional sign, digits with an
// optional point and exponent, always with a point as the separator, whatever the locale; "inf" and
// "nan" are refused. Writing gives the shortest text that reads back to the same value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace excel2db_read::excel2db {

class NumberText {
public:
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    static std::string Format(std::int32_t value);
    static std::string Format(std::int64_t value);
    static std::string Format(float value);
    static std::string Format(double value);
};

}  // namespace excel2db_read::excel2db
