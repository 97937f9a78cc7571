// scripts/measure-lane-aim, run against stand-ins for the game: bad arguments are answered in one
// line with code 2, and a sweep that did not end well stops the measuring with nothing written,
// instead of its few launches going into the bots' aim tables.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it is handed on so the script runs with the test's
// own environment, PATH included.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// An exitCode still at -1 means the script could not be started.
struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the script to its end and returns its exit code and both outputs. The arguments are taken
// by value because argv needs writable character pointers into them.
Ran MeasureLaneAim(std::vector<std::string> args, const fs::path& dir) {
    const std::string script = std::string(VANTREL_SOURCE_DIR) + "/scripts/measure-lane-aim";
    // The script's path goes in before any pointer is taken, since an insert can move the strings
    // and leave earlier pointers dangling.
    args.insert(args.begin(), script);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes, so the script cannot block on a full pipe while the
    // test waits for it. O_TRUNC keeps one run's text out of the next.
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Ran ran;
    pid_t pid = 0;
    if (posix_spawn(&pid, script.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal is reported the way a shell does it, as 128 plus the signal: signal 9
        // gives 137.
        ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ran.out = Slurp(dir / "stdout.txt");
    ran.err = Slurp(dir / "stderr.txt");
    return ran;
}

// A stand-in for the game's lane sweep: it writes a report of one launch into the 30, with the
// sweep's summary when `finished`, and ends with `code` (a negative code: killed by that signal).
fs::path FakeSweep(const fs::path& dir, const std::string& name, bool finished, int code) {
    const fs::path game = dir / name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete and
    // no longer open for writing when it is run. The shell loop picks the report's path out of
    // whatever arguments it is given.
    std::ofstream(game) << "#!/bin/sh\n"
                           "while [ $# -gt 0 ]; do case \"$1\" in --report) report=$2; shift ;; esac; shift; done\n"
                           "printf '{\"launches\":[{\"hole\":5,\"intended\":[0.0,300.0]}]"
                        << (finished ? ",\"lane_sweep\":{}" : "") << "}\\n' > \"$report\"\n"
                        << (code < 0 ? "kill -" + std::to_string(-code) + " $$\n" : "exit " + std::to_string(code) + "\n");
    fs::permissions(game, fs::perms::owner_all);
    return game;
}

bool HavePython() { return std::system("python3 -c '' >/dev/null 2>&1") == 0; }

}  // namespace

TEST(MeasureLaneAim, BadArgumentsAndFailedSweepsWriteNothing) {
    if (!HavePython()) GTEST_SKIP() << "the script needs python3";
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const fs::path dir = fs::path(VANTREL_BINARY_DIR) / "test-runs" / ("measure-lane-aim-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "LaneAimTables.h";
    const std::string good = FakeSweep(dir, "good", true, 0).string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // Code 2 answers bad arguments, code 1 a failed sweep. "stuck" and "killed" write a complete
    // report, so their ending alone must stop the measuring; "unfinished" exits with 0, so the
    // absent summary alone must do it.
    const Case cases[] = {
        {{"--vantrel", good, "--jobs", "0"}, 2, "measure-lane-aim: --jobs: expected a whole number from 1, got '0'"},
        {{"--vantrel", good, "--choose", "0"}, 2, "--choose: expected a whole number from 1, got '0'"},
        {{"--vantrel", good, "--measure", "x"}, 2, "--measure: expected a whole number from 1, got 'x'"},
        {{"--vantrel", (dir / "no-such-game").string()}, 2, "no-such-game is not the game's executable"},
        {{"--vantrel", FakeSweep(dir, "stuck", true, 3).string()}, 1,
         "lane-sweep on Scene_Game (seed 101) ended with code 3; nothing written"},
        {{"--vantrel", FakeSweep(dir, "killed", true, -9).string()}, 1, "was killed by signal 9; nothing written"},
        {{"--vantrel", FakeSweep(dir, "unfinished", false, 0).string()}, 1, "did not finish within its time; nothing written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + (c.args.size() > 2 ? " " + c.args[2] + " " + c.args[3] : ""));
        std::vector<std::string> args = {"--choose", "1", "--measure", "1", "--jobs", "2", "--out", out.string()};
        // The case's arguments come after the defaults, so a repeated option takes the later
        // value: "--jobs 2 ... --jobs 0" is answered as 0.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran ran = MeasureLaneAim(args, dir);
        EXPECT_EQ(ran.exitCode, c.exitCode);
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
        // The first line break must also be the last character, which leaves room for one line
        // only.
        EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << "one line: " << ran.err;
        // Every case names the same output path, so the run that does write it has to come after
        // this loop.
        EXPECT_FALSE(fs::exists(out));
    }
    // Sweeps that ended well are measured: every table, with the one launch where it ended.
    const Ran ran = MeasureLaneAim({"--vantrel", good, "--choose", "1", "--measure", "2", "--jobs", "2", "--out", out.string()}, dir);
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const std::string tables = Slurp(out);
    for (const char* name : {"kNovice", "kHumanNovice", "kExpert", "kHumanExpert", "kProNovice", "kProHumanNovice",
                             "kProExpert", "kProHumanExpert"}) {
        EXPECT_NE(tables.find(std::string("inline constexpr LaneAimSpread ") + name + "[] = {"), std::string::npos) << name;
    }
    EXPECT_NE(tables.find("    {0, 300, {0, 0, 0, 0, 2, 0, 0, 0}},"), std::string::npos) << tables;
}
