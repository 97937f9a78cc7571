/*
 * Pins down how ByteBuffer moves numbers and raw bytes through one growable array with separate
 * reader and writer indices. Writes go in at the writer index and enlarge the array when it is too
 * small, and ToArray returns what has been written so far. Several tests hand that result to a
 * second buffer and read it back in the order of writing. Reads are bounded by the size of the
 * array, not by the writer index, so an adopted array is readable although its writer index is
 * zero.
 */
#include "game/data/ByteBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using excel2db_read::excel2db::ByteBuffer;
using Bytes = std::vector<std::uint8_t>;

TEST(ByteBuffer, NumbersAreBigEndian) {
    ByteBuffer b(0);
    b.WriteInt(1);
    b.WriteFloat(1.0f);
    b.WriteShort(-2);
    b.WriteLong(0x0102030405060708);
    b.WriteDouble(1.0);
    // Most significant byte first: -2 is 0xFFFE in two's complement, 1.0f is 0x3F800000 and 1.0 is
    // 0x3FF0000000000000, 26 bytes in all.
    EXPECT_EQ(b.ToArray(), (Bytes{0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0xFF, 0xFE, 1, 2, 3, 4, 5, 6, 7, 8, 0x3F, 0xF0, 0, 0, 0, 0,
                                  0, 0}));

    ByteBuffer r(b.ToArray());
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadFloat(), 1.0f);
    EXPECT_EQ(r.ReadShort(), -2);
    EXPECT_EQ(r.ReadLong(), 0x0102030405060708);
    EXPECT_EQ(r.ReadDouble(), 1.0);
}

TEST(ByteBuffer, UnsignedReadsAndWrites) {
    ByteBuffer b(0);
    b.WriteUint(0xFFFFFFFEu);
    b.WriteUshort(0xABCD);
    b.WriteUlong(0xFFFFFFFFFFFFFFFFull);
    ByteBuffer r(b.ToArray());
    EXPECT_EQ(r.ReadUint(), 0xFFFFFFFEu);
    EXPECT_EQ(r.ReadUshort(), 0xABCD);
    EXPECT_EQ(r.ReadUlong(), 0xFFFFFFFFFFFFFFFFull);
}

TEST(ByteBuffer, ReadReturnsBytesReversedForTheNativeConversion) {
    ByteBuffer r(Bytes{1, 2, 3, 4});
    const Bytes read = r.Read(4);
    if constexpr (std::endian::native == std::endian::little) {
        EXPECT_EQ(read, (Bytes{4, 3, 2, 1}));
    } else {
        EXPECT_EQ(read, (Bytes{1, 2, 3, 4}));
    }
    Bytes copy{9, 8};
    ByteBuffer::flip(copy);
    EXPECT_EQ(copy, std::endian::native == std::endian::little ? (Bytes{8, 9}) : (Bytes{9, 8}));
}

TEST(ByteBuffer, ReadBytesKeepsFileOrder) {
    ByteBuffer r(Bytes{1, 2, 3, 4, 5});
    Bytes out(6, 0);
    // The arguments are the target, the offset in it and the count. The read also moves the reader
    // index by 3, so the next byte is 4.
    r.ReadBytes(out, 2, 3);
    EXPECT_EQ(out, (Bytes{0, 0, 1, 2, 3, 0}));
    EXPECT_EQ(r.ReadByte(), 4);
}

TEST(ByteBuffer, ReadingPastTheEndThrowsAndMovesNothing) {
    ByteBuffer r(Bytes{0, 0, 1});
    // An int needs 4 bytes and there are 3; the check comes before the index moves, so a failed
    // read can't leave the buffer half read.
    EXPECT_THROW(r.ReadInt(), std::out_of_range);
    EXPECT_EQ(r.GetReaderIndex(), 0);
    EXPECT_THROW(r.Read(-1), std::out_of_range);
    r.SetReaderIndex(-5);  // ignored
    EXPECT_EQ(r.GetReaderIndex(), 0);
    // An index equal to the size is accepted and means that nothing is left to read.
    r.SetReaderIndex(3);
    EXPECT_THROW(r.ReadByte(), std::out_of_range);
}

TEST(ByteBuffer, FixLengthIsTheNextPowerOfTwoFromEight) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {1000, 1024}};
    for (const auto& [length, expected] : cases) EXPECT_EQ(ByteBuffer::FixLength(length), expected) << length;
}

