#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "engine/platform/Bot.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/native/NativeHostSetup.h"

namespace vt::app {
namespace {

constexpr int kExitBadArgument = 2;
constexpr long long kMostFrames = std::numeric_limits<int>::max();
// Ten days of simulated time: longer than any run a test, a bot or a player makes.
constexpr double kMostSeconds = 864000.0;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 16384;
// The bots time their swipes and waits in frames as well as seconds; they are played and tested from
// 30 frames a second up. Below that a bot would stall, not play.
constexpr int kSlowestBotFps = 30;

// A whole decimal number in [least, most] and nothing else ("12", not "12x", " 12" or "1e3").
bool parseWhole(std::string_view text, long long least, long long most, long long& out) {
    long long value = 0;
    // from_chars skips no leading space, and a number too big for long long comes back as an error
    // in ec instead of wrapping.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: for "12x" the parse succeeds with 12 but stops at the x.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < least || value > most) return false;
    out = value;
    return true;
}

// A number above 0 and up to kMostSeconds. Unlike parseWhole it takes fractions and exponents, so
// "2.5" and "1e3" are both good. `out` is written only on success.
bool parseSeconds(std::string_view text, double& out) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also reads "inf" and "nan". A nan is neither <= 0 nor > kMostSeconds, so only the
    // isfinite test refuses it.
    if (!std::isfinite(value) || value <= 0.0 || value > kMostSeconds) return false;
    out = value;
    return true;
}

// Splits at the first x: "480x800" gives 480 and 800, while "480x800x2" leaves "800x2" as the
// height and fails. Both sides are parsed before either output is written, so a bad height leaves
// the old size whole.
bool parseScreen(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    long long w = 0;
    long long h = 0;
    if (!parseWhole(text.substr(0, x), kSmallestSide, kLargestSide, w)) return false;
    if (!parseWhole(text.substr(x + 1), kSmallestSide, kLargestSide, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::string shown(std::string_view text) { return "\"" + Log::printable(text) + "\""; }

// KEY=VALUE for a key the profile keeps, the value in the form that key is stored in. An empty
// answer means it is good; otherwise it says what is wrong.
std::string parsePref(const std::string& text, Options::PrefSetting& out) {
    // The first = splits, so a value may itself hold more of them. "KEY=" gives an empty value,
    // which both branches below refuse.
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return "--set-pref: expected KEY=VALUE, got " + shown(text);
    out.key = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    const auto kind = GameDate::storedKindOf(out.key);
    if (!kind) return "--set-pref: the profile keeps no key " + shown(out.key);
    // RunLoop's setPrefs reads this flag to choose between SetFloat and SetInt, so exactly one of
    // the two value fields counts.
    out.isFloat = *kind == GameDate::StoredKind::Float;
    if (out.isFloat) {
        char* end = nullptr;
        // strtof skips leading white space and turns an overflow into infinity, so the test below
        // refuses both by hand. For an empty value it is not called and `end` stays null;
        // value.empty() is tested first for that reason.
        const float f = value.empty() ? 0.0f : std::strtof(value.c_str(), &end);
        if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(f) || std::isspace(static_cast<unsigned char>(value[0]))) {
            return "--set-pref: " + out.key + " is stored as a number, got " + shown(value);
        }
        out.floatValue = f;
        return {};
    }
    long long whole = 0;
    // The bounds are those of int, so negative values pass and the cast below loses nothing.
    if (!parseWhole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), whole)) {
        return "--set-pref: " + out.key + " is stored as a whole number, got " + shown(value);
    }
    out.intValue = static_cast<int>(whole);
    return {};
}

// What `path` names once every link in it is followed, a link to a file not yet made included.
std::filesystem::path resolved(const std::filesystem::path& path) {
    constexpr int kMostLinks = 40;
    std::error_code ec;
    std::filesystem::path at = std::filesystem::absolute(path, ec);
    if (ec) return path.lexically_normal();
    for (int hop = 0; hop < kMostLinks; ++hop) {
        at = std::filesystem::weakly_canonical(at, ec);
        if (ec) return at.lexically_normal();
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return at;
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at;
}

// True when `a` and `b` are one file: the same name once links are followed, or one file under two
// names (a hard link).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (resolved(a) == resolved(b)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// The files of the data folder that hold the player's profile: a run's output written over one of
// them would wipe it.
std::string profileFileAt(const std::filesystem::path& path, const std::filesystem::path& dataDir) {
    const std::string store = Prefs::kFileName;
    const std::string host = NativeHostSetup::kSimStateFile;
    const std::string owned[] = {store, store + "-wal", store + "-shm", store + "-journal", host, host + ".tmp",
                                 DataFolderLock::kFileName};
    for (const std::string& name : owned) {
        if (sameFile(path, dataDir / name)) return name;
    }
    return {};
}

// Why the output paths would overwrite something the run must keep ("" when they are fine): the
// profile's own files, each other, or the recording being replayed; a recording is never written
// through a symbolic link to wherever it points.
std::string outputConflict(const Options& o) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--report", &o.reportFile}, {"--record", &o.recordFile}, {"--screenshot-dir", &o.screenshotDir}};
    for (const auto& [name, path] : outputs) {
        if (path->empty()) continue;
        if (const std::string file = profileFileAt(*path, o.dataDir); !file.empty()) {
            return std::string(name) + ": " + shown(*path) + " is the profile's " + file + " in the data folder " +
                   shown(o.dataDir) + "; give another path";
        }
    }
    if (!o.recordFile.empty() && !o.reportFile.empty() && sameFile(o.recordFile, o.reportFile)) {
        return "--record and --report name one file, " + shown(o.recordFile) + "; give each its own";
    }
    if (!o.replayFile.empty() && !o.reportFile.empty() && sameFile(o.replayFile, o.reportFile)) {
        return "--report " + shown(o.reportFile) + " is the recording being replayed; give another path";
    }
    std::error_code ec;
    if (!o.recordFile.empty() && std::filesystem::is_symlink(std::filesystem::symlink_status(o.recordFile, ec))) {
        return "--record: " + shown(o.recordFile) + " is a symbolic link; a recording is not written through one";
    }
    return {};
}

}  // namespace

