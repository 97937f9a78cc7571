// --set-pref puts values in the profile before the game reads it; a key the profile does not keep
// or a value of the wrong form is a bad argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

TEST(SetPref, ValuesAreStoredInTheirKindAndSurviveTheFirstStart) {
    const auto dir = freshDir("set-pref");
    const std::string data = (dir / "data").string();
    const auto run = runVantrel({"--headless", "--frames", "30", "--data-dir", data, "--set-pref", "Vantrel_totalTickets=1000",
                                 "--set-pref", "Vantrel_sensitivity=1.02", "--set-pref", "Vantrel_adsCount=3",
                                 "--set-pref", "Vantrel_ballLock5=0"},
                                dir, 120);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dump = runVantrel({"--dump-prefs", "--data-dir", data}, dir, 60);
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    for (const char* line : {"Vantrel_totalTickets\tint\t1000\n", "Vantrel_sensitivity\tfloat\t1.02\n",
                             "Vantrel_adsCount\tint\t3\n", "Vantrel_ballLock5\tint\t0\n"}) {
        EXPECT_NE(dump.out.find(line), std::string::npos) << line << dump.out;
    }
}

TEST(SetPref, AnUnknownKeyOrAValueOfTheWrongFormIsABadArgument) {
    const auto dir = freshDir("set-pref-bad");
    const std::string data = (dir / "data").string();
    const std::vector<std::string> bad = {
        "Vantrel_noSuchKey=1",       // not a key of the profile
        "totalTickets=5",            // without the prefix
        "Vantrel_totalTickets=1.5",  // an int key given a fraction
        "Vantrel_totalTickets=",     // no value
        "Vantrel_totalTickets=9999999999",
        "Vantrel_musicValue=loud",   // a float key given a word
        "Vantrel_musicValue=nan",
        "Vantrel_ballLock38=1",      // past the end of its array
        "Vantrel_ballLock03=1",
        "Vantrel_totalTickets",      // no '='
    };
    for (const std::string& setting : bad) {
        const auto r = runVantrel({"--headless", "--frames", "5", "--data-dir", data, "--set-pref", setting}, dir, 60);
        EXPECT_EQ(r.exitCode, 2) << setting;
        EXPECT_NE(r.err.find("--set-pref"), std::string::npos) << setting << ": " << r.err;
    }
}

}  // namespace
}  // namespace vt::testing