TEST(ByteBuffer, GrowsToTwiceTheFixedLength) {
    struct Case {
        int start;      // capacity before
        int write;      // bytes appended at once
        int expected;   // capacity after
    };
    const Case cases[] = {
        {0, 1, 4},      // below 3: 2 x 2
        {2, 3, 4},      // 2 x 2 = 4 still holds 3
        {2, 5, 16},     // 4 is too small: twice the fixed length of 5, 2 x 8
        {4, 5, 16},     // 2 x 8 (fixed length of 4 is 8)
        {8, 9, 16},     // 2 x 8 holds 9
        {8, 17, 64},    // 16 too small: 2 x 32
        {16, 16, 16},   // fits: no growth
        {20, 21, 64},   // 2 x 32
    };
    for (const Case& c : cases) {
        ByteBuffer b(c.start);
        // Growth first doubles the fixed length of the old capacity and falls back on the needed
        // size if that is too small. Appending in one call matters, since byte by byte the buffer
        // could grow in several steps.
        b.WriteBytes(Bytes(static_cast<std::size_t>(c.write), 7));
        EXPECT_EQ(b.GetCapacity(), c.expected) << c.start << " + " << c.write;
        EXPECT_EQ(b.ToArray(), Bytes(static_cast<std::size_t>(c.write), 7));
    }
}

TEST(ByteBuffer, GrowthKeepsTheOldContentInFront) {
    ByteBuffer b(4);
    b.WriteInt(0x01020304);
    // The four bytes are full, so the fifth forces growth: the fixed length of 4 is 8, doubled to
    // 16.
    b.WriteByte(5);
    EXPECT_EQ(b.GetCapacity(), 16);
    EXPECT_EQ(b.ToArray(), (Bytes{1, 2, 3, 4, 5}));
}

TEST(ByteBuffer, WriteBytesTakesAnEndIndex) {
    const Bytes source{10, 11, 12, 13, 14};
    ByteBuffer b(0);
    b.WriteBytes(source, 1, 3);  // bytes 1 and 2
    b.WriteBytes(source, 3, 3);  // nothing
    b.WriteBytes(source, 2);     // bytes 0 and 1
    EXPECT_EQ(b.ToArray(), (Bytes{11, 12, 10, 11}));
    // The end index 9 lies beyond the 5 source bytes.
    EXPECT_THROW(b.WriteBytes(source, 0, 9), std::out_of_range);
}

TEST(ByteBuffer, WriteAppendsAnotherBufferOnlyWhenItHasReadableBytes) {
    ByteBuffer other(0);
    other.WriteInt(7);
    ByteBuffer b(0);
    b.Write(other);
    other.SetReaderIndex(4);  // nothing left to read
    b.Write(other);
    EXPECT_EQ(b.ToArray(), (Bytes{0, 0, 0, 7}));
}

TEST(ByteBuffer, MarksClearAndDiscard) {
    ByteBuffer b(0);
    b.WriteInt(1);
    b.MarkWriterIndex();
    b.WriteInt(2);
    // Moves the writer back to 4, so the 3 written next overwrites the 2.
    b.ResetWriterIndex();
    EXPECT_EQ(b.ReadableBytes(), 4);
    b.WriteInt(3);

    EXPECT_EQ(b.ReadInt(), 1);
    b.MarkReaderIndex();
    EXPECT_EQ(b.ReadInt(), 3);
    b.ResetReaderIndex();
    // Drops the 4 bytes before the reader and shifts both indices down by as much: reader 4 to 0,
    // writer 8 to 4.
    b.DiscardReadBytes();
    EXPECT_EQ(b.GetReaderIndex(), 0);
    EXPECT_EQ(b.GetWriterIndex(), 4);
    EXPECT_EQ(b.GetCapacity(), 12);  // 16 less the 4 bytes read
    EXPECT_EQ(b.ReadInt(), 3);

    const int capacity = b.GetCapacity();
    b.Clear();
    EXPECT_EQ(b.GetCapacity(), capacity);
    EXPECT_EQ(b.GetReaderIndex(), 0);
    EXPECT_EQ(b.GetWriterIndex(), 0);
    EXPECT_EQ(b.ReadInt(), 0);  // zeroed
}

TEST(ByteBuffer, AdoptedBytesStartWithBothIndicesAtZero) {
    ByteBuffer b(Bytes{1, 2, 3});
    EXPECT_EQ(b.GetCapacity(), 3);
    EXPECT_EQ(b.GetReaderIndex(), 0);
    EXPECT_EQ(b.GetWriterIndex(), 0);
    ByteBuffer zeroed = ByteBuffer::Allocate(5);
    EXPECT_EQ(zeroed.GetCapacity(), 5);
    EXPECT_EQ(zeroed.ReadInt(), 0);
}
