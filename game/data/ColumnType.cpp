/*
 * Maps the one-letter type codes of table columns to CellKind and back, and supplies wording for
 * kinds and codes. KindOf and CodeOf mirror each other, so a new kind has to be added to both.
 */
#include "game/data/ColumnType.h"

#include <cstdio>

namespace excel2db_read::excel2db {

CellKind ColumnType::KindOf(char code) {
    switch (code) {
        case 'i': return CellKind::Int;
        case 'f': return CellKind::Float;
        case 'l': return CellKind::Long;
        case 's': return CellKind::String;
        case 'j': return CellKind::Strings;
        case 'x': return CellKind::Ints;
        case 'y': return CellKind::Floats;
        case 'z': return CellKind::Longs;
        case 'k': return CellKind::Doubles;
        default: return CellKind::None;
    }
}

// An unknown code gives 0, so a caller must not divide by the result unchecked. Text and lists
// share the 4 of the default case.
int ColumnType::MinimumCellBytes(char code) {
    switch (KindOf(code)) {
        case CellKind::None: return 0;
        case CellKind::Long: return 8;
        default: return 4;
    }
}

std::string_view ColumnType::Describe(CellKind kind) {
    switch (kind) {
        case CellKind::None: return "no value";
        case CellKind::Int: return "a 32-bit whole number";
        case CellKind::Float: return "a decimal number";
        case CellKind::Long: return "a 64-bit whole number";
        case CellKind::String: return "text";
        case CellKind::Strings: return "a list of texts";
        case CellKind::Ints: return "a list of 32-bit whole numbers";
        case CellKind::Floats: return "a list of decimal numbers";
        case CellKind::Longs: return "a list of 64-bit whole numbers";
        case CellKind::Doubles: return "a list of double-precision numbers";
    }
    // Reached only by a number cast to CellKind that matches none of its names.
    return "unknown";
}

char ColumnType::CodeOf(CellKind kind) {
    // Indexed by the kind's number, so the order must follow CellKind: Strings is 5 and gives 'j'.
    // None gives a zero byte, which KindOf maps back to None.
    static constexpr char codes[] = {'\0', 'i', 'f', 'l', 's', 'j', 'x', 'y', 'z', 'k'};
    return codes[static_cast<int>(kind)];
}

std::string ColumnType::Show(char code) {
    // Where char is signed, a byte from 0x80 up would be negative and print wrongly without this
    // cast. A space is below 0x21, so it shows as byte 0x20.
    const auto byte = static_cast<unsigned char>(code);
    if (byte >= 0x21 && byte < 0x7F) return std::string("\"") + code + "\"";
    char text[16];
    std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

}  // namespace excel2db_read::excel2db
