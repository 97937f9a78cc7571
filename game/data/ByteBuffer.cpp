/*
 * Keeps bytes in one array with independent read and write positions. Each read first passes
 * Require, which checks it against the array's length, and each write first passes
 * FixSizeAndReset, which makes room. Numbers go through ReadBigEndian and WriteBigEndian, so their
 * byte order does not depend on the processor; floats and doubles travel as their raw bits. The
 * length of buf and capacity must stay equal, since the checks use capacity and the accesses use
 * buf.
 */
#include "game/data/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace excel2db_read::excel2db {

// Reading buf.size() here relies on buf being declared before capacity in the class, as members
// are initialized in declaration order.
ByteBuffer::ByteBuffer(std::int32_t capacity_)
    : buf(static_cast<std::size_t>(std::max<std::int32_t>(capacity_, 0)), 0),
      capacity(static_cast<std::int32_t>(buf.size())) {}

ByteBuffer::ByteBuffer(std::vector<std::uint8_t> bytes) : buf(std::move(bytes)) {
    // Positions and capacity are 32-bit signed numbers, so a longer array could not be addressed.
    if (buf.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("a byte buffer holds at most 2 GiB");
    }
    capacity = static_cast<std::int32_t>(buf.size());
}

ByteBuffer ByteBuffer::Allocate(std::int32_t capacity_) { return ByteBuffer(capacity_); }
ByteBuffer ByteBuffer::Allocate(std::vector<std::uint8_t> bytes) { return ByteBuffer(std::move(bytes)); }

// The limit is capacity, not writeIndex: adopted bytes can be read although writeIndex is 0, and
// so can the zeros past the last written byte.
void ByteBuffer::Require(std::int32_t len) const {
    if (len < 0) throw std::out_of_range("a read of " + std::to_string(len) + " bytes");
    // The sum is made in 64 bits, so a huge length taken from a file cannot overflow and slip
    // under the limit.
    if (readIndex < 0 || static_cast<std::int64_t>(readIndex) + len > capacity) {
        throw std::out_of_range("a read of " + std::to_string(len) + " bytes at byte " + std::to_string(readIndex) +
                                " passes the end of " + std::to_string(capacity) + " bytes");
    }
}

std::uint8_t ByteBuffer::ReadByte() {
    Require(1);
    return buf[static_cast<std::size_t>(readIndex++)];
}

// On a little-endian processor the bytes 00 00 01 2C come back as 2C 01 00 00, the native form of
// 300.
std::vector<std::uint8_t> ByteBuffer::Read(std::int32_t len) {
    Require(len);
    const auto begin = buf.begin() + readIndex;
    std::vector<std::uint8_t> bytes(begin, begin + len);
    readIndex += len;
    return flip(bytes);
}

