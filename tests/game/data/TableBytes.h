#pragma once
// Builds table files byte by byte for the tests, through the writing side of ByteBuffer, so a test can
// make exactly the damage it wants: wrong counts, short blocks, spare bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ByteBuffer.h"

struct TableBytes {
    std::vector<std::string> names;
    std::string types;
    excel2db_read::excel2db::ByteBuffer data{0};
    std::int32_t records = 0;
    // Added to the declared block lengths (negative: declared shorter than written).
    std::int32_t spareNameBytes = 0;
    std::int32_t spareTypeBytes = 0;
    std::int32_t spareDataBytes = 0;

    static void PutString(excel2db_read::excel2db::ByteBuffer& buffer, const std::string& text) {
        buffer.WriteInt(static_cast<std::int32_t>(text.size()));
        buffer.WriteBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    TableBytes& Int(std::int32_t v) { data.WriteInt(v); return *this; }
    TableBytes& Float(float v) { data.WriteFloat(v); return *this; }
    TableBytes& Long(std::int64_t v) { data.WriteLong(v); return *this; }
    TableBytes& Str(const std::string& v) { PutString(data, v); return *this; }

    std::vector<std::uint8_t> Build() const {
        excel2db_read::excel2db::ByteBuffer nameBlock(0);
        for (const auto& n : names) PutString(nameBlock, n);
        for (int i = 0; i < spareNameBytes; ++i) nameBlock.WriteByte(0xEE);
        excel2db_read::excel2db::ByteBuffer typeBlock(0);
        for (const char t : types) typeBlock.WriteByte(static_cast<std::uint8_t>(t));
        for (int i = 0; i < spareTypeBytes; ++i) typeBlock.WriteByte(0xEE);
        std::vector<std::uint8_t> dataBytes = data.ToArray();
        for (int i = 0; i < spareDataBytes; ++i) dataBytes.push_back(0xEE);

        excel2db_read::excel2db::ByteBuffer file(0);
        file.WriteInt(records);
        file.WriteInt(static_cast<std::int32_t>(names.size()));
        file.WriteInt(nameBlock.GetWriterIndex());
        file.WriteInt(typeBlock.GetWriterIndex());
        file.WriteInt(static_cast<std::int32_t>(dataBytes.size()));
        file.Write(nameBlock);
        file.Write(typeBlock);
        file.WriteBytes(dataBytes);
        return file.ToArray();
    }
};
