// tablec as the build and a content editor start it: a bad command line is answered in one line with
// code 2, as the game answers one; a refused table with code 1 and no output file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;
using tool_run::Ran;

}  // namespace

TEST(TablecCommandLine, BadArgumentsAreAnsweredInOneLineWithCodeTwo) {
    const fs::path dir = tool_run::FreshDir("tablec-command-line");
    const std::string source = std::string(VANTREL_SOURCE_DIR) + "/content/tables/P_CrazyMode.tsv";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;  // in the one line on stderr
    };
    const Case cases[] = {
        {{"--bogus"}, 2, "tablec: The following argument was not expected: --bogus"},
        {{source, "-o"}, 2, "tablec: --output: 1 required TEXT missing"},
        {{}, 2, "tablec: give SOURCE.tsv -o OUTPUT"},
        {{source}, 2, "tablec: give SOURCE.tsv -o OUTPUT"},
        {{source, source, "-o", (dir / "out").string()}, 2, "tablec: give SOURCE.tsv -o OUTPUT"},
        {{"--dump", (dir / "missing").string()}, 1, "missing: cannot read the file"},
        {{(dir / "P_CrazyMode.tsv").string(), "-o", (dir / "out").string()}, 1, "the table is refused"},
    };
    std::ofstream(dir / "P_CrazyMode.tsv") << "pid\ni\n0\n";
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        const Ran ran = tool_run::RunTool(TABLEC_EXE, c.args, dir);
        EXPECT_EQ(ran.exitCode, c.exitCode);
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        if (c.exitCode == 2) {
            EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << "one line: " << ran.err;
            EXPECT_EQ(ran.out, "");
        }
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
    // A compiled table that cannot be written (here past a file-size limit of 4 KB) leaves nothing
    // behind, not even its half-written part.
    const Ran full = tool_run::RunTool("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$1\" -o \"$2\"", TABLEC_EXE,
                                                   source, (dir / "out").string()}, dir);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("out: cannot write the file"), std::string::npos) << full.err;
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "out.partial"));
    const Ran help = tool_run::RunTool(TABLEC_EXE, {"--help"}, dir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--dump"), std::string::npos) << help.out;
    const Ran check = tool_run::RunTool(TABLEC_EXE, {"--check", source}, dir);
    EXPECT_EQ(check.exitCode, 0) << check.err;
}
