/*
 * Holds the counts without checking them: DBFileBase::ParseHeader validates the values before it
 * builds a Header, and the later parse steps take their loop counts and block lengths from it.
 */
#pragma once
// The five counts at the start of a table file, in file order.
#include <cstdint>

namespace excel2db_read::excel2db {

class Header {
public:
    Header() = default;
    Header(std::int32_t recordSize, std::int32_t fieldSize, std::int32_t namebuflength, std::int32_t typebuflength,
           std::int32_t databuflength)
        : recordSize(recordSize),
          fieldSize(fieldSize),
          namebuflength(namebuflength),
          typebuflength(typebuflength),
          databuflength(databuflength) {}

    // Despite their names, recordSize and fieldSize are numbers of records and columns, not byte
    // sizes; the three lengths are in bytes.
    std::int32_t GetRecordSize() const { return recordSize; }
    std::int32_t GetFieldSize() const { return fieldSize; }
    std::int32_t GetNamebuflength() const { return namebuflength; }
    std::int32_t GetTypebuflength() const { return typebuflength; }
    std::int32_t GetDatabuflength() const { return databuflength; }
    void SetRecordSize(std::int32_t value) { recordSize = value; }
    void SetFieldSize(std::int32_t value) { fieldSize = value; }
    void SetNamebuflength(std::int32_t value) { namebuflength = value; }
    void SetTypebuflength(std::int32_t value) { typebuflength = value; }
    void SetDatabuflength(std::int32_t value) { databuflength = value; }

private:
    // The zero defaults describe an empty table, the state DBFileBase::Reset returns to before a
    // parse and after a fault.
    std::int32_t recordSize = 0;
    std::int32_t fieldSize = 0;
    std::int32_t namebuflength = 0;
    std::int32_t typebuflength = 0;
    std::int32_t databuflength = 0;
};

}  // namespace excel2db_read::excel2db
