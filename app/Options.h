#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vt::app {

struct Options {
    bool headless = false;
    std::uint32_t seed = 1;
    std::string dataDir;  // empty: the default data folder
    std::string assetsDir;
    int fps = 60;
    std::optional<int> frames;
    std::optional<double> seconds;
    int screenWidth = 480;
    int screenHeight = 800;
    std::string host;  // none | sim; empty: none headless, sim windowed
    std::string scene;
    std::string autoplay;
    bool expert = false;
    std::string reportFile;
    std::string recordFile;
    std::string replayFile;
    std::string screenshotDir;
    bool dumpPrefs = false;
    std::string logLevel = "info";
};

struct ParseResult {
    Options options;
    int exitCode = -1;  // >= 0: stop now with this code (help shown, or a bad argument)
};

ParseResult parseOptions(int argc, char** argv);
// The folder of the settings store when none is given: $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel.
std::string defaultDataDir();

}  // namespace vt::app