std::vector<std::uint8_t>& ByteBuffer::flip(std::vector<std::uint8_t>& bytes) {
    if constexpr (std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// Same result as Read(size) followed by the native conversion, without the temporary array.
std::uint64_t ByteBuffer::ReadBigEndian(int size) {
    Require(size);
    std::uint64_t value = 0;
    // Each step moves the earlier bytes up by eight bits: 01 2C gives 1, then 1 * 256 + 44 = 300.
    for (int i = 0; i < size; ++i) value = (value << 8) | buf[static_cast<std::size_t>(readIndex + i)];
    readIndex += size;
    return value;
}

// The signed reads reinterpret the bits, so FF FE is 65534 as a Ushort and -2 as a Short.
std::int16_t ByteBuffer::ReadShort() { return static_cast<std::int16_t>(ReadBigEndian(2)); }
std::uint16_t ByteBuffer::ReadUshort() { return static_cast<std::uint16_t>(ReadBigEndian(2)); }
std::int32_t ByteBuffer::ReadInt() { return static_cast<std::int32_t>(ReadBigEndian(4)); }
std::uint32_t ByteBuffer::ReadUint() { return static_cast<std::uint32_t>(ReadBigEndian(4)); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(ReadBigEndian(4))); }
std::int64_t ByteBuffer::ReadLong() { return static_cast<std::int64_t>(ReadBigEndian(8)); }
std::uint64_t ByteBuffer::ReadUlong() { return ReadBigEndian(8); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(ReadBigEndian(8)); }

void ByteBuffer::ReadBytes(std::vector<std::uint8_t>& disbytes, std::int32_t disstart, std::int32_t len) {
    Require(len);
    // The negative test comes first, because a negative start cast to an unsigned size would
    // become a huge number.
    if (disstart < 0 || static_cast<std::size_t>(disstart) + static_cast<std::size_t>(len) > disbytes.size()) {
        throw std::out_of_range("ReadBytes: the destination holds " + std::to_string(disbytes.size()) + " bytes");
    }
    std::copy_n(buf.begin() + readIndex, len, disbytes.begin() + disstart);
    readIndex += len;
}

// A negative index is ignored. One past the end is accepted here, and the next read then throws in
// Require.
void ByteBuffer::SetReaderIndex(std::int32_t index) {
    if (index < 0) return;
    readIndex = index;
}
void ByteBuffer::MarkReaderIndex() { markReadIndex = readIndex; }
// Without an earlier mark this goes back to 0, the mark's starting value.
void ByteBuffer::ResetReaderIndex() { readIndex = markReadIndex; }
void ByteBuffer::MarkWriterIndex() { markWirteIndex = writeIndex; }
void ByteBuffer::ResetWriterIndex() { writeIndex = markWirteIndex; }
// This is the distance between the two positions, so it is negative when reading has passed
// writeIndex, as it does in an adopted array.
std::int32_t ByteBuffer::ReadableBytes() const { return writeIndex - readIndex; }
std::int32_t ByteBuffer::GetCapacity() const { return capacity; }
std::int32_t ByteBuffer::GetReaderIndex() const { return readIndex; }
std::int32_t ByteBuffer::GetWriterIndex() const { return writeIndex; }

std::int32_t ByteBuffer::FixLength(std::int32_t length) {
    std::int64_t n = 2;
    std::int64_t b = 2;
    while (b < length) {
        // The first step goes from 2 straight to 8, so 4 is never returned: 3 gives 8, and 100
        // gives 8, 16, 32, 64, then 128.
        b = std::int64_t{2} << n;
        ++n;
    }
    if (b > std::numeric_limits<std::int32_t>::max()) throw std::length_error("a byte buffer holds at most 2 GiB");
    return static_cast<std::int32_t>(b);
}

// Growth is taken from the current length first, and from the needed one only if that is too
// small. From 10 bytes, needing 11 gives 16 * 2 = 32; needing 100 exceeds 32 and gives 128 * 2 =
// 256. Bytes already held keep their place and the added ones are zero.
void ByteBuffer::FixSizeAndReset(std::int32_t currLen, std::int32_t futureLen) {
    if (futureLen <= currLen) return;
    std::int64_t size = std::int64_t{FixLength(currLen)} * 2;
    if (futureLen > size) size = std::int64_t{FixLength(futureLen)} * 2;
    if (size > std::numeric_limits<std::int32_t>::max()) throw std::length_error("a byte buffer holds at most 2 GiB");
    buf.resize(static_cast<std::size_t>(size), 0);
    capacity = static_cast<std::int32_t>(size);
}

void ByteBuffer::WriteByte(std::uint8_t value) {
    FixSizeAndReset(capacity, writeIndex + 1);
    buf[static_cast<std::size_t>(writeIndex++)] = value;
}

void ByteBuffer::WriteBytes(const std::vector<std::uint8_t>& bytes, std::int32_t startIndex, std::int32_t length) {
    // Here `length` is an end index, not a count: start 2 and length 5 append 3 bytes. An empty or
    // backward range returns before the bounds are checked.
    const std::int64_t count = std::int64_t{length} - startIndex;
    if (count <= 0) return;
    if (startIndex < 0 || static_cast<std::size_t>(length) > bytes.size()) {
        throw std::out_of_range("WriteBytes: bytes " + std::to_string(startIndex) + " to " + std::to_string(length) +
                                " of an array of " + std::to_string(bytes.size()));
    }
    if (writeIndex + count > std::numeric_limits<std::int32_t>::max()) {
        throw std::length_error("a byte buffer holds at most 2 GiB");
    }
    const auto total = static_cast<std::int32_t>(writeIndex + count);
    // Room must be made before the copy, since resizing may move the array and invalidate its
    // iterators.
    FixSizeAndReset(capacity, total);
    std::copy(bytes.begin() + startIndex, bytes.begin() + length, buf.begin() + writeIndex);
    writeIndex = total;
}

void ByteBuffer::WriteBytes(const std::vector<std::uint8_t>& bytes, std::int32_t length) { WriteBytes(bytes, 0, length); }
void ByteBuffer::WriteBytes(const std::vector<std::uint8_t>& bytes) {
    WriteBytes(bytes, 0, static_cast<std::int32_t>(bytes.size()));
}

void ByteBuffer::Write(const ByteBuffer& other) {
    // The copy starts at byte 0 of `other`, not at its read position. As ToArray makes a separate
    // array, a buffer can also be appended to itself.
    if (other.ReadableBytes() > 0) WriteBytes(other.ToArray());
}

void ByteBuffer::WriteBigEndian(std::uint64_t value, int size) {
    FixSizeAndReset(capacity, writeIndex + size);
    // Filled from the last byte back, as the lowest byte is at hand first: 300 puts 2C in the
    // second place, then 01 in the first.
    for (int i = size - 1; i >= 0; --i) {
        buf[static_cast<std::size_t>(writeIndex + i)] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    writeIndex += size;
}

void ByteBuffer::WriteShort(std::int16_t value) { WriteBigEndian(static_cast<std::uint16_t>(value), 2); }
void ByteBuffer::WriteUshort(std::uint16_t value) { WriteBigEndian(value, 2); }
void ByteBuffer::WriteInt(std::int32_t value) { WriteBigEndian(static_cast<std::uint32_t>(value), 4); }
void ByteBuffer::WriteUint(std::uint32_t value) { WriteBigEndian(value, 4); }
void ByteBuffer::WriteLong(std::int64_t value) { WriteBigEndian(static_cast<std::uint64_t>(value), 8); }
void ByteBuffer::WriteUlong(std::uint64_t value) { WriteBigEndian(value, 8); }
void ByteBuffer::WriteFloat(float value) { WriteBigEndian(std::bit_cast<std::uint32_t>(value), 4); }
void ByteBuffer::WriteDouble(double value) { WriteBigEndian(std::bit_cast<std::uint64_t>(value), 8); }

std::vector<std::uint8_t> ByteBuffer::ToArray() const {
    const auto end = static_cast<std::size_t>(std::clamp(writeIndex, 0, capacity));
    return {buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(end)};
}

void ByteBuffer::Clear() {
    // The length is kept, so capacity needs no change.
    buf.assign(buf.size(), 0);
    readIndex = writeIndex = markReadIndex = markWirteIndex = 0;
}

void ByteBuffer::DiscardReadBytes() {
    if (readIndex <= 0) return;
    // SetReaderIndex can place the reader past the end, and no more than the whole array can be
    // erased.
    const std::int32_t dropped = std::min(readIndex, capacity);
    buf.erase(buf.begin(), buf.begin() + dropped);
    capacity = static_cast<std::int32_t>(buf.size());
    readIndex = 0;
    // Every position moves down with the bytes, stopping at 0. With 16 bytes, reader at 3, writer
    // at 8 and a read mark at 2, the array keeps 13 bytes, the writer goes to 5 and the mark to 0.
    writeIndex = std::max(writeIndex - dropped, 0);
    markReadIndex = std::max(markReadIndex - dropped, 0);
    markWirteIndex = std::max(markWirteIndex - dropped, 0);
}

}  // namespace excel2db_read::excel2db
