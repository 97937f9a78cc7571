#pragma once
// One cell of a table file: a value of one of the kinds a column type code names, or no value.
// The alternatives are in CellKind order, so a value's index() is its kind.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace excel2db_read::excel2db {

enum class CellKind : std::uint8_t {
    None = 0,  // a column whose type code is none of the known ones
    Int,       // "i"
    Float,     // "f"
    Long,      // "l"
    String,    // "s"
    Strings,   // "j"
    Ints,      // "x"
    Floats,    // "y"
    Longs,     // "z"
    Doubles,   // "k"
};

using CellValue = std::variant<std::monostate, std::int32_t, float, std::int64_t, std::string, std::vector<std::string>,
                               std::vector<std::int32_t>, std::vector<float>, std::vector<std::int64_t>,
                               std::vector<double>>;

inline CellKind KindOf(const CellValue& value) { return static_cast<CellKind>(value.index()); }

}  // namespace excel2db_read::excel2db
