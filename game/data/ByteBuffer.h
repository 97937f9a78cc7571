#pragma once
// A growable byte array with separate read and write positions. Every multi-byte number is big-endian,
// whatever the processor. The table reader reads through it; tablec writes through it.
#include <cstdint>
#include <vector>

namespace excel2db_read::excel2db {

class ByteBuffer {
public:
    // A zeroed array of `capacity` bytes (a negative capacity gives an empty one).
    explicit ByteBuffer(std::int32_t capacity);
    // Adopts the bytes without copying them; both positions start at 0.
    explicit ByteBuffer(std::vector<std::uint8_t> bytes);

    static ByteBuffer Allocate(std::int32_t capacity);
    static ByteBuffer Allocate(std::vector<std::uint8_t> bytes);

    // Reading. A read that would pass the end of the array throws std::out_of_range and moves nothing.
    std::uint8_t ReadByte();
    // The next `len` bytes, reversed on a little-endian processor (so they are native-order bytes of a
    // big-endian number).
    std::vector<std::uint8_t> Read(std::int32_t len);
    static std::vector<std::uint8_t>& flip(std::vector<std::uint8_t>& bytes);
    std::int16_t ReadShort();
    std::uint16_t ReadUshort();
    std::int32_t ReadInt();
    std::uint32_t ReadUint();
    float ReadFloat();
    std::int64_t ReadLong();
    std::uint64_t ReadUlong();
    double ReadDouble();
    // `len` bytes in file order into disbytes[disstart] onward.
    void ReadBytes(std::vector<std::uint8_t>& disbytes, std::int32_t disstart, std::int32_t len);

    void SetReaderIndex(std::int32_t index);
    void MarkReaderIndex();
    void ResetReaderIndex();
    void MarkWriterIndex();
    void ResetWriterIndex();
    std::int32_t ReadableBytes() const;
    std::int32_t GetCapacity() const;
    std::int32_t GetReaderIndex() const;
    std::int32_t GetWriterIndex() const;

    // Writing; the array grows as needed (see FixSizeAndReset).
    void WriteByte(std::uint8_t value);
    // Appends bytes[startIndex] up to, not including, bytes[length].
    void WriteBytes(const std::vector<std::uint8_t>& bytes, std::int32_t startIndex, std::int32_t length);
    void WriteBytes(const std::vector<std::uint8_t>& bytes, std::int32_t length);
    void WriteBytes(const std::vector<std::uint8_t>& bytes);
    // Appends other.ToArray() when `other` has readable bytes.
    void Write(const ByteBuffer& other);
    void WriteShort(std::int16_t value);
    void WriteUshort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteUint(std::uint32_t value);
    void WriteLong(std::int64_t value);
    void WriteUlong(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);

    // A copy of the written bytes, buf[0 .. writeIndex).
    std::vector<std::uint8_t> ToArray() const;
    // A fresh zeroed array of the same length; every position back to 0.
    void Clear();
    // Drops the bytes already read.
    void DiscardReadBytes();

    // The smallest power of two, at least 8, that is not below `length`; 2 when `length` is below 3.
    // A growing array takes twice this of its current or its needed length.
    static std::int32_t FixLength(std::int32_t length);

private:
    void FixSizeAndReset(std::int32_t currLen, std::int32_t futureLen);
    void Require(std::int32_t len) const;
    std::uint64_t ReadBigEndian(int size);
    void WriteBigEndian(std::uint64_t value, int size);

    std::vector<std::uint8_t> buf;
    std::int32_t readIndex = 0;
    std::int32_t writeIndex = 0;
    std::int32_t markReadIndex = 0;
    std::int32_t markWirteIndex = 0;
    std::int32_t capacity = 0;
};

}  // namespace excel2db_read::excel2db