std::string defaultDataDir() {
#if defined(__EMSCRIPTEN__)
    return "/profile";  // the page keeps this folder in the browser's IndexedDB
#endif
    // A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
    // HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantrel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantrel";
    // With neither variable the folder is relative, so the profile depends on the directory the
    // game is started from.
    return ".vantrel";
}

int badArgument(const std::string& message) {
    // Written straight to stderr and not through the log, so --log-level has no say in whether it
    // appears.
    std::fprintf(stderr, "vantrel: %s\nRun with --help for more information.\n", Log::printable(message, Log::kLongestLine).c_str());
    return kExitBadArgument;
}

ParseResult parseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Vantrel: an arcade ball game"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    // Numbers and sizes are taken as text and read here, so that every bad one gets the same short
    // message and no value is silently wrapped or cut.
    std::string seed, fps, frames, seconds, screen;
    cli.add_flag("--headless", o.headless, "Run without a window, GPU or audio device, as fast as the CPU allows");
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random source (0 to 4294967295)");
    auto* dataDir = cli.add_option("--data-dir", o.dataDir, "Folder of the settings store");
    auto* assets = cli.add_option("--assets", o.assetsDir, "Folder of the game's assets");
    auto* fpsOption = cli.add_option("--fps", fps, "Simulated frames per second of a headless run (1 to 1000)");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after this many frames");
    auto* secondsOption = cli.add_option("--seconds", seconds, "Stop after this many simulated seconds");
    framesOption->excludes(secondsOption);
    auto* screenOption = cli.add_option("--screen", screen, "Screen size as WxH (default 480x800)");
    auto* host = cli.add_option("--host", o.host, "Native host: none, sim, or sim:hostile (answers twice, late, reordered or never)")
                     ->check(CLI::IsMember({"none", "sim", "sim:hostile"}));
    auto* scene = cli.add_option("--scene", o.scene, "Scene to load after the boot instead of the hall");
    auto* autoplay = cli.add_option("--autoplay", o.autoplay, "Let a bot play this plan");
    auto* expert = cli.add_flag("--expert", o.expert, "Bots use expert drags");
    auto* report = cli.add_option("--report", o.reportFile, "Write a JSON report of the run to this file at exit");
    auto* record = cli.add_option("--record", o.recordFile, "Record input and host messages to this file");
    auto* replay = cli.add_option("--replay", o.replayFile, "Replay a recorded run (on a scratch copy of the profile)");
    auto* replayIntoProfile = cli.add_flag("--replay-into-profile", o.replayIntoProfile,
                                           "Let the replay change the profile in the data folder");
    replayIntoProfile->needs(replay);
    record->excludes(replay);
    // The bot's touches are in a recording.
    replay->excludes(autoplay);
    auto* screenshots = cli.add_option("--screenshot-dir", o.screenshotDir, "Write screenshots to this folder");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print every stored setting and exit");
    std::vector<std::string> prefTexts;
    cli.add_option("--set-pref", prefTexts, "Store KEY=VALUE in the profile before the game reads it (repeatable)")
        ->allow_extra_args(false);
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help that did not reach its reader (a full disk, a closed pipe) is a failure, not a success.
        const std::string help = cli.help();
        const bool written = std::fputs(help.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
        if (!written) std::fprintf(stderr, "vantrel: cannot write the help: %s\n", std::strerror(errno));
        result.exitCode = written ? 0 : 1;
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = badArgument(e.what());
        return result;
    }
    const auto fail = [&](const std::string& message) {
        result.exitCode = badArgument(message);
        return result;
    };
    long long number = 0;
    if (seedOption->count() > 0) {
        if (!parseWhole(seed, 0, std::numeric_limits<std::uint32_t>::max(), number)) {
            return fail("--seed: expected a whole number from 0 to 4294967295, got " + shown(seed));
        }
        o.seed = static_cast<std::uint32_t>(number);
    }
    if (fpsOption->count() > 0) {
        if (!parseWhole(fps, 1, 1000, number)) return fail("--fps: expected a whole number from 1 to 1000, got " + shown(fps));
        o.fps = static_cast<int>(number);
    }
    if (framesOption->count() > 0) {
        if (!parseWhole(frames, 1, kMostFrames, number)) {
            return fail("--frames: expected a whole number from 1 to " + std::to_string(kMostFrames) + ", got " +
                        shown(frames));
        }
        o.frames = static_cast<int>(number);
    }
    if (secondsOption->count() > 0) {
        double value = 0.0;
        if (!parseSeconds(seconds, value)) {
            return fail("--seconds: expected a number of seconds above 0 and at most 864000, got " + shown(seconds));
        }
        o.seconds = value;
    }
    if (screenOption->count() > 0 && !parseScreen(screen, o.screenWidth, o.screenHeight)) {
        return fail("--screen: expected WxH with each side from 16 to 16384, got " + shown(screen));
    }
    // An empty path would quietly mean "here" or "the default": say so instead.
    const std::pair<const CLI::Option*, const std::string*> paths[] = {
        {dataDir, &o.dataDir}, {assets, &o.assetsDir}, {report, &o.reportFile}, {record, &o.recordFile},
        {replay, &o.replayFile}, {screenshots, &o.screenshotDir}};
    for (const auto& [option, path] : paths) {
        if (option->count() > 0 && path->empty()) return fail(option->get_name() + ": expected a path, got \"\"");
    }
    for (const std::string& text : prefTexts) {
        Options::PrefSetting setting;
        if (const std::string why = parsePref(text, setting); !why.empty()) return fail(why);
        o.setPrefs.push_back(std::move(setting));
    }
    if (scene->count() > 0 && o.scene.empty()) return fail("--scene: expected a scene name, got \"\"");
    if (autoplay->count() > 0 && o.autoplay.empty()) return fail("--autoplay: expected a plan, got \"\"");
    o.given = {seedOption->count() > 0, fpsOption->count() > 0, screenOption->count() > 0, scene->count() > 0,
               expert->count() > 0, host->count() > 0};
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (o.host.empty()) o.host = o.headless ? "none" : "sim";
    if (const std::string why = outputConflict(o); !why.empty()) return fail(why);
    if (!o.autoplay.empty()) {
        if (o.fps < kSlowestBotFps) {
            return fail("--autoplay: bots play at " + std::to_string(kSlowestBotFps) + " to 1000 frames a second, not at --fps " +
                        std::to_string(o.fps));
        }
        registerBots(o.expert);
        if (const std::string why = BotRegistry::check(o.autoplay); !why.empty()) return fail(why);
    }
    return result;
}

}  // namespace vt::app
