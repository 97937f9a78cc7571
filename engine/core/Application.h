#pragma once
// Services of the application around the game: platform, quitting, web pages, the screen's sleep,
// the debug log switch and messages sent to objects by name.
#include <functional>
#include <string>
#include <string_view>

namespace vt {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

class Application {
public:
    static RuntimePlatform platform();
    // The desktop game can present itself as a phone (the simulated host does); tests do too.
    static void setPlatform(RuntimePlatform platform);

    static void quit();

    // The environment variable that names the program opening web pages instead of the desktop's
    // "xdg-open" (a test's recorder, a headless run's stand-in).
    static constexpr const char* kPageOpenerVariable = "VANTREL_PAGE_OPENER";

    // Opens a web page with the system's opener, started with an argument vector (never a shell).
    // Only http and https addresses are opened. Returns whether the opener was started; each page
    // opened is listed in the run's report ("pages_opened").
    static bool openURL(std::string_view url);
    // Replaces the opener (headless runs and tests record instead of starting a browser).
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    static const std::string& lastOpenedUrl();

    static void setKeepScreenOn(bool on);
    static bool keepScreenOn();

    static void setDebugLogEnabled(bool enabled);

    // Queues `method(text)` for the active object named `objectName`; delivered on the main thread at
    // the start of the next frame.
    static void sendMessage(std::string_view objectName, std::string_view method, std::string_view text);
};

}  // namespace vt
