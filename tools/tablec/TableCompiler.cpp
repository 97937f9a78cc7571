/*
 * Encodes a parsed table as one binary file while checking that each cell reads as its column's
 * type. Names, type codes and cell data go into three separate blocks, because the header in front
 * of them states their lengths and these are known only once the blocks are filled. A bad cell
 * does not stop the work, so the report gathers the faults of the whole table. A table over the
 * size limits is refused at once, and after a fault the result is an empty vector.
 */
#include "tools/tablec/TableCompiler.h"

#include <cstdio>

#include "engine/core/Utf8Text.h"
#include "game/data/ByteBuffer.h"
#include "game/data/ColumnType.h"
#include "game/data/DBFileBase.h"
#include "game/data/NumberText.h"

using excel2db_read::excel2db::ByteBuffer;
using excel2db_read::excel2db::CellKind;
using excel2db_read::excel2db::ColumnType;
using excel2db_read::excel2db::DBFileBase;
using excel2db_read::excel2db::NumberText;

namespace {

// The length comes first and counts bytes, not characters: a two-byte UTF-8 letter counts as 2. No
// terminator follows.
void PutString(ByteBuffer& buffer, const std::string& text) {
    buffer.WriteInt(static_cast<std::int32_t>(text.size()));
    buffer.WriteBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Whether every "#"-separated piece of `text` parses; names the first that does not.
template <class Parse>
bool PiecesParse(const std::string& text, Parse parse, std::string& bad) {
    // Empty pieces are tested too: "1##2" gives "1", "" and "2", and an empty cell gives one empty
    // piece. Whether these pass is up to the parser handed in.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('#', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!parse(piece)) {
            bad = piece;
            return false;
        }
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

}  // namespace

std::vector<std::uint8_t> TableCompiler::Compile(const TsvTable& table, RuleReport& report) {
    // The report may already hold faults from earlier steps, so success is judged by whether the
    // count grew here, not by the report being empty.
    const std::size_t faultsBefore = report.Count();
    const auto& names = table.names();
    const std::string& types = table.types();
    // Both limits are compared in 64 bits, so the product of records and columns is not cut to 32
    // bits before the test.
    if (static_cast<std::int64_t>(table.rows().size()) > DBFileBase::kMaxRecords ||
        static_cast<std::int64_t>(table.rows().size()) * static_cast<std::int64_t>(names.size()) > DBFileBase::kMaxCells) {
        report.Error(0, "the table is larger than the game reads (at most " + std::to_string(DBFileBase::kMaxRecords) +
                            " records and " + std::to_string(DBFileBase::kMaxCells) + " cells)");
        return {};
    }

    ByteBuffer nameBlock(0);
    for (std::size_t c = 0; c < names.size(); ++c) {
        // firstInvalid gives the offset of the first bad byte, or the length of the text when
        // there is none. A bad name is still written to the block, which is dropped at the end
        // because of the fault.
        if (vt::utf8text::firstInvalid(names[c]) != names[c].size()) {
            report.Error(0, "the name of column " + std::to_string(c) + " is not UTF-8 text");
        }
        PutString(nameBlock, names[c]);
    }
    ByteBuffer typeBlock(0);
    for (const char code : types) typeBlock.WriteByte(static_cast<std::uint8_t>(code));

    ByteBuffer dataBlock(0);
    for (const TsvTable::Row& row : table.rows()) {
        // The types are indexed by the same column number as the names, so the table must have a
        // type code for each name; TsvTable::Parse reports a source where the two counts differ.
        for (std::size_t c = 0; c < names.size() && c < row.cells.size(); ++c) {
            const std::string& cell = row.cells[c];
            const auto fault = [&](const std::string& what) {
                report.Error(row.line, "column \"" + names[c] + "\" (" + ColumnType::Show(types[c]) + "): " + what);
            };
            std::string bad;
            switch (ColumnType::KindOf(types[c])) {
                // Such a column adds no bytes to the data block, not even a placeholder. Its name
                // and type code are still written.
                case CellKind::None:
                    if (!cell.empty()) fault("a column of an unknown type code carries no value; its cells stay empty");
                    break;
                case CellKind::Int:
                    if (const auto v = NumberText::ParseInt(cell)) dataBlock.WriteInt(*v);
                    else fault("\"" + cell + "\" is not a 32-bit whole number");
                    break;
                case CellKind::Float:
                    if (const auto v = NumberText::ParseFloat(cell)) dataBlock.WriteFloat(*v);
                    else fault("\"" + cell + "\" is not a decimal number");
                    break;
                case CellKind::Long:
                    if (const auto v = NumberText::ParseLong(cell)) dataBlock.WriteLong(*v);
                    else fault("\"" + cell + "\" is not a 64-bit whole number");
                    break;
                case CellKind::String:
                case CellKind::Strings:
                    // The game shows these texts: each must be UTF-8 as a label reads it.
                    if (const std::size_t at = vt::utf8text::firstInvalid(cell); at != cell.size()) {
                        char where[64];
                        // The cast through unsigned char keeps a byte such as 0xC3 from being
                        // sign-extended and printed as 0xffffffc3.
                        std::snprintf(where, sizeof where, "byte 0x%02x at offset %zu",
                                      static_cast<unsigned>(static_cast<unsigned char>(cell[at])), at);
                        // The row is a reference into the vector itself, so subtracting the start
                        // of its data gives the record's index, counted from 0. Iterating by copy
                        // would break this.
                        fault("record " + std::to_string(&row - table.rows().data()) + " is not UTF-8 text (" + where + ")");
                    } else {
                        PutString(dataBlock, cell);
                    }
                    break;
                case CellKind::Ints:
                case CellKind::Floats:
                case CellKind::Longs:
                case CellKind::Doubles: {
                    const CellKind kind = ColumnType::KindOf(types[c]);
                    const bool ok =
                        kind == CellKind::Ints     ? PiecesParse(cell, NumberText::ParseInt, bad)
                        : kind == CellKind::Floats ? PiecesParse(cell, NumberText::ParseFloat, bad)
                        : kind == CellKind::Longs  ? PiecesParse(cell, NumberText::ParseLong, bad)
                                                   : PiecesParse(cell, NumberText::ParseDouble, bad);
                    // A list is stored as its original text and not as numbers: "1#2#3" goes out
                    // as a string of 5 bytes. The parsing above only proves that each piece can be
                    // read.
                    if (ok) PutString(dataBlock, cell);
                    else fault("piece \"" + bad + "\" of \"" + cell + "\" is not " +
                               std::string(ColumnType::Describe(kind)).substr(std::string("a list of ").size(), std::string::npos));
                    break;
                }
            }
        }
    }
    // Cells with faults wrote nothing, so the data block is out of step with the columns and must
    // not be used.
    if (report.Count() != faultsBefore) return {};

    // The header holds the record count, the column count and the byte lengths of the name, type
    // and data blocks. The blocks must follow in that same order.
    ByteBuffer file(0);
    file.WriteInt(static_cast<std::int32_t>(table.rows().size()));
    file.WriteInt(static_cast<std::int32_t>(names.size()));
    file.WriteInt(nameBlock.GetWriterIndex());
    file.WriteInt(typeBlock.GetWriterIndex());
    file.WriteInt(dataBlock.GetWriterIndex());
    file.Write(nameBlock);
    file.Write(typeBlock);
    file.Write(dataBlock);
    return file.ToArray();
}
