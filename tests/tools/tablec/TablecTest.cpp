// tablec's source reader, compiler and dumper: what it accepts, what it refuses, and that a source
// comes back unchanged from its compiled table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/data/DBFileBase.h"
#include "tools/tablec/ContentRules.h"
#include "tools/tablec/TableCompiler.h"
#include "tools/tablec/TableDumper.h"
#include "tools/tablec/TsvTable.h"

namespace {

// Empty faults mean the source was accepted. Bytes may be present beside a fault, so look at
// faults first.
struct Built {
    std::vector<std::uint8_t> bytes;
    std::string faults;
};

// Runs a source through parsing, compiling and the content rules, gathering all faults in one
// report. The name matters: a game table's name brings in its row class and design rules, while
// the made-up T_ names pass with any columns.
Built Compile(const std::string& name, const std::string& text) {
    RuleReport report(name + ".tsv");
    const TsvTable table = TsvTable::Parse(text, report);
    Built built;
    // A source that did not parse is not compiled, and the bytes stay empty.
    if (table.Ok()) built.bytes = TableCompiler::Compile(table, report);
    if (report.Ok()) ContentRules::Check(name, table, built.bytes, report);
    built.faults = report.Text();
    return built;
}

// A failed dump is recorded but does not stop the test; the caller still gets whatever text was
// written.
std::string Dump(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    std::string error;
    EXPECT_TRUE(TableDumper::Dump("t", bytes, text, error)) << error;
    return text;
}

// Opened in binary so that line endings reach the byte-for-byte comparison unchanged. A file that
// cannot be opened gives an empty string.
std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/content/tables/" + name + ".tsv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Tablec, EveryCellTypeComesBackFromItsCompiledTable) {
    // One column for each type code. The values are picked to show loss: 5000000000 does not fit
    // 32 bits, 1e+100 does not fit a float, and 0.1 must not come back with extra digits. The
    // second record has empty texts and an empty list, "a##b" holds an empty piece, and the
    // doubled backslash puts a written-out \n in the cell, not a line break.
    const std::string source =
        "pid\tname\tbig\trate\ttags\tsteps\tweights\tids\tspans\tnote\n"
        "i\ts\tl\tf\tj\tx\ty\tz\tk\t?\n"
        "0\tball\t-5000000000\t0.1\ta##b\t1#-2\t0.5#-1000\t9000000000\t0.125#2.5\t\n"
        "-7\t\t0\t-1.5\t\t3\t1e-05\t-1\t1e+100\t\n"
        "2\tCLASSIC\\nMODE\t1\t0\tone\t0\t0\t0\t0\t\n";
    const Built built = Compile("T_Every", source);
    ASSERT_EQ(built.faults, "");
    EXPECT_EQ(Dump(built.bytes), source);
}

TEST(Tablec, TheIntAndFloatCellsHaveTheDocumentedBytes) {
    const Built built = Compile("T_Bytes", "pid\trate\ni\tf\n1\t1\n");
    // Must stop on a fault, since stepping back 8 bytes needs a compiled table.
    ASSERT_EQ(built.faults, "");
    // The only record ends the file, so its two 4-byte cells are the last 8 bytes. Both are stored
    // highest byte first: 1 as 00 00 00 01, and 1.0 as 3F 80 00 00.
    const std::vector<std::uint8_t> tail(built.bytes.end() - 8, built.bytes.end());
    EXPECT_EQ(tail, (std::vector<std::uint8_t>{0, 0, 0, 1, 0x3F, 0x80, 0, 0}));
}

TEST(Tablec, ShippedSourcesComeBackUnchanged) {
    for (const char* name : {"P_CrazyMode", "P_HelixMode", "P_LanguageInfo"}) {
        const std::string source = ReadSource(name);
        // Two empty strings could compare equal, so a source that was not found is caught first.
        ASSERT_FALSE(source.empty()) << name;
        const Built built = Compile(name, source);
        EXPECT_EQ(built.faults, "") << name;
        EXPECT_EQ(Dump(built.bytes), source) << name;
    }
}

