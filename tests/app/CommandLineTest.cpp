/*
 * Runs the game's executable as a separate process with many different command lines and judges it
 * from outside, by exit code, printed text and the files it leaves. Each test takes its own folder
 * from freshDir, starts the game through runVantrel, then reads the report, the recording or the
 * settings dump that came out. The exit codes expected here fall into three groups: 0 for a run
 * that did its work, 2 for arguments refused up front, 1 for output that could not be written or a
 * store that could not be read. Tests that run the game more than once depend on the order of the
 * runs, since a later run replays a recording or compares a profile that an earlier one made.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

TEST(CommandLine, HeadlessRunReportsItsFramesAndSimulatedTime) {
    const auto dir = freshDir("headless600");
    const auto r = runVantrel({"--headless", "--frames", "600", "--data-dir", (dir / "data").string(), "--report",
                               (dir / "r.json").string()},
                              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = readJson(dir / "r.json");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["frames"], 600);
    // 600 frames must come out as 10 simulated seconds, so a run without --fps steps at 60 frames
    // per second. The time is counted from frames and not taken from a clock, which is why an
    // exact value can be expected.
    EXPECT_DOUBLE_EQ(report["simulated_seconds"].get<double>(), 10.0);
    EXPECT_FALSE(report["scenes"].empty());
    EXPECT_TRUE(report["errors"].is_array());
    for (const char* key : {"min", "median", "p99", "max"}) EXPECT_TRUE(report["frame_cpu_us"].contains(key)) << key;
    EXPECT_FALSE(report["checksum"].get<std::string>().empty());
    // The lists that keep only their most recent entries count all they were given.
    for (const std::string list : {"windows", "rounds", "launches"}) {
        ASSERT_TRUE(report[list + "_total"].is_number_integer()) << list;
        // The two agree only while a list has dropped nothing, so this holds because 600 frames
        // are too few to overflow any of the three lists.
        EXPECT_EQ(report[list + "_total"].get<std::size_t>(), report[list].size()) << list;
    }
}

// The lines of what a run printed that are not information or warnings.
std::vector<std::string> errorLines(const std::string& err) {
    // Splits the text by hand at each newline. For "a\nb" the first pass takes "a" and moves start
    // to 2, the second finds no newline, takes "b" up to the end and moves start to 4, which ends
    // the loop.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < err.size()) {
        // find gives npos when the last line has no newline. Without the clamp to the text's size,
        // end + 1 would wrap round to 0 and the loop would start over without end.
        const std::size_t end = std::min(err.find('\n', start), err.size());
        const std::string line = err.substr(start, end - start);
        // The hint that points to --help may follow an error, so it is left out and an error with
        // its hint still counts as one line. Anything with another prefix, "[error]" included, is
        // kept.
        if (!line.empty() && !line.starts_with("[info]") && !line.starts_with("[warning]") &&
            !line.starts_with("Run with --help")) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

// The stream is a temporary that closes at the end of this statement, so the text has been handed
// to the system before a game process is started on the file. Truncating lets a test write the
// same name again with shorter text.
void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Whatever a careless or hostile command line holds, the game says what is wrong in one line and
// exits 2 at once: no crash, no hang, no run on a wrong reading of the value.
TEST(CommandLine, BadArgumentsPrintOneErrorLineAndExit2) {
    const auto dir = freshDir("badargs");
    const std::string data = (dir / "data").string();
    // Writes a recording and returns its path, so it can stand directly in the table of cases. The
    // header text is glued on behind the version and must therefore bring its own leading comma,
    // or be empty; end is the rest of the file with its own newlines.
    const auto recording = [&](const std::string& name, const std::string& header, const std::string& end) {
        writeText(dir / name, "{\"vantrel_recording\":1" + header + "}\n" + end);
        return (dir / name).string();
    };
    // This recording is valid: seed 5, 60 frames per second, 10 frames. A case that uses it must
    // be refused for the option beside it, such as --seed 6 or --fps 30, and not for the file.
    const std::string good = recording("good.rec", ",\"seed\":5,\"fps\":60", "{\"end\":10}\n");
    // The version goes in as raw JSON text, so a caller can pass a number or, with quotes inside
    // the string, a text.
    const auto versioned = [&](const std::string& name, const std::string& version) {
        writeText(dir / name, "{\"vantrel_recording\":" + version + "}\n{\"end\":10}\n");
        return (dir / name).string();
    };
    // An assets folder that exists but is empty is a different case from one that does not exist;
    // the table has both.
    std::filesystem::create_directories(dir / "no-assets");
    // Links to the profile's files, and one to a file elsewhere that a recording must not write through.
    std::filesystem::create_symlink(std::filesystem::path(data) / "prefs.db", dir / "store-link.json");
    // The target is never created. A symlink may dangle, and the option has to be refused for
    // being a link, whether or not there is anything behind it.
    std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "record-link.rec");
    // Several numbers sit just where a narrow integer would turn them into something plausible:
    // 4294967312 is 2^32 + 16 and would wrap to a width of 16, 4294967296 is one more than a
    // 32-bit unsigned seed can hold, and 3000000000 exceeds a signed 32-bit frame count. "6O" ends
    // in the letter O, so a parser that stops at the first bad character would read 6. The files
    // named in the table are written while it is built, before the first run.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "-3"},
        {"--frames", "0"},
        {"--frames", "1e3"},
        {"--frames", "99999999999"},
        {"--frames"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "1e20"},
        {"--seconds", "0"},
        {"--seconds", "-2"},
        {"--seconds", "2s"},
        {"--frames", "5", "--seconds", "2"},
        {"--screen", "480by800"},
        {"--screen", "4294967312x800"},
        {"--screen", "8x800"},
        {"--screen", "480x"},
        {"--screen", "-480x800"},
        {"--fps", "0"},
        {"--fps", "1001"},
        {"--fps", "6O"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "x"},
        {"--host", "cloud"},
        {"--log-level", "loud"},
        {"--data-dir", ""},
        {"--assets", ""},
        {"--assets", (dir / "no-assets").string()},
        {"--assets", (dir / "missing").string()},
        {"--report", ""},
        {"--record", ""},
        {"--scene", "Scene_Nowhere"},
        {"--scene", ""},
        {"--scene", "\xff\n[error] forged"},
        {"--scene", "Scene_Boot"},
        {"--autoplay", "juggle"},
        {"--set-pref", "Bogus=1"},
        {"--set-pref", "Vantrel_totalTickets=abc"},
        {"--set-pref", "Vantrel_totalTickets=99999999999"},
        {"--set-pref", "Vantrel_totalTickets"},
        {"--set-pref", "Vantrel_musicValue=nan"},
        {"--autoplay", "crazy"},
        {"--autoplay", "crazy:999"},
        {"--autoplay", "classic", "--scene", "Scene_Game", "--fps", "7"},
        {"--record", (dir / "a.rec").string(), "--replay", good},
        {"--replay", good, "--seed", "6"},
        {"--replay", good, "--fps", "30"},
        {"--replay", good, "--autoplay", "classic"},
        {"--replay", (dir / "missing.rec").string()},
        {"--replay", "/dev/zero"},
        {"--replay", dir.string()},
        {"--replay", recording("fps-text.rec", ",\"fps\":\"abc\"", "{\"end\":10}\n")},
        {"--replay", recording("seed-text.rec", ",\"seed\":\"x\"", "{\"end\":10}\n")},
        {"--replay", recording("scene-number.rec", ",\"scene\":123", "{\"end\":10}\n")},
        {"--replay", recording("fps-null.rec", ",\"fps\":null", "{\"end\":10}\n")},
        {"--replay", recording("width-list.rec", ",\"width\":[1]", "{\"end\":10}\n")},
        {"--replay", recording("fps-zero.rec", ",\"fps\":0", "{\"end\":10}\n")},
        {"--replay", recording("fps-negative.rec", ",\"fps\":-5", "{\"end\":10}\n")},
        {"--replay", recording("width-negative.rec", ",\"width\":-100", "{\"end\":10}\n")},
        {"--replay", recording("scene-unknown.rec", ",\"scene\":\"Scene_Nowhere\"", "{\"end\":10}\n")},
        {"--replay", recording("end-negative.rec", "", "{\"end\":-1}\n")},
        {"--replay", recording("end-huge.rec", "", "{\"end\":3000000000}\n")},
        {"--replay", recording("end-float.rec", "", "{\"end\":1e18}\n")},
        {"--replay", recording("frame-huge.rec", "", "{\"f\":1e300,\"in\":[[0,0,1,1,0]]}\n{\"end\":10}\n")},
        {"--replay", recording("event-text.rec", "", "{\"f\":2,\"in\":[[0,0,\"x\",1,0]]}\n{\"end\":10}\n")},
        {"--replay", recording("event-far.rec", "", "{\"f\":2,\"in\":[[0,0,1e300,1,0]]}\n{\"end\":10}\n")},
        {"--replay", recording("long-line.rec", "", std::string(3u << 20, 'a') + "\n")},
        {"--replay", versioned("version-0.rec", "0")},
        {"--replay", versioned("version-2.rec", "2")},
        {"--replay", versioned("version-text.rec", "\"1\"")},
        {"--replay", recording("frame-twice.rec", "", "{\"f\":3,\"in\":[[0,0,1,1,0]]}\n{\"f\":3,\"in\":[[2,0,1,1,0]]}\n{\"end\":10}\n")},
        {"--replay", recording("frame-past-end.rec", "", "{\"f\":12,\"in\":[[0,0,1,1,0]]}\n{\"end\":10}\n")},
        {"--replay-into-profile"},
        // Outputs that would wipe the profile, or each other.
        {"--report", data + "/prefs.db"},
        {"--report", data + "/prefs.db-wal"},
        {"--report", data + "/simulated-host.json"},
        {"--report", (dir / "store-link.json").string()},
        {"--record", data + "/prefs.db"},
        {"--record", data + "/prefs.db-shm"},
        {"--record", data + "/../data/simulated-host.json"},
        {"--record", (dir / "record-link.rec").string()},
        {"--screenshot-dir", data + "/prefs.db"},
        {"--record", (dir / "same.out").string(), "--report", (dir / "same.out").string()},
        {"--replay", good, "--report", good},
        // Plan arguments that would be ignored, and plans checked with the other arguments.
        {"--autoplay", "tour:5"},
        {"--autoplay", "shop:x"},
        {"--autoplay", "classic:"},
        {"--autoplay", "bridge:"},
        {"--autoplay", "pause-settings:1"},
        {"--autoplay", "lottery:0"},
        {"--autoplay", "hall:nowhere"},
    };
    for (const auto& args : cases) {
        // The case's own arguments go last, so that an option given without its value, such as the
        // lone "--frames", really is at the end and cannot take the next option as its value.
        std::vector<std::string> all{"--headless", "--data-dir", data};
        all.insert(all.end(), args.begin(), args.end());
        std::string shown;
        for (const auto& a : args) shown += a.substr(0, 60) + " ";
        const auto r = runVantrel(all, dir, 60);
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.err;
        const auto lines = errorLines(r.err);
        // This is what catches the scene name with a newline inside: printed raw, its "[error]
        // forged" part would start a second line and be counted.
        EXPECT_EQ(lines.size(), 1u) << shown << "\n" << r.err;
        // Bounds everything on the error stream, information lines included. The recording with a
        // line of 3 MiB would break it if the message quoted the line it complains about.
        EXPECT_LT(r.err.size(), 1000u) << shown;
        EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << shown;
    }
}

// A recording of another version is not called damaged: the error names its version and the one
// this game replays. A version that is no number is damaged.
TEST(CommandLine, ARecordingOfAnotherVersionSaysWhichVersionsThisGameReplays) {
    const auto dir = freshDir("recording-version");
    // version is raw JSON put into the header, and says is a piece of text that the single error
    // line must contain.
    struct Case {
        const char* version;
        const char* says;
    };
    const Case cases[] = {
        {"0", "is of version 0, which this game cannot replay: it replays recordings of version 1 only"},
        {"2", "is of version 2, which this game cannot replay: it replays recordings of version 1 only"},
        {"-7", "is of version -7, which this game cannot replay: it replays recordings of version 1 only"},
        {"\"1\"", "is damaged at line 1: its version is not a whole number"},
        {"1.5", "is damaged at line 1: its version is not a whole number"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "other.rec";
        writeText(file, std::string("{\"vantrel_recording\":") + c.version + "}\n{\"end\":10}\n");
        const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--replay", file.string()}, dir, 60);
        EXPECT_EQ(r.exitCode, 2) << c.version << "\n" << r.err;
        const auto lines = errorLines(r.err);
        // Has to be an ASSERT, because lines[0] is read next and would be out of range if nothing
        // had been printed.
        ASSERT_EQ(lines.size(), 1u) << c.version << "\n" << r.err;
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.version << "\n" << lines[0];
        // Picks out the rows about a readable version: the row for 2 begins with "is of" and is
        // checked for the absence of "damaged", while the row for 1.5 begins with "is damaged" and
        // is skipped.
        if (std::string(c.says).starts_with("is of")) {
            EXPECT_EQ(lines[0].find("damaged"), std::string::npos) << lines[0];
        }
    }
}

// A plan is checked with the other arguments, before the game starts: its error is the first and
// only thing the run prints, and nothing is made in the data folder.
TEST(CommandLine, ABadPlanIsRefusedBeforeTheGameStarts) {
    const auto dir = freshDir("bad-plan");
    for (const char* plan : {"helix:0", "crazy:999", "tour:5", "classic:", "juggle"}) {
        const auto r = runVantrel({"--headless", "--data-dir", (dir / "data").string(), "--autoplay", plan}, dir, 60);
        EXPECT_EQ(r.exitCode, 2) << plan << "\n" << r.err;
        // Looks at the raw text and not at errorLines, so even an information line printed ahead
        // of the error makes this fail.
        EXPECT_TRUE(r.err.starts_with("vantrel: --autoplay")) << plan << "\n" << r.err;
        // The plans share one data path, so this check means something in each round only because
        // none of the rounds before it created the folder.
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << plan;
    }
}

// Output paths that were refused left the profile as it was.
TEST(CommandLine, AReportOrRecordingAimedAtTheProfileLeavesItWhole) {
    const auto dir = freshDir("output-onto-store");
    const auto data = dir / "data";
    ASSERT_EQ(runVantrel({"--headless", "--frames", "5", "--data-dir", data.string(), "--set-pref",
                          "Vantrel_totalTickets=777"},
                         dir, 60)
                  .exitCode,
              0);
    const std::string before = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
    // Shows that the dump really holds the profile, as name, type and value separated by tabs.
    // Without this, two empty dumps would compare equal further down and the test would prove
    // nothing.
    ASSERT_NE(before.find("Vantrel_totalTickets\tint\t777\n"), std::string::npos) << before;
    // Gives the same folder a second name. The path passed below differs as text from the store's
    // own path, so it can be recognised only by resolving the link.
    std::filesystem::create_symlink(data, dir / "data-link");
    for (const char* option : {"--report", "--record"}) {
        const auto r = runVantrel({"--headless", "--frames", "30", "--data-dir", data.string(), option,
                                   (dir / "data-link" / "prefs.db").string()},
                                  dir, 60);
        EXPECT_EQ(r.exitCode, 2) << option << "\n" << r.err;
    }
    // Compares the whole dump, so a change to any setting shows, not just one to the ticket count.
    EXPECT_EQ(runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out, before);

    // A recording aimed at a link replaces nothing the link points to.
    writeText(dir / "precious.txt", "kept");
    std::filesystem::create_symlink(dir / "precious.txt", dir / "run.rec");
    EXPECT_EQ(runVantrel({"--headless", "--frames", "30", "--data-dir", data.string(), "--record",
                          (dir / "run.rec").string()},
                         dir, 60)
                  .exitCode,
              2);
    EXPECT_EQ(slurp(dir / "precious.txt"), "kept");
}

// Help that cannot be written is no success.
TEST(CommandLine, HelpThatCannotBeWrittenExits1) {
    const auto dir = freshDir("help-full");
    const auto r = runVantrel({"--help"}, dir, 60);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("--data-dir"), std::string::npos);
    // Goes through a shell for the redirection. On Linux /dev/full opens normally but fails each
    // write for lack of space, and with buffered output that error may not appear until the flush,
    // so the exit code has to take the flush into account.
    const int code = std::system((std::string(VANTREL_EXE) + " --help > /dev/full 2>/dev/null").c_str());
    // The exit status can be read only if the shell ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(code));
    EXPECT_EQ(WEXITSTATUS(code), 1);
}

TEST(CommandLine, AReplayTakesOptionsThatAgreeWithItsRecording) {
    const auto dir = freshDir("replay-agree");
    // The counterpart of the refused cases with seed 6 and 30 frames per second: options that
    // repeat what the header says are accepted.
    writeText(dir / "run.rec", "{\"vantrel_recording\":1,\"seed\":5,\"fps\":30}\n{\"end\":12}\n");
    const auto r = runVantrel({"--headless", "--replay", (dir / "run.rec").string(), "--seed", "5", "--fps", "30",
                               "--data-dir", (dir / "data").string(), "--report", (dir / "r.json").string()},
                              dir, 60);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No --frames is given, so the 12 can only come from the recording's end line.
    EXPECT_EQ(readJson(dir / "r.json")["frames"], 12);
}

TEST(CommandLine, TheSameSeedGivesTheSameChecksum) {
    const auto dir = freshDir("seeded");
    std::string sums[2];
    for (int i = 0; i < 2; ++i) {
        const auto report = dir / ("r" + std::to_string(i) + ".json");
        // Each run gets its own data folder. With a shared one the second run would start from
        // whatever the first had stored, and the two would no longer begin alike.
        const auto r = runVantrel({"--headless", "--seed", "5", "--seconds", "2", "--data-dir",
                                   (dir / ("data" + std::to_string(i))).string(), "--report", report.string()},
                                  dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        sums[i] = readJson(report)["checksum"].get<std::string>();
    }
    EXPECT_EQ(sums[0], sums[1]);
}

TEST(CommandLine, RecordThenReplayGivesTheSameChecksum) {
    const auto dir = freshDir("replay");
    const auto rec = runVantrel({"--headless", "--seconds", "3", "--record", (dir / "run.rec").string(), "--data-dir",
                                 (dir / "d1").string(), "--report", (dir / "a.json").string()},
                                dir);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    // Neither a seed nor a length is passed and the data folder is a new one, so whatever the
    // replay needs to match the first run has to come from the recording.
    const auto rep = runVantrel({"--headless", "--replay", (dir / "run.rec").string(), "--data-dir",
                                 (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                dir);
    ASSERT_EQ(rep.exitCode, 0) << rep.err;
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    // Checked apart from the checksum, so that a replay of the wrong length shows up as such and
    // not only as a differing sum.
    EXPECT_EQ(a["frames"], b["frames"]);
    EXPECT_EQ(a["checksum"], b["checksum"]);
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

TEST(CommandLine, ARecordedBotRoundReplaysToTheSameRoundAndChecksum) {
    const auto dir = freshDir("replay-round");
    // No --frames or --seconds here: the run has to end by itself once the bot's plan is done.
    const auto rec = runVantrel({"--headless", "--seed", "9", "--scene", "Scene_Game", "--autoplay", "classic",
                                 "--record", (dir / "round.rec").string(), "--data-dir", (dir / "d1").string(),
                                 "--report", (dir / "a.json").string()},
                                dir);
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    // The replay has no bot: only the recorded touches play the round again.
    const auto rep = runVantrel({"--headless", "--replay", (dir / "round.rec").string(), "--data-dir",
                                 (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                dir);
    ASSERT_EQ(rep.exitCode, 0) << rep.err;
    const auto a = readJson(dir / "a.json");
    const auto b = readJson(dir / "b.json");
    // back() on an empty array is undefined, so both lists must be known to hold a round before
    // the scores are read.
    ASSERT_FALSE(a["rounds"].empty());
    ASSERT_FALSE(b["rounds"].empty());
    // A round that scored nothing would match a replay in which no touch arrived, so the
    // comparison below needs a score above 0.
    EXPECT_GT(a["rounds"].back()["score"].get<int>(), 0);
    EXPECT_EQ(a["rounds"].back()["score"], b["rounds"].back()["score"]);
    EXPECT_EQ(a["launches"].size(), b["launches"].size());
    EXPECT_EQ(a["checksum"], b["checksum"]);
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// A report or a recording that did not reach the disk is a failed run, never a quiet success.
TEST(CommandLine, AFailedWriteOfTheReportOrTheRecordingExits1) {
    const auto dir = freshDir("full-disk");
    for (const char* option : {"--report", "--record"}) {
        const auto r = runVantrel({"--headless", "--frames", "30", "--data-dir", (dir / "data").string(), option,
                                   "/dev/full"},
                                  dir, 60);
        // The path opens without trouble and fails only when written, so this is a failed run with
        // code 1 and not a refused argument with code 2.
        EXPECT_EQ(r.exitCode, 1) << option << "\n" << r.err;
        EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << option << "\n" << r.err;
    }
}

// Bytes that are not UTF-8 in a logged text (a scene name, a path) neither abort the report nor cost
// the report that was there before a failed run.
TEST(CommandLine, TheReportIsValidJsonWhateverTheLoggedTextsHold) {
    const auto dir = freshDir("report-utf8");
    const auto report = dir / "r.json";
    writeText(report, "{\"earlier\": true}\n");
    // The byte 0xff never occurs in valid UTF-8. As a scene name it is unknown too, so the run is
    // refused, and the report written above must still be there unchanged.
    const auto refused = runVantrel({"--headless", "--frames", "10", "--scene", "\xff", "--data-dir",
                                     (dir / "data").string(), "--report", report.string()},
                                    dir, 60);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(readJson(report)["earlier"] == true);

    // A data folder whose name is not UTF-8 and cannot be made: the error names it.
    const auto r = runVantrel({"--headless", "--frames", "10", "--data-dir", "/proc/\xfe\xff-data", "--report",
                               report.string()},
                              dir, 60);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = readJson(report);
    ASSERT_TRUE(json.is_object()) << slurp(report);
    EXPECT_EQ(json["frames"], 10);
    ASSERT_FALSE(json["errors"].empty());
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character: the bytes that
    // are not UTF-8 must appear replaced, which keeps the JSON valid.
    EXPECT_NE(json["errors"][0].get<std::string>().find("\xef\xbf\xbd"), std::string::npos) << json["errors"].dump();
    // After a successful run no file with ".tmp-" in its name may remain beside the report.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// A run that was killed leaves a recording without its end line: it replays to its last recorded
// frame, and says that it ended early.
TEST(CommandLine, ARecordingWithoutItsEndReplaysToItsLastFrameAndSaysSo) {
    const auto dir = freshDir("replay-killed");
    // Holds a header and input at frames 20 and 45, but no end line.
    writeText(dir / "killed.rec",
              "{\"vantrel_recording\":1,\"seed\":3}\n{\"f\":20,\"in\":[[0,0,200,300,0]]}\n{\"f\":45,\"in\":[[2,0,200,300,0]]}\n");
    const auto r = runVantrel({"--headless", "--replay", (dir / "killed.rec").string(), "--data-dir",
                               (dir / "data").string(), "--report", (dir / "r.json").string()},
                              dir, 60);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With no end line the length is the last recorded frame number itself: 45, not 46.
    EXPECT_EQ(readJson(dir / "r.json")["frames"], 45);
    EXPECT_NE(r.err.find("ended early"), std::string::npos) << r.err;
}

// --dump-prefs only reads: with no store there it prints nothing and makes nothing; a store it
// cannot read is an error.
TEST(CommandLine, DumpPrefsReadsTheStoreAndChangesNothing) {
    const auto dir = freshDir("dump-prefs");
    const auto missing = dir / "nowhere";
    const auto none = runVantrel({"--dump-prefs", "--data-dir", missing.string()}, dir, 60);
    EXPECT_EQ(none.exitCode, 0) << none.err;
    // A missing store counts as an empty profile, so the exit code is 0 and the output is empty;
    // the existence check then shows that looking did not create the folder.
    EXPECT_EQ(none.out, "");
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto data = dir / "data";
    ASSERT_EQ(runVantrel({"--headless", "--frames", "5", "--data-dir", data.string()}, dir, 60).exitCode, 0);
    const auto dumped = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60);
    EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
    EXPECT_NE(dumped.out.find("Vantrel_firstStartGame\tint\t1\n"), std::string::npos) << dumped.out;

    // Another process holds the store: an error, not an empty profile.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
        // The locking mode has to be set before the connection first touches the file. For a store
        // with a write-ahead log, BEGIN EXCLUSIVE alone would keep out other writers but still let
        // readers in, and the dump would succeed. The insert makes it a real open write.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                                   "INSERT OR REPLACE INTO prefs VALUES (CAST('held' AS BLOB), 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Must run while the transaction above is still open, as the rollback and close below
        // release the store.
        const auto locked = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60);
        EXPECT_EQ(locked.exitCode, 1) << locked.err;
        EXPECT_EQ(locked.out, "");
        EXPECT_NE(locked.err.find("locked"), std::string::npos) << locked.err;
        // Takes the 'held' row back, so the store ends as the game left it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    const auto notAStore = dir / "foreign";
    std::filesystem::create_directories(notAStore);
    // Plain text without the SQLite header, so the file exists but cannot be read as a database.
    // That must give an error, unlike the missing store above, and must leave the text as it is.
    writeText(notAStore / "prefs.db", "these are not settings");
    const auto bad = runVantrel({"--dump-prefs", "--data-dir", notAStore.string()}, dir, 60);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(errorLines(bad.err).size(), 1u) << bad.err;
    EXPECT_EQ(slurp(notAStore / "prefs.db"), "these are not settings");
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

// A bot plays its round at the slowest and the fastest frame rate it takes, and the run ends.
TEST(CommandLine, TheClassicBotFinishesItsRoundAtTheEdgesOfItsFrameRates) {
    // 1000 is the highest rate accepted, since the table of bad arguments has 1001 refused; the
    // same table has this bot refused at 7.
    for (const char* fps : {"30", "600", "1000"}) {
        const auto dir = freshDir(std::string("bot-fps-") + fps);
        const auto r = runVantrel({"--headless", "--fps", fps, "--scene", "Scene_Game", "--autoplay", "classic",
                                   "--data-dir", (dir / "data").string(), "--report", (dir / "r.json").string()},
                                  dir, 300);
        ASSERT_EQ(r.exitCode, 0) << fps << "\n" << r.err;
        const auto report = readJson(dir / "r.json");
        ASSERT_FALSE(report["rounds"].empty()) << fps;
        // A lower bound and not an exact count, since the number of launches may differ from one
        // frame rate to another.
        EXPECT_GE(report["launches"].size(), 9u) << fps;
    }
}

}  // namespace
}  // namespace vt::testing
