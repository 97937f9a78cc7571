// The forgiving way of reading level text (what the tower builds) and the writer, under any locale.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/helix/HelixLevelText.h"
#include "tests/game/helix/CommaLocale.h"

using namespace helix;

namespace {

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::vector<std::size_t> shape(const HelixLevelReading& r) {
    std::vector<std::size_t> sizes;
    for (const auto& f : r.floors) sizes.push_back(f.size());
    return sizes;
}

}  // namespace

TEST(HelixLevelTextRead, KeepsEveryGoodSegmentAndNamesEachBadPiece) {
    const std::string ok = "0,3,0,45,1,False,0,0;";
    struct Case {
        std::string text;
        std::vector<std::size_t> floors;  // segments kept per floor
        std::size_t faults;
    };
    const Case cases[] = {
        {"0,3,0,45;", {0}, 1},                                        // four fields
        {"0,3,0,4x5,1,False,0,0;" + ok + "|", {1}, 1},                // not a number, the next one kept
        {"0,3,0,,1,False,0,0;|", {0}, 1},                             // an empty number
        {"0,3.5,0,0,1,False,0,0;|", {0}, 1},                          // a template that is not whole
        {"2,0,0,0,1,False,0,0;|", {0}, 1},                            // no type 2
        {"0,4,0,0,1,False,0,0;1,2,0,0,1,False,0,0;" + ok + "|", {1}, 2},  // templates out of range
        {"0,3,0,inf,1,False,0,0;0,3,nan,0,1,False,0,0;|", {0}, 2},    // not finite
        {"0,3,0,45,1,False,0,0,9;|", {0}, 1},                         // nine fields
        {repeat(ok + "|", 22), std::vector<std::size_t>(21, 1), 1},   // a 22nd floor
        {"|" + ok + "||" + ok + "|", {0, 1, 0, 1}, 0},               // empty floors between
        {";;" + ok + ";|", {1}, 0},                                   // empty pieces hold nothing
        {ok, {1}, 0},                                                 // no final "|"
        {ok + "|no segment here", {1}, 0},                            // trailing text without ";"
        {" 0, 3 ,0,45,1,False,0,0 ;\r\n|", {1}, 0},                   // blanks round the numbers
        {repeat(ok, 70) + "|", {64}, 1},                              // more than 64 on a floor
        {"", {}, 0},                                                  // a missing row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        const HelixLevelReading r = HelixLevelText::Read(c.text);
        EXPECT_EQ(shape(r), c.floors);
        EXPECT_EQ(r.faults.size(), c.faults);
    }
}

TEST(HelixLevelTextRead, OnlyTrueExactlySwings) {
    const HelixLevelReading r = HelixLevelText::Read("1,0,0,0,1,True,0,90;1,0,0,0,1,true,0,90;1,0,0,0,1,TRUE,0,90;|");
    ASSERT_EQ(r.floors.at(0).size(), 3u);
    EXPECT_TRUE(r.floors[0][0].swings);
    EXPECT_FALSE(r.floors[0][1].swings);
    EXPECT_FALSE(r.floors[0][2].swings);
    EXPECT_TRUE(r.faults.empty());
}

TEST(HelixLevelTextRead, WritingThenReadingGivesTheSameFloors) {
    const std::string text = "0,3,0,45,1,False,0,0;|0,1,0,-200,1,False,0,0;1,0,0.24,10,0.85,True,-90,120;||"
                             "1,1,0.001,359.75,1.5,False,-0.5,1234.125;|";
    const HelixLevelReading first = HelixLevelText::Read(text);
    ASSERT_TRUE(first.faults.empty());
    const std::string written = HelixLevelText::Write(first.floors);
    const HelixLevelReading again = HelixLevelText::Read(written);
    ASSERT_EQ(shape(again), shape(first));
    for (std::size_t f = 0; f < first.floors.size(); ++f) {
        for (std::size_t s = 0; s < first.floors[f].size(); ++s) {
            const HelixSegmentData& a = first.floors[f][s];
            const HelixSegmentData& b = again.floors[f][s];
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.typeIndex, b.typeIndex);
            EXPECT_EQ(a.position, b.position);
            EXPECT_EQ(a.rotation, b.rotation);
            EXPECT_EQ(a.scale, b.scale);
            EXPECT_EQ(a.swings, b.swings);
            EXPECT_EQ(a.swingStart, b.swingStart);
            EXPECT_EQ(a.swingEnd, b.swingEnd);
        }
    }
    EXPECT_EQ(HelixLevelText::Write(again.floors), written);
    EXPECT_EQ(HelixLevelText::Decimal(0.24f), "0.24");
    EXPECT_EQ(HelixLevelText::Decimal(-0.0f), "0");
}

// A machine whose locale writes decimals with a comma reads and writes level text the same way.
TEST(HelixLevelTextRead, ACommaLocaleChangesNothing) {
    if (!helix_test::UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string example = "0,3,0,45,1,False,0,0;|0,1,0,-200,1,False,0,0;1,0,0.24,10,0.85,True,-90,120;|";
    const HelixLevelReading r = HelixLevelText::Read(example);
    const std::string written = HelixLevelText::Write(r.floors);
    helix_test::UsePlainLocale();
    EXPECT_STREQ(probe, "0,5") << "the locale in use writes a comma";
    ASSERT_TRUE(r.faults.empty());
    ASSERT_EQ(r.floors.size(), 2u);
    ASSERT_EQ(r.floors[1].size(), 2u);
    EXPECT_FLOAT_EQ(r.floors[1][1].position, 0.24f);
    EXPECT_FLOAT_EQ(r.floors[1][1].scale, 0.85f);
    EXPECT_EQ(written, example);
}