TEST(Tablec, SourceAndCellFaultsAreRefusedWithTheirLine) {
    struct Case {
        const char* name;
        const char* source;
        const char* fault;
    };
    const Case cases[] = {
        {"short header", "pid\n", "a line of column names and a line of type codes"},
        {"type count", "pid\tname\ni\n", ":2: 2 columns but 1 type codes"},
        {"long type code", "pid\nii\n", "type code \"ii\" is not one character"},
        {"repeated column", "pid\tpid\ni\ti\n", "column \"pid\" appears twice"},
        {"missing cell", "pid\tname\ni\ts\n1\n", ":3: record has 1 cells"},
        {"not a number", "pid\ni\nseven\n", ":3: column \"pid\" (\"i\"): \"seven\" is not a 32-bit whole number"},
        {"too big", "pid\ni\n3000000000\n", "is not a 32-bit whole number"},
        {"empty number", "pid\trate\ni\tf\n1\t\n", ":3: column \"rate\" (\"f\"): \"\" is not a decimal number"},
        {"bad piece", "steps\nx\n1#2.5\n", "piece \"2.5\" of \"1#2.5\" is not 32-bit whole numbers"},
        {"value in an unknown column", "note\n?\nsomething\n", "carries no value"},
        {"repeated pid", "pid\ni\n4\n4\n", ":4: pid 4 appears twice"},
        {"caption not UTF-8", "pid\tvalueE\ni\ts\n0\tTickets\n1\tTick\xffts\n",
         ":4: column \"valueE\" (\"s\"): record 1 is not UTF-8 text (byte 0xff at offset 4)"},
        {"caption cut in a character", "pid\tvalueC\ni\ts\n0\t\xe6\xbc\n", ":3: column \"valueC\" (\"s\"): record 0 is not UTF-8"},
        {"list of texts not UTF-8", "pid\tnames\ni\tj\n0\ta#\xc0\xaf\n", "record 0 is not UTF-8"},
        {"column name not UTF-8", "pid\tval\xfe" "E\ni\ts\n0\ta\n", "the name of column 1 is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        const Built built = Compile("T_Faults", c.source);
        // Looks for a part of the report, so further faults from the same source do not matter.
        EXPECT_NE(built.faults.find(c.fault), std::string::npos) << c.name << "\n" << built.faults;
        // Bytes left over from a later refusal are allowed, but not bytes without any fault.
        EXPECT_TRUE(built.bytes.empty() || !built.faults.empty()) << c.name;
    }
}

TEST(Tablec, AGameTableMustBindToItsRowClass) {
    // Each column needs a setter named after it in the row class, so an extra column is refused
    // even though its cells are well formed.
    const Built built = Compile("P_HelixMode", "pid\tlevelData\tcolour\ni\ts\ts\n0\tx\tred\n");
    EXPECT_NE(built.faults.find("column \"colour\" has no setter SetColour in P_HelixModeData"), std::string::npos)
        << built.faults;
    // Here the column name binds, but its type code makes pid a text.
    const Built typed = Compile("P_HelixMode", "pid\tlevelData\ns\ts\n0\tx\n");
    EXPECT_NE(typed.faults.find("column \"pid\" holds text"), std::string::npos) << typed.faults;
}

TEST(Tablec, CrLfAndABlankEndAreAccepted) {
    // Starts with the UTF-8 byte order mark, ends its lines with CR LF and closes with a blank
    // line.
    const Built built = Compile("T_Lines", "\xEF\xBB\xBFpid\tname\r\ni\ts\r\n1\tone\r\n\r\n");
    ASSERT_EQ(built.faults, "");
    // The dump is in plain form, without the mark, the CRs or the blank line, so a source like
    // this one does not come back byte for byte.
    EXPECT_EQ(Dump(built.bytes), "pid\tname\ni\ts\n1\tone\n");
}

TEST(Tablec, DumpRefusesDamagedFilesAndUnwritableCells) {
    std::string text;
    std::string error;
    // Four bytes end well inside the 20-byte header.
    EXPECT_FALSE(TableDumper::Dump("t", std::vector<std::uint8_t>{0, 0, 0, 1}, text, error));
    EXPECT_NE(error.find("shorter than its 20-byte header"), std::string::npos);

    // A text cell with a tab, as a file not made by tablec might hold.
    const Built built = Compile("T_Tab", "name\ns\nab\n");
    std::vector<std::uint8_t> bytes = built.bytes;
    // The last byte is the "b" of the only cell. Overwriting it keeps every length valid, so the
    // dump gets as far as the cell and refuses its content.
    bytes[bytes.size() - 1] = '\t';
    EXPECT_FALSE(TableDumper::Dump("t", bytes, text, error));
    // The text is still written on refusal, with a space in place of the tab, so only the return
    // value tells that the dump is not faithful.
    EXPECT_EQ(text, "name\ns\na \n");
}
