#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace vt::app {

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantrel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantrel";
    return ".vantrel";
}

ParseResult parseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    CLI::App cli{"Vantrel: an arcade ball game"};
    cli.set_help_flag("-h,--help", "Show this help and exit");
    std::string screen;
    cli.add_flag("--headless", o.headless, "Run without a window, GPU or audio device, as fast as the CPU allows");
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_option("--data-dir", o.dataDir, "Folder of the settings store");
    cli.add_option("--assets", o.assetsDir, "Folder of the game's assets");
    cli.add_option("--fps", o.fps, "Simulated frames per second of a headless run")->check(CLI::Range(1, 1000));
    auto* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    auto* seconds = cli.add_option("--seconds", o.seconds, "Stop after this many simulated seconds")->check(CLI::PositiveNumber);
    frames->excludes(seconds);
    cli.add_option("--screen", screen, "Screen size as WxH (default 480x800)");
    cli.add_option("--host", o.host, "Native host: none, sim, or sim:hostile (answers twice, late, reordered or never)")
        ->check(CLI::IsMember({"none", "sim", "sim:hostile"}));
    cli.add_option("--scene", o.scene, "Scene to load after the boot instead of the hall");
    cli.add_option("--autoplay", o.autoplay, "Let a bot play this plan");
    cli.add_flag("--expert", o.expert, "Bots use expert drags");
    cli.add_option("--report", o.reportFile, "Write a JSON report of the run to this file at exit");
    auto* record = cli.add_option("--record", o.recordFile, "Record input and host messages to this file");
    auto* replay = cli.add_option("--replay", o.replayFile, "Replay a recorded run");
    record->excludes(replay);
    cli.add_option("--screenshot-dir", o.screenshotDir, "Write screenshots to this folder");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "Print every stored setting and exit");
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(cli.help().c_str(), stdout);
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vantrel: %s\n%s", e.what(), cli.help().c_str());
        result.exitCode = 2;
        return result;
    }
    if (!screen.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
            std::fprintf(stderr, "vantrel: --screen: expected WxH, got \"%s\"\n%s", screen.c_str(), cli.help().c_str());
            result.exitCode = 2;
            return result;
        }
        o.screenWidth = w;
        o.screenHeight = h;
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    if (o.host.empty()) o.host = o.headless ? "none" : "sim";
    return result;
}

}  // namespace vt::app
