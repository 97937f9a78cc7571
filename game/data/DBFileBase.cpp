/*
 * Turns the bytes of a table file into a header, column names, type codes and a grid of typed
 * cells. init gets the bytes from the resource facade and hands them to Parse, which runs the four
 * Parse steps in file order. Each step takes its block through GetByteArray, which moves the
 * shared fileOffset on, so the steps cannot be swapped or skipped. Any step reports a problem by
 * throwing; Parse catches it and Fail clears the partial result, keeps the message and logs it.
 */
#include "game/data/DBFileBase.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/ColumnType.h"
#include "game/data/NumberText.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/data/TextAsset.h"

namespace excel2db_read::excel2db {
namespace {

// Callers rely on this not returning: the code after a failed check assumes that the check held.
// Parse turns the exception into a false result.
[[noreturn]] void Fault(const std::string& message) { throw std::runtime_error(message); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Calls `piece` for every piece of `text` between "#" separators, empty pieces included.
template <class Piece>
void ForEachPiece(std::string_view text, Piece&& piece) {
    // A text with n separators gives n + 1 pieces: "5#7" gives "5" and "7", "5#" gives "5" and an
    // empty piece, and an empty text gives one empty piece.
    std::size_t start = 0;
    int index = 0;
    while (true) {
        const std::size_t end = text.find('#', start);
        piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), index++);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// One bad piece rejects the whole list. As an empty text still yields one empty piece, which the
// number parsers refuse, a number list has at least one value: an empty cell is a fault, not an
// empty list.
template <class Number, class Parser>
std::vector<Number> ParseList(std::string_view text, Parser parse, std::string_view what) {
    std::vector<Number> values;
    ForEachPiece(text, [&](std::string_view piece, int index) {
        const auto value = parse(piece);
        if (!value) Fault("piece " + std::to_string(index) + " " + Quoted(piece) + " is not " + std::string(what));
        values.push_back(*value);
    });
    return values;
}

}  // namespace

bool DBFileBase::init(const std::string& filePath) {
    Reset();
    ResourceManagerCenter* const facade = ResourceManagerCenter::instance;
    if (facade == nullptr) return Fail(filePath, "no resource facade is running to load it");
    const auto asset = facade->LoadAssetToMemory<TextAsset>(filePath, ResourceScope::TypeData);
    const bool ok = asset ? Parse(filePath, asset->bytes()) : Fail(filePath, "the table file is missing");
    // Runs after a failed parse as well. The blocks were copied out of the asset while parsing, so
    // the grid does not depend on it any more.
    facade->UnloadAsset(filePath, false);
    return ok;
}

// Starts from a cleared state, so one object can parse several files in turn. It returns true only
// after all four steps have passed, and loaded is set last for the same reason.
bool DBFileBase::Parse(const std::string& filePath, std::span<const std::uint8_t> bytes) {
    Reset();
    try {
        // GetByteArray does no bounds check, so this must come before ParseHeader. The header is
        // five 4-byte integers, 20 bytes; a 19-byte file stops here.
        if (bytes.size() < static_cast<std::size_t>(HEADER_LENGTH)) {
            Fault("the file is " + std::to_string(bytes.size()) + " bytes, shorter than its " +
                  std::to_string(HEADER_LENGTH) + "-byte header");
        }
        // The header gives the later steps their block lengths and counts, and ParseData needs the
        // type codes to decode cells and the names for its messages.
        ParseHeader(bytes);
        ParseColumnName(bytes);
        ParseColumnType(bytes);
        ParseData(bytes);
    } catch (const std::exception& e) {
        return Fail(filePath, e.what());
    }
    loaded = true;
    return true;
}

bool DBFileBase::Fail(const std::string& filePath, const std::string& message) {
    // Reset also clears error, so the message has to be stored after it.
    Reset();
    error = message;
    vt::Log::errorf("Error reading from %s. Message = %s", filePath.c_str(), message.c_str());
    return false;
}

// Setting fileOffset back to 0 matters as much as clearing the lists: the next parse would
// otherwise look for its header in the middle of the file.
void DBFileBase::Reset() {
    header = Header();
    columnNames.clear();
    columnTypes.clear();
    data.clear();
    fileOffset = 0;
    loaded = false;
    error.clear();
}

// Copies the block, so a reader of the returned buffer sees the block's own bytes and not those of
// the next one. Moving fileOffset on makes the next call start where this block ends.
ByteBuffer DBFileBase::GetByteArray(std::span<const std::uint8_t> bytes, std::int32_t len) {
    // ParseHeader has checked that every block lies inside the file.
    const auto first = bytes.begin() + fileOffset;
    fileOffset += len;
    return ByteBuffer(std::vector<std::uint8_t>(first, first + len));
}

// Reads a 4-byte length and then that many bytes. A length of 0 gives an empty string. The bytes
// are taken over unchanged, with no check that they are valid UTF-8.
std::string DBFileBase::GetString(ByteBuffer& buffer) {
    const std::int32_t at = buffer.GetReaderIndex();
    const std::int32_t length = buffer.ReadInt();
    if (length < 0) Fault("a text at byte " + std::to_string(at) + " has a negative length (" + std::to_string(length) + ")");
    const std::int32_t left = buffer.GetCapacity() - buffer.GetReaderIndex();
    // Checked before the vector is allocated, so a damaged length cannot ask for a huge block.
    // With 5 bytes left, a length of 12 is a fault and a length of 5 just fits.
    if (length > left) {
        Fault("a text of " + std::to_string(length) + " bytes at byte " + std::to_string(at) + " passes the end (" +
              std::to_string(left) + " bytes left)");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    buffer.ReadBytes(bytes, 0, length);
    return std::string(bytes.begin(), bytes.end());
}

void DBFileBase::ParseHeader(std::span<const std::uint8_t> bytes) {
    ByteBuffer buffer = GetByteArray(bytes, HEADER_LENGTH);
    const std::int32_t recordSize = buffer.ReadInt();
    const std::int32_t fieldSize = buffer.ReadInt();
    const std::int32_t namebuflength = buffer.ReadInt();
    const std::int32_t typebuflength = buffer.ReadInt();
    const std::int32_t databuflength = buffer.ReadInt();

    const std::pair<const char*, std::int32_t> counts[] = {{"recordSize", recordSize},
                                                           {"fieldSize", fieldSize},
                                                           {"namebuflength", namebuflength},
                                                           {"typebuflength", typebuflength},
                                                           {"databuflength", databuflength}};
    // Negative values must go first: the checks below compare sums and products, and a negative
    // length could cancel out a length that is too large.
    for (const auto& [name, value] : counts) {
        if (value < 0) Fault(std::string("the header's ") + name + " is negative (" + std::to_string(value) + ")");
    }
    // Added in 64 bits because three valid 32-bit lengths can overflow: 2,000,000,000 three times
    // is 6,000,000,000. Bytes left over after the three blocks are accepted.
    const std::int64_t declared = std::int64_t{namebuflength} + typebuflength + databuflength;
    const std::int64_t present = static_cast<std::int64_t>(bytes.size()) - HEADER_LENGTH;
    if (declared > present) {
        Fault("the header declares blocks of " + std::to_string(namebuflength) + ", " + std::to_string(typebuflength) +
              " and " + std::to_string(databuflength) + " bytes, but only " + std::to_string(present) +
              " bytes follow it: the file is cut short");
    }
    // Each name takes at least its 4-byte length prefix, so 3 columns need 12 bytes even when all
    // names are empty.
    if (std::int64_t{fieldSize} * 4 > namebuflength) {
        Fault(std::to_string(fieldSize) + " column names need at least " + std::to_string(std::int64_t{fieldSize} * 4) +
              " bytes, but the column-name block is " + std::to_string(namebuflength) + " bytes");
    }
    // Each type code is one byte. A longer block is accepted and its remaining bytes are not used.
    if (fieldSize > typebuflength) {
        Fault(std::to_string(fieldSize) + " columns need " + std::to_string(fieldSize) +
              " type codes, but the column-type block is " + std::to_string(typebuflength) + " bytes");
    }
    if (recordSize > kMaxRecords) {
        Fault("the header declares " + std::to_string(recordSize) + " records; a table holds at most " +
              std::to_string(kMaxRecords));
    }
    // Both limits are needed: 100,000 records pass the record check, but with 11 columns they make
    // 1,100,000 cells and are refused, while 10 columns reach exactly the permitted 1,000,000.
    if (std::int64_t{recordSize} * fieldSize > kMaxCells) {
        Fault("the header declares " + std::to_string(std::int64_t{recordSize} * fieldSize) +
              " cells; a table holds at most " + std::to_string(kMaxCells));
    }
    // Memory is reserved only now that fieldSize is known to fit the name and type blocks.
    columnNames.reserve(static_cast<std::size_t>(fieldSize));
    columnTypes.reserve(static_cast<std::size_t>(fieldSize));
    header = Header(recordSize, fieldSize, namebuflength, typebuflength, databuflength);
}

// Reads one name per column and adds the name's index to any fault, since GetString knows only the
// byte position within the block.
void DBFileBase::ParseColumnName(std::span<const std::uint8_t> bytes) {
    ByteBuffer buffer = GetByteArray(bytes, header.GetNamebuflength());
    for (std::int32_t c = 0; c < header.GetFieldSize(); ++c) {
        try {
            columnNames.push_back(GetString(buffer));
        } catch (const std::exception& e) {
            Fault("column-name block, name " + std::to_string(c) + ": " + e.what());
        }
    }
}

// Codes are stored as they come, without a check here; their meaning is looked up through
// ColumnType when the cells are read.
void DBFileBase::ParseColumnType(std::span<const std::uint8_t> bytes) {
    ByteBuffer buffer = GetByteArray(bytes, header.GetTypebuflength());
    for (std::int32_t c = 0; c < header.GetFieldSize(); ++c) columnTypes.push_back(static_cast<char>(buffer.ReadByte()));
}

void DBFileBase::ParseData(std::span<const std::uint8_t> bytes) {
    const std::int32_t records = header.GetRecordSize();
    const std::int32_t fields = header.GetFieldSize();
    // A lower bound on the data size, tested before the grid is allocated. With one "i" and one
    // "l" column a record takes 4 + 8 = 12 bytes, so 100 records need 1200. Text cells count only
    // their length prefix, so passing this does not prove that the cells fit; the reads below
    // still check that.
    std::int64_t recordBytes = 0;
    for (const char code : columnTypes) recordBytes += ColumnType::MinimumCellBytes(code);
    if (recordBytes * records > header.GetDatabuflength()) {
        Fault("the data block is " + std::to_string(header.GetDatabuflength()) + " bytes, but " +
              std::to_string(records) + " records of these columns need at least " +
              std::to_string(recordBytes * records));
    }
    ByteBuffer buffer = GetByteArray(bytes, header.GetDatabuflength());
    data.assign(static_cast<std::size_t>(records), std::vector<CellValue>(static_cast<std::size_t>(fields)));
    for (std::int32_t r = 0; r < records; ++r) {
        for (std::int32_t c = 0; c < fields; ++c) {
            try {
                // Cells follow each other record by record with no markers between them. Each read
                // starts where the last one ended, so the loop order must match the file.
                data[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = ReadCell(buffer, columnTypes[c]);
            } catch (const std::exception& e) {
                Fault("data block, record " + std::to_string(r) + ", column " + Quoted(columnNames[c]) + " (" +
                      ColumnType::Show(columnTypes[c]) + "): " + e.what());
            }
        }
    }
}

// Decodes one cell and moves the buffer past it. A None cell consumes no bytes, which agrees with
// the minimum of 0 that ParseData counts for unknown codes.
CellValue DBFileBase::ReadCell(ByteBuffer& buffer, char code) {
    switch (ColumnType::KindOf(code)) {
        case CellKind::None: return std::monostate{};
        case CellKind::Int: return buffer.ReadInt();
        case CellKind::Float: return buffer.ReadFloat();
        case CellKind::Long: return buffer.ReadLong();
        case CellKind::String: return GetString(buffer);
        case CellKind::Strings: {
            std::vector<std::string> pieces;
            // The pieces are views into the temporary text, which lives only until this call ends,
            // so each one is copied into a string of its own.
            ForEachPiece(GetString(buffer), [&](std::string_view piece, int) { pieces.emplace_back(piece); });
            return pieces;
        }
        // "10#20#30" becomes 10, 20, 30. "10##30" fails with: piece 1 "" is not a whole number.
        case CellKind::Ints: return ParseList<std::int32_t>(GetString(buffer), NumberText::ParseInt, "a whole number");
        case CellKind::Floats: return ParseList<float>(GetString(buffer), NumberText::ParseFloat, "a decimal number");
        case CellKind::Longs: return ParseList<std::int64_t>(GetString(buffer), NumberText::ParseLong, "a whole number");
        case CellKind::Doubles: return ParseList<double>(GetString(buffer), NumberText::ParseDouble, "a decimal number");
    }
    return std::monostate{};
}

}  // namespace excel2db_read::excel2db
