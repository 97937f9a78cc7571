#pragma once
// Turns a table source into the binary table file the game reads, through the writing side of
// ByteBuffer. Every cell must read as its column's type; a column whose type code the reader does not
// know carries no value, so its cells must be empty.
#include <cstdint>
#include <vector>

#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class TableCompiler {
public:
    static std::vector<std::uint8_t> Compile(const TsvTable& table, RuleReport& report);
};
