#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"

namespace vt {

namespace {

class RunReportLists : public ::testing::Test {
protected:
    void SetUp() override { RunReport::clear(); }
    void TearDown() override { RunReport::clear(); }

    static long long held(const char* list) {
        const nlohmann::json& doc = RunReport::document();
        return doc.contains(list) ? static_cast<long long>(doc[list].size()) : 0;
    }
};

}  // namespace

// A long run's lists keep their most recent entries and count the rest; the economy's lists, which
// a report's reader adds up, stay whole.
TEST_F(RunReportLists, ListsThatGrowWithTheRunKeepTheirMostRecentEntries) {
    struct Case {
        bool reported;
        const char* list;
        long long appended;
        long long kept;
    };
    const Case cases[] = {
        {true, "launches", 3000, RunReport::kReportedEntries},
        {true, "rounds", RunReport::kReportedEntries + 1, RunReport::kReportedEntries},
        {true, "windows", 10, 10},
        {true, "ledger", 3000, 3000},
        {true, "orders_granted", 1500, 1500},
        {false, "launches", 3000, RunReport::kUnreportedEntries},
        {false, "ledger", 3000, RunReport::kUnreportedEntries},
        {false, "windows", 5, 5},
        {false, "windows", 200, RunReport::kUnreportedEntries},
        {false, "rounds", 30, 0},
        {false, "orders_granted", 3, 0},
    };
    for (const Case& c : cases) {
        RunReport::clear();
        RunReport::setReported(c.reported);
        const std::string shown = std::string(c.list) + (c.reported ? " reported" : " unreported");
        for (long long i = 0; i < c.appended; ++i) {
            EXPECT_EQ(RunReport::append(c.list, nlohmann::json{{"n", i}}), i) << shown;
        }
        EXPECT_EQ(held(c.list), c.kept) << shown;
        EXPECT_EQ(RunReport::total(c.list), c.appended) << shown;
        // Entries are found by their own number: the first kept, the last, and none of the dropped.
        const long long first = c.appended - c.kept;
        if (c.kept > 0) {
            ASSERT_NE(RunReport::entry(c.list, first), nullptr) << shown;
            EXPECT_EQ((*RunReport::entry(c.list, first))["n"], first) << shown;
            ASSERT_NE(RunReport::entry(c.list, c.appended - 1), nullptr) << shown;
            EXPECT_EQ((*RunReport::entry(c.list, c.appended - 1))["n"], c.appended - 1) << shown;
        }
        EXPECT_EQ(RunReport::entry(c.list, first - 1), nullptr) << shown;
        EXPECT_EQ(RunReport::entry(c.list, c.appended), nullptr) << shown;
        EXPECT_EQ(RunReport::entry(c.list, -1), nullptr) << shown;
    }
}

// An entry kept can be written to after others were appended (a launch learns where its ball ended).
TEST_F(RunReportLists, AKeptEntryIsChangedInPlace) {
    const long long mine = RunReport::append("launches", nlohmann::json{{"hole", nullptr}});
    for (int i = 0; i < 20; ++i) RunReport::append("launches", nlohmann::json{{"hole", nullptr}});
    (*RunReport::entry("launches", mine))["hole"] = 4;
    EXPECT_EQ(RunReport::document()["launches"][0]["hole"], 4);
    EXPECT_EQ(RunReport::entry("nothing", 0), nullptr);
    EXPECT_EQ(RunReport::total("nothing"), 0);
}

// Clearing starts a new run: nothing counted, and a report kept again.
TEST_F(RunReportLists, ClearingForgetsTheCountsAndKeepsForAReport) {
    RunReport::setReported(false);
    for (int i = 0; i < 300; ++i) RunReport::append("launches", i);
    RunReport::clear();
    EXPECT_EQ(RunReport::total("launches"), 0);
    for (long long i = 0; i < RunReport::kReportedEntries; ++i) RunReport::append("launches", i);
    EXPECT_EQ(held("launches"), RunReport::kReportedEntries);
    EXPECT_EQ(RunReport::entry("launches", 0)->get<long long>(), 0);
}

}  // namespace vt
