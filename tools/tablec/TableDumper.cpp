/*
 * Parses a binary table and prints a line of names, a line of type codes and a line for each
 * record, with tabs between cells. One flag is passed by reference through the helpers and records
 * whether a character had to be replaced. The text is completed even then, so a false result can
 * come with readable output, whereas a failed parse leaves the text untouched.
 */
#include "tools/tablec/TableDumper.h"

#include <variant>

#include "game/data/DBFileBase.h"
#include "game/data/NumberText.h"

using excel2db_read::excel2db::CellValue;
using excel2db_read::excel2db::DBFileBase;
using excel2db_read::excel2db::NumberText;

namespace {

// The flag is only ever cleared here, never set, so one bad cell marks the whole dump. "a<tab>b"
// becomes "a b", which keeps the column count of the line right.
std::string Plain(const std::string& text, bool& clean) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
            clean = false;
        }
    }
    return out;
}

// Puts back the "#" separators that the compiler splits lists at; an empty list gives an empty
// cell.
template <class List>
std::string Joined(const List& values, bool& clean) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += '#';
        if constexpr (std::is_same_v<typename List::value_type, std::string>) {
            out += Plain(values[i], clean);
        } else {
            out += NumberText::Format(values[i]);
        }
    }
    return out;
}

std::string CellText(const CellValue& cell, bool& clean) {
    return std::visit(
        [&](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            // A cell without a value prints as empty, which is what the compiler demands of a
            // column with an unknown type code.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<V, std::string>) {
                // Strings must be caught before the last branch, where Joined would take them for
                // a list of single characters.
                return Plain(value, clean);
            } else if constexpr (std::is_arithmetic_v<V>) {
                return NumberText::Format(value);
            } else {
                return Joined(value, clean);
            }
        },
        cell);
}

}  // namespace

bool TableDumper::Dump(const std::string& name, std::span<const std::uint8_t> bytes, std::string& text, std::string& error) {
    DBFileBase file;
    if (!file.Parse(name, bytes)) {
        error = file.GetError();
        return false;
    }
    bool clean = true;
    text.clear();
    const auto& names = file.GetColumnNames();
    for (std::size_t c = 0; c < names.size(); ++c) text += (c ? "\t" : "") + Plain(names[c], clean);
    text += '\n';
    const auto& types = file.GetColumnTypes();
    for (std::size_t c = 0; c < types.size(); ++c) {
        if (c) text += '\t';
        // As unsigned, bytes from 0x80 up compare as large values and fall under the upper limit
        // test, whatever the sign of char.
        const auto code = static_cast<unsigned char>(types[c]);
        if (code <= 0x20 || code >= 0x7F) {
            text += '?';  // a type code no source line could hold
            clean = false;
        } else {
            text += types[c];
        }
    }
    text += '\n';
    for (const auto& record : file.GetData()) {
        for (std::size_t c = 0; c < record.size(); ++c) text += (c ? "\t" : "") + CellText(record[c], clean);
        text += '\n';
    }
    if (!clean) error = "a name, type code or text cell holds a character a source cell cannot carry (shown as a blank or \"?\")";
    return clean;
}
