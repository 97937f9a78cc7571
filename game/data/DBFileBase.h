#pragma once
// The part of a table file that does not depend on the row class: the header, the column names and
// type codes, and the grid of typed cells. DBFile<T> adds the row list.
//
// A file is read whole or not at all: after any fault the grid is empty, the fault is logged as
// "Error reading from <path>. Message = <fault>", and GetError() tells it. Nothing is read past a block
// or past the file, a length that does not fit is a fault, and a file may declare at most kMaxRecords
// records and kMaxCells cells, so a damaged header cannot make the reader allocate without bound.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/ByteBuffer.h"
#include "game/data/CellValue.h"
#include "game/data/Header.h"

namespace excel2db_read::excel2db {

class DBFileBase {
public:
    using Grid = std::vector<std::vector<CellValue>>;
    static constexpr std::int32_t kMaxRecords = 100000;
    static constexpr std::int64_t kMaxCells = 1000000;

    // Loads `filePath` through the resource facade in the data scope, parses it and unloads it again.
    bool init(const std::string& filePath);
    // Parses bytes already in memory; `filePath` only names the file in messages.
    bool Parse(const std::string& filePath, std::span<const std::uint8_t> bytes);

    const Header& GetHeader() const { return header; }
    const std::vector<std::string>& GetColumnNames() const { return columnNames; }
    const std::vector<char>& GetColumnTypes() const { return columnTypes; }
    const Grid& GetData() const { return data; }
    bool IsLoaded() const { return loaded; }
    const std::string& GetError() const { return error; }

private:
    void ParseHeader(std::span<const std::uint8_t> bytes);
    void ParseColumnName(std::span<const std::uint8_t> bytes);
    void ParseColumnType(std::span<const std::uint8_t> bytes);
    void ParseData(std::span<const std::uint8_t> bytes);
    // The next `len` bytes of the file as a buffer of their own.
    ByteBuffer GetByteArray(std::span<const std::uint8_t> bytes, std::int32_t len);
    // One length-prefixed UTF-8 string.
    static std::string GetString(ByteBuffer& buffer);
    static CellValue ReadCell(ByteBuffer& buffer, char code);
    void Reset();
    bool Fail(const std::string& filePath, const std::string& message);

    std::int32_t HEADER_LENGTH = 20;
    Header header;
    std::vector<std::string> columnNames;
    std::vector<char> columnTypes;
    Grid data;
    std::int32_t fileOffset = 0;
    bool loaded = false;
    std::string error;
};

}  // namespace excel2db_read::excel2db
