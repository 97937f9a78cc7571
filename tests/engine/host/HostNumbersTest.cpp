/*
 * Checks the parsing and formatting of numbers exchanged with the host as text. Tables pair each
 * input with its value, or with an empty optional where the text must be refused. One test
 * switches the global locale to a decimal comma to show that results do not depend on it.
 */
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include "engine/host/HostNumbers.h"

namespace vt {
namespace {

TEST(HostNumbers, WholeNumbers) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Outer spaces are accepted, but trailing text is not. 2147483647 is the largest int and
    // parses; 99999999999 does not fit and gives no value instead of a clamped one.
    const Case cases[] = {
        {"120", 120},  {"-5", -5},    {"+7", 7},       {" 42 ", 42},          {"0", 0},
        {"", {}},      {"  ", {}},    {"12abc", {}},   {"1,234", {}},         {"1.5", {}},
        {"+-3", {}},   {"++3", {}},   {"-", {}},       {"99999999999", {}},   {"2147483647", 2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(HostNumbers::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(HostNumbers, DecimalsUseAPointOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"5.7", 5.7}, {"5.71", 5.71}, {"6", 6.0},    {"-0.25", -0.25}, {" 4.5\n", 4.5}, {"1e2", 100.0},
        {"5,7", {}},  {"", {}},       {"abc", {}},   {"5.7in", {}},    {"nan", {}},     {"inf", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(HostNumbers::parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// A locale whose decimal mark is a comma, as on many phones.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(HostNumbers, TheMachinesLocaleChangesNothing) {
    // The new locale takes ownership of the facet, so the bare new needs no delete. The call
    // returns the previous global locale.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream sanity;
    sanity << 5.5;
    EXPECT_EQ(sanity.str(), "5,5");  // the stream does follow the comma locale...
    EXPECT_EQ(HostNumbers::parseDecimal("5.7"), 5.7);  // ...the payloads do not
    EXPECT_EQ(HostNumbers::parseDecimal("5,7"), std::nullopt);
    EXPECT_EQ(HostNumbers::formatDecimal(6.1), "6.1");
    // The global locale belongs to the whole process, so it is put back for the tests that run
    // after this one.
    std::locale::global(before);
}

TEST(HostNumbers, FormattedDecimalsReadBack) {
    // The comparison is exact, so the formatter must write enough digits to give back the same
    // double, for 0.1 and 1e-7 as well.
    for (const double v : {6.1, 5.7, 0.1, 1e-7, 12345.678, -3.0}) {
        EXPECT_EQ(HostNumbers::parseDecimal(HostNumbers::formatDecimal(v)), v) << HostNumbers::formatDecimal(v);
    }
}

}  // namespace
}  // namespace vt
