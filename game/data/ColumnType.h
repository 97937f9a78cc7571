#pragma once
// What a column's one-byte type code means: the kind of its cells and how many bytes a cell takes at
// least. Shared by the reader, the row binding and tablec.
#include <string>
#include <string_view>

#include "game/data/CellValue.h"

namespace excel2db_read::excel2db {

class ColumnType {
public:
    static CellKind KindOf(char code);
    // 4 for "i", "f" and the string-based codes (their length prefix), 8 for "l", 0 for unknown codes.
    static int MinimumCellBytes(char code);
    // "a 32-bit whole number", "text", "a list of decimal numbers" ... for messages.
    static std::string_view Describe(CellKind kind);
    // The code of a kind ('\0' for None).
    static char CodeOf(CellKind kind);
    // The code as shown in a message: "i", or its number when it is not a printable character.
    static std::string Show(char code);
};

}  // namespace excel2db_read::excel2db
