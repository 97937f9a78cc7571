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
    // A replay plays on a scratch copy of the profile unless this asks it to play on the store itself.
    bool replayIntoProfile = false;
    std::string screenshotDir;
    bool dumpPrefs = false;
    std::string logLevel = "info";
    // --set-pref KEY=VALUE, in the order given: stored before the boot reads the profile.
    struct PrefSetting {
        std::string key;
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    std::vector<PrefSetting> setPrefs;
    // Which of the set-up options the command line gave (a replay refuses any that differ from its
    // recording's).
    struct Given {
        bool seed = false;
        bool fps = false;
        bool screen = false;
        bool scene = false;
        bool expert = false;
        bool host = false;
    } given;
};

struct ParseResult {
    Options options;
    int exitCode = -1;  // >= 0: stop now with this code (help shown, or a bad argument)
};

ParseResult parseOptions(int argc, char** argv);
// Prints a bad argument as the command line does (one error line and one pointing at --help) and
// answers the exit code of a bad argument, 2.
int badArgument(const std::string& message);
// The folder of the settings store when none is given: $XDG_DATA_HOME/vantrel, else ~/.local/share/vantrel.
std::string defaultDataDir();

}  // namespace vt::app
